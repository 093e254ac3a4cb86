// The browser's clock and tabs, and start-up text drawing with the page's font.
#pragma once

#include <functional>
#include <string>

#include "engine/services.h"

namespace engine {

class WebPlatform : public Platform {
 public:
  using LogSink = std::function<void(const std::string&)>;
  explicit WebPlatform(LogSink log) : log_(std::move(log)) {}

  LocalDateTime Now() const override;
  // Opens https addresses in a new tab; anything else is refused and logged.
  void OpenUrl(const std::string& url) override;
  std::shared_ptr<ImageData> RasterizeText(const std::string& text, int pixelHeight,
                                           bool bold) const override;

 private:
  LogSink log_;
};

}  // namespace engine
