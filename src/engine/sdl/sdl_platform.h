// The desktop's clock and browser, and start-up text drawing with the system fonts.
#pragma once

#include <functional>
#include <string>

#include "engine/services.h"

namespace engine {

class FontLibrary;

class SdlPlatform : public Platform {
 public:
  using LogSink = std::function<void(const std::string&)>;
  SdlPlatform(const FontLibrary& fonts, LogSink log) : fonts_(fonts), log_(std::move(log)) {}

  LocalDateTime Now() const override;
  // Only https addresses are handed to the desktop; anything else is refused and logged.
  void OpenUrl(const std::string& url) override;
  std::shared_ptr<ImageData> RasterizeText(const std::string& text, int pixelHeight,
                                           bool bold) const override;

 private:
  const FontLibrary& fonts_;
  LogSink log_;
};

}  // namespace engine
