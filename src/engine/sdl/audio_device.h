// The SDL audio device a VoiceMixer is heard through, opened and closed off the game's
// thread. Asking the system for a device can take a tenth of a second, failing (a machine
// with no sound card) as long again while SDL stops its device watcher, and closing one
// waits for the device's last buffers: the game waits for none of it. The mixer takes
// voices from the start and is heard once the device is open; the game learns on a later
// frame whether there is a device at all.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/sdl/voice_mixer.h"

namespace engine {

class AudioDevice {
 public:
  enum class State { kOpening, kOpen, kMissing };
  // Opens a device pulling `mixer` (from a worker thread) and returns its id, or 0 with the
  // reason in `failure`, leaving nothing of SDL's audio behind.
  using Opener = std::function<std::uint32_t(VoiceMixer& mixer, std::string& failure)>;
  // How the game's output is opened: SDL's default device, 16-bit stereo at 44.1 kHz.
  static std::uint32_t OpenDefaultOutput(VoiceMixer& mixer, std::string& failure);

  AudioDevice(int mixerChannels, Opener open);
  // Returns at once: a device still opening, or open, is closed by a worker.
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  VoiceMixer& Mixer() { return shared_->mixer; }
  const VoiceMixer& Mixer() const { return shared_->mixer; }
  State GetState() const { return shared_->state.load(); }
  // Why there is no device, once the state is kMissing.
  std::string Failure() const;
  // Blocks until the device is open or known to be missing (for checks and tools; the game
  // never waits).
  State Wait() const;

 private:
  // What the worker threads and SDL's audio thread share with the game; it lives as long
  // as the last of them.
  struct Shared {
    explicit Shared(int channels) : mixer(channels) {}
    VoiceMixer mixer;
    std::atomic<State> state{State::kOpening};
    mutable std::mutex mutex;
    mutable std::condition_variable settled;
    std::uint32_t device = 0;
    std::string failure;
    bool abandoned = false;  // the game is done with sound: close as soon as opened
  };
  static void OpenOnWorker(const std::shared_ptr<Shared>& shared, const Opener& open);
  static void Close(std::uint32_t device);

  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
