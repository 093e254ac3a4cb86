// The browser platform (emscripten, single-threaded): the game's view drawn with WebGL on a
// canvas that fills the page, at the screen's pixel density; the view takes the canvas's
// shape as far as the game allows (viewForPage) and is letterboxed beyond it;
// touch (the first finger) and the mouse as one pointer, keys, page visibility, canvas 2D
// text and WebAudio sound.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/letterbox.h"
#include "engine/web/web_audio.h"
#include "engine/web/web_platform.h"

namespace engine {

class GlPainter;

struct WebBackendConfig {
  Vec2 viewSize{540, 960};
  // The view for a canvas of this size in CSS pixels. When given, the view follows the
  // canvas's shape from the start and at every change of it (a phone turned, the browser's
  // bar shown or hidden); otherwise it stays viewSize.
  std::function<Vec2(Vec2 canvasCss)> viewForPage;
  std::string canvas = "#canvas";  // the CSS selector of the page's canvas
  std::function<void(const std::string&)> log;
};

class WebBackend : public Backend {
 public:
  // Takes the canvas's WebGL context; throws std::runtime_error when there is none.
  explicit WebBackend(WebBackendConfig config);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  Vec2 ScreenSize() const override { return config_.viewSize; }
  Vec2 LargestViewSize() const override { return largestView_; }
  void PollEvents(std::vector<PlatformEvent>& events) override;
  void Present(const DrawList& drawList, Color background) override;
  AudioOutput& Audio() override { return audio_; }
  Platform& GetPlatform() override { return platform_; }

  // A point of the view (pixels, y up) on the page (CSS pixels from its top-left corner).
  Vec2 ViewToPage(Vec2 point) const;

 private:
  // Text is cached by what it says and how it is laid out; colour is applied when drawn.
  using TextKey = std::tuple<std::string, int, bool, bool, int, int, int>;
  struct TextPicture {
    std::shared_ptr<const ImageData> image;
    std::uint64_t lastUsedFrame = 0;
  };

  Vec2 LargestOnScreen() const;
  void FitCanvas();
  void SizeCanvasElement();
  Vec2 PageToView(Vec2 page) const;
  void DrawPicture(const std::shared_ptr<const ImageData>& image, const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  const TextPicture& TextFor(const DrawCommand& command);
  void Queue(PlatformEvent::Kind kind, Vec2 page, float fingerSize = 0);
  void QueueDragStart(const PlatformEvent& move);
  void QueueFinger(PlatformEvent::Kind kind, Vec2 page);  // a touch: buttons grow for it
  void CancelPress();
  void SetHidden(bool hidden);
  void RegisterCallbacks();
  void RestoreDrawing();

  WebBackendConfig config_;
  Vec2 largestView_;
  WebPlatform platform_;
  WebAudio audio_;
  std::intptr_t context_ = 0;
  std::unique_ptr<GlPainter> painter_;
  Vec2 output_{1, 1};     // the canvas's pixels, for its size on the page now
  Vec2 canvasPixels_{};   // the pixels the canvas element has (it follows output_ each frame)
  float pagePixels_ = 1;  // canvas pixels per CSS pixel
  Vec2 canvasOrigin_{};   // the canvas's top-left corner on the page, in CSS pixels
  ViewFit fit_;
  std::map<TextKey, TextPicture> texts_;
  std::uint64_t frame_ = 0;
  std::vector<PlatformEvent> queued_;
  bool hidden_ = false;
  bool contextLost_ = false;  // the browser took the drawing context back for now
  bool touching_ = false;
  int finger_ = 0;
  bool mouseDown_ = false;
  Vec2 lastPage_{};          // where the latest pointer event was, in CSS pixels
  Vec2 pressAt_{};           // where the pointer went down, in view pixels
  bool beforeDrag_ = false;  // pressed, and not yet moved past the drag threshold

  friend struct WebEvents;
};

}  // namespace engine
