// Small platform services: debug log, random numbers, local clock, web addresses.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

struct ImageData;

class Log {
 public:
  // Keeps every line (tests read them) and echoes it to stderr when echo is on.
  void Debug(const std::string& line);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetEcho(bool on) { echo_ = on; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
};

class Random {
 public:
  explicit Random(std::uint32_t seed = std::random_device{}()) : generator_(seed) {}
  // A uniformly random integer in [minInclusive, maxExclusive).
  int Range(int minInclusive, int maxExclusive);
  void Seed(std::uint32_t seed) { generator_.seed(seed); }

 private:
  std::mt19937 generator_;
};

// A moment on the device's local clock: the instant and the local offset from UTC.
struct LocalDateTime {
  std::chrono::system_clock::time_point instant;
  std::chrono::minutes utcOffset{0};
};

// The system clock now, with the local time zone's offset at this moment.
LocalDateTime SystemNow();

// The device clock and the outside world. The real platform reads the system clock and
// opens addresses in the desktop's browser; the headless platform is driven by tests.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual LocalDateTime Now() const = 0;
  // Opens an https address chosen by the game (never built from outside input).
  virtual void OpenUrl(const std::string& url) = 0;
  // Draws one line of text in white on a transparent background, `pixelHeight` pixels
  // tall, for art made at start-up (letter blocks). A platform without fonts returns a
  // blank picture of a plausible size. Where threads run, it may be called from any thread.
  virtual std::shared_ptr<ImageData> RasterizeText(const std::string& text, int pixelHeight,
                                                   bool bold) const = 0;
};

}  // namespace engine
