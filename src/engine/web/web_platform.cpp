/*
 * Answers the engine's platform requests through the page's script, except the instant, which
 * comes from the C++ system clock.
 */
#include "engine/web/web_platform.h"

#include "engine/web/web_calls.h"
#include "engine/web/web_text.h"

namespace engine {

LocalDateTime WebPlatform::Now() const {
  LocalDateTime now;
  now.instant = std::chrono::system_clock::now();
  now.utcOffset = std::chrono::minutes(glisse_web_utc_offset_minutes());
  return now;
}

void WebPlatform::OpenUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0) {
    log_("refused to open a web address that is not https: " + url);
    return;
  }
  glisse_web_open_url(url.c_str());
}

std::shared_ptr<ImageData> WebPlatform::RasterizeText(const std::string& text, int pixelHeight,
                                                      bool bold) const {
  return DrawWebLine(text, pixelHeight, bold);
}

}  // namespace engine
