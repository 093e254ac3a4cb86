#include "engine/web/web_backend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/web/gl_painter.h"
#include "engine/web/web_calls.h"
#include "engine/web/web_text.h"

namespace engine {
namespace {

// The bars around the view when the page's shape differs from the game's (as on the desktop).
constexpr Color kBarColor{12 / 255.0f, 12 / 255.0f, 16 / 255.0f, 1};
constexpr int kMinTextPixels = 6;
constexpr std::uint64_t kFramesBetweenEvictions = 60;
constexpr std::uint64_t kFramesKept = 120;  // a picture not drawn for this long is dropped
// The smallest a button is for a finger, in CSS pixels: the size phone makers give a tap target.
constexpr float kFingerCssPixels = 44;
// How far past the drag threshold (view pixels) the point where a drag begins is put.
constexpr float kPastDragThreshold = 0.5f;

WebBackendConfig WithDefaultLog(WebBackendConfig config) {
  if (!config.log) {
    config.log = [](const std::string& line) {
      std::fprintf(stderr, "glisse: %s\n", line.c_str());
    };
  }
  return config;
}

Vec2 Larger(Vec2 a, Vec2 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::optional<Key> KeyOf(const EmscriptenKeyboardEvent& event) {
  const std::string key = event.key;
  if (key == "Escape" || key == "GoBack") return Key::kEscape;
  if (key == "Enter") return Key::kEnter;
  if (key == " ") return Key::kSpace;
  if (key == "Tab") return event.shiftKey ? Key::kBackTab : Key::kTab;
  if (key == "Backspace") return Key::kBackspace;
  if (key == "ArrowLeft") return Key::kLeft;
  if (key == "ArrowRight") return Key::kRight;
  if (key == "ArrowUp") return Key::kUp;
  if (key == "ArrowDown") return Key::kDown;
  if ((key == "z" || key == "Z") && (event.ctrlKey || event.metaKey)) return Key::kUndo;
  return std::nullopt;
}

// The corners of a box of `size` (negative to mirror) turned `degrees` counter-clockwise
// about `center`, in the picture's order: top-left, top-right, bottom-right, bottom-left.
void Corners(Vec2 center, Vec2 size, float degrees, Vec2 out[4]) {
  const float radians = degrees * 3.14159265358979f / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 half = size * 0.5f;
  const Vec2 local[4] = {
      {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
  for (int i = 0; i < 4; ++i)
    out[i] = {center.x + local[i].x * c - local[i].y * s,
              center.y + local[i].x * s + local[i].y * c};
}

}  // namespace

// The page's events, turned into the engine's as they arrive and handed over at the next frame.
struct WebEvents {
  static WebBackend& Of(void* backend) { return *static_cast<WebBackend*>(backend); }

  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* user) {
    WebBackend& web = Of(user);
    web.FitCanvas();  // the page may have changed shape since the last frame
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event->touches[i];
      if (!touch.isChanged) continue;
      const Vec2 page{static_cast<float>(touch.clientX), static_cast<float>(touch.clientY)};
      const int id = static_cast<int>(touch.identifier);
      // The first finger down is the pointer; others are ignored until it lifts.
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !web.touching_) {
        web.touching_ = true;
        web.finger_ = id;
        web.QueueFinger(PlatformEvent::Kind::kPointerDown, page);
      } else if (web.touching_ && id == web.finger_ && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        web.QueueFinger(PlatformEvent::Kind::kPointerMove, page);
      } else if (web.touching_ && id == web.finger_ &&
                 (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
        web.touching_ = false;
        // A cancelled touch (the system's edge gestures take it over) presses nothing.
        web.QueueFinger(type == EMSCRIPTEN_EVENT_TOUCHEND ? PlatformEvent::Kind::kPointerUp
                                                          : PlatformEvent::Kind::kPointerCancel,
                        page);
      }
    }
    // No scrolling, zooming or mouse events made up from the touch; a cancel cannot be refused.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* user) {
    WebBackend& web = Of(user);
    web.FitCanvas();
    const Vec2 page{static_cast<float>(event->clientX), static_cast<float>(event->clientY)};
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      if (event->button != 0 || web.touching_) return EM_FALSE;
      web.mouseDown_ = true;
      web.Queue(PlatformEvent::Kind::kPointerDown, page);
      return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      if (event->button != 0 || !web.mouseDown_) return EM_FALSE;
      web.mouseDown_ = false;
      web.Queue(PlatformEvent::Kind::kPointerUp, page);
      return EM_TRUE;
    }
    if (!web.touching_) web.Queue(PlatformEvent::Kind::kPointerMove, page);
    return EM_FALSE;
  }

  static EM_BOOL KeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
    const std::optional<Key> key = KeyOf(*event);
    if (!key) return EM_FALSE;  // the browser's own shortcuts keep working
    if (!event->repeat) {
      PlatformEvent out;
      out.kind = PlatformEvent::Kind::kKeyDown;
      out.key = *key;
      Of(user).queued_.push_back(out);
    }
    return EM_TRUE;
  }

  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    Of(user).SetHidden(event->hidden);
    return EM_FALSE;
  }

  // The window left for another: a button or finger let go there never reaches the page.
  static EM_BOOL Blur(int, const EmscriptenFocusEvent*, void* user) {
    Of(user).CancelPress();
    return EM_FALSE;
  }

  // A phone takes the drawing context back from a page in the background when it needs the
  // memory. The game goes on undrawn and, refusing the loss (which asks the browser for the
  // context back), paints everything again once it is returned.
  static EM_BOOL ContextLost(int, const void*, void* user) {
    Of(user).contextLost_ = true;
    return EM_TRUE;
  }

  static EM_BOOL ContextRestored(int, const void*, void* user) {
    Of(user).RestoreDrawing();
    return EM_TRUE;
  }
};

WebBackend::WebBackend(WebBackendConfig config)
    : config_(WithDefaultLog(std::move(config))), platform_(config_.log) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  // Plain WebGL 1 is all the painter uses; turning on every extension costs start-up time.
  attributes.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(config_.canvas.c_str(), &attributes);
  if (context_ <= 0 ||
      emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    throw std::runtime_error("this browser cannot draw with WebGL");
  }
  glisse_web_mark("glisse-webgl");
  painter_ = std::make_unique<GlPainter>();
  FitCanvas();
  SizeCanvasElement();
  largestView_ = Larger(largestView_, LargestOnScreen());
  RegisterCallbacks();
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
      visibility.hidden) {
    SetHidden(true);
  }
}

WebBackend::~WebBackend() {
  const char* canvas = config_.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, nullptr);
  painter_.reset();
  emscripten_webgl_destroy_context(context_);
}

void WebBackend::RegisterCallbacks() {
  const char* canvas = config_.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, WebEvents::Touch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, WebEvents::Touch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, WebEvents::Touch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, WebEvents::Touch);
  // Presses start on the canvas; moves and releases are followed across the whole window.
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, WebEvents::Mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    WebEvents::Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, WebEvents::Mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  WebEvents::KeyDown);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, WebEvents::Visibility);
  // Not in the capture phase, where an element of the page losing focus would call it too.
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, WebEvents::Blur);
  emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, WebEvents::ContextLost);
  emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, WebEvents::ContextRestored);
}

// The context given back is empty: a new painter sets it up, and the pictures and texts
// are uploaded again as they are drawn.
void WebBackend::RestoreDrawing() {
  painter_->ForgetLostContext();
  painter_ = std::make_unique<GlPainter>();
  contextLost_ = false;
}

// The canvas fills the page's safe area; its pixels follow its size and the pixel density,
// and the view its shape.
void WebBackend::FitCanvas() {
  const Vec2 heldBefore = PageToView(lastPage_);
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(config_.canvas.c_str(), &cssWidth, &cssHeight);
  const Vec2 view =
      config_.viewForPage
          ? config_.viewForPage({static_cast<float>(cssWidth), static_cast<float>(cssHeight)})
          : config_.viewSize;
  const bool reshaped = view != config_.viewSize;  // the screen is laid out again
  config_.viewSize = view;
  double origin[2] = {};
  glisse_web_element_origin(config_.canvas.c_str(), origin);
  canvasOrigin_ = {static_cast<float>(origin[0]), static_cast<float>(origin[1])};
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  output_ = {static_cast<float>(width), static_cast<float>(height)};
  pagePixels_ = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1;
  fit_ = ViewFit::Fit(config_.viewSize, output_);
  // A page that grew past the screen's size (a larger second display) draws at its size.
  largestView_ = Larger(largestView_, Larger(fit_.SizeInOutput(), config_.viewSize));
  if (reshaped || PageToView(lastPage_) != heldBefore) CancelPress();
}

// The view at its largest on this screen, filling it as far as the view's shapes allow; on
// a touch screen either way up. The pictures are painted once, for this size, so they stay
// sharp when the window grows to fill the screen or the phone is turned.
Vec2 WebBackend::LargestOnScreen() const {
  std::int32_t screen[3] = {};
  glisse_web_screen_pixels(screen);
  Vec2 largest = config_.viewSize;
  if (screen[0] <= 0 || screen[1] <= 0) return largest;
  const Vec2 asHeld{static_cast<float>(screen[0]), static_cast<float>(screen[1])};
  const float cssPixels = 1 / static_cast<float>(emscripten_get_device_pixel_ratio());
  for (const Vec2 pixels : {asHeld, Vec2{asHeld.y, asHeld.x}}) {
    const Vec2 view =
        config_.viewForPage ? config_.viewForPage(pixels * cssPixels) : config_.viewSize;
    largest = Larger(largest, ViewFit::Fit(view, pixels).SizeInOutput());
    if (!screen[2]) break;  // a screen that is not turned
  }
  return largest;
}

// Resizing the canvas clears it, so it is done only just before a frame is drawn.
void WebBackend::SizeCanvasElement() {
  if (canvasPixels_ == output_) return;
  emscripten_set_canvas_element_size(config_.canvas.c_str(), static_cast<int>(output_.x),
                                     static_cast<int>(output_.y));
  canvasPixels_ = output_;
}

// The screen was laid out again or moved under a finger or button held down: what it
// pressed is no longer under it, so the press ends pressing nothing and that finger or
// button is ignored until it is lifted (a phone turned while a finger holds a block moves no
// block).
void WebBackend::CancelPress() {
  if (touching_) {
    touching_ = false;
    QueueFinger(PlatformEvent::Kind::kPointerCancel, lastPage_);
  }
  if (mouseDown_) {
    mouseDown_ = false;
    Queue(PlatformEvent::Kind::kPointerCancel, lastPage_);
  }
}

Vec2 WebBackend::PageToView(Vec2 page) const {
  return fit_.OutputToView((page - canvasOrigin_) * pagePixels_);
}

Vec2 WebBackend::ViewToPage(Vec2 point) const {
  return fit_.ViewToOutput(point) * (1 / pagePixels_) + canvasOrigin_;
}

void WebBackend::Queue(PlatformEvent::Kind kind, Vec2 page, float fingerSize) {
  lastPage_ = page;
  PlatformEvent event;
  event.kind = kind;
  event.position = PageToView(page);
  event.fingerSize = fingerSize;
  if (kind == PlatformEvent::Kind::kPointerMove && beforeDrag_) QueueDragStart(event);
  if (kind == PlatformEvent::Kind::kPointerDown) pressAt_ = event.position;
  beforeDrag_ = kind == PlatformEvent::Kind::kPointerDown ||
                (beforeDrag_ && kind == PlatformEvent::Kind::kPointerMove);
  queued_.push_back(event);
}

// The browser reports a pointer's movement once a frame, so the first report of a quick
// flick may be far from the press; the engine would begin the drag there and measure it
// from there, losing that first stretch. A move past the drag threshold is preceded by the
// point where the pointer's path crossed it, so the drag begins where it did.
void WebBackend::QueueDragStart(const PlatformEvent& move) {
  const Vec2 path = move.position - pressAt_;
  const float length = std::hypot(path.x, path.y);
  if (length < Input::kDragThreshold) return;
  beforeDrag_ = false;
  const float crossing = Input::kDragThreshold + kPastDragThreshold;
  if (length <= crossing) return;
  PlatformEvent start = move;
  start.position = pressAt_ + path * (crossing / length);
  queued_.push_back(start);
}

void WebBackend::QueueFinger(PlatformEvent::Kind kind, Vec2 page) {
  Queue(kind, page, kFingerCssPixels * pagePixels_ / fit_.scale);
}

void WebBackend::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  // A button or finger let go while another tab or app is in front never reaches the page:
  // the press ends now, or back on the page the mouse's mere motion would slide the block
  // held, and a finger held so would leave every later touch unheard.
  if (hidden) CancelPress();
  audio_.SetHidden(hidden);
  PlatformEvent event;
  event.kind = hidden ? PlatformEvent::Kind::kBackground : PlatformEvent::Kind::kForeground;
  queued_.push_back(event);
}

void WebBackend::PollEvents(std::vector<PlatformEvent>& events) {
  FitCanvas();
  SizeCanvasElement();
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

// --- Drawing ----------------------------------------------------------------------------

void WebBackend::DrawPicture(const std::shared_ptr<const ImageData>& image,
                             const DrawCommand& command) {
  Vec2 corners[4];
  Corners(command.center, command.size, command.rotation, corners);
  for (Vec2& corner : corners)
    corner = fit_.ViewToOutput(corner);
  if (image) {
    painter_->Quad(image, corners, command.color);
  } else {
    painter_->Fill(corners, command.color);
  }
}

const WebBackend::TextPicture& WebBackend::TextFor(const DrawCommand& command) {
  const float scale = fit_.scale;
  const int boxW = static_cast<int>(std::lround(command.size.x * scale));
  const int boxH = static_cast<int>(std::lround(command.size.y * scale));
  const int size = std::max(1, static_cast<int>(std::lround(command.fontSize * scale)));
  TextKey key{command.text, size, command.bold, command.wrap, static_cast<int>(command.align),
              boxW,         boxH};
  auto found = texts_.find(key);
  if (found == texts_.end()) {
    TextPicture text{DrawWebText(command.text, size, command.bold, command.wrap ? boxW : 0,
                                 command.align, boxW, boxH, kMinTextPixels),
                     0};
    found = texts_.emplace(std::move(key), std::move(text)).first;
  }
  found->second.lastUsedFrame = frame_;
  return found->second;
}

void WebBackend::DrawText(const DrawCommand& command) {
  if (command.text.empty()) return;
  const TextPicture& text = TextFor(command);
  const float width = static_cast<float>(text.image->width);
  const float height = static_cast<float>(text.image->height);
  const Vec2 center = fit_.ViewToOutput(command.center);
  const float boxW = command.size.x * fit_.scale;
  float left = center.x - width / 2;
  if (command.align == TextAlign::kLeft) left = center.x - boxW / 2;
  if (command.align == TextAlign::kRight) left = center.x + boxW / 2 - width;
  Vec2 corners[4];
  if (command.rotation == 0) {
    // On whole pixels: the text's own pixels, neither scaled nor blurred.
    const float x = std::round(left), y = std::round(center.y - height / 2);
    corners[0] = {x, y};
    corners[1] = {x + width, y};
    corners[2] = {x + width, y + height};
    corners[3] = {x, y + height};
  } else {
    // Turned with its box about the box's centre.
    const float along = (left + width / 2 - center.x) / fit_.scale;
    const float radians = command.rotation * 3.14159265358979f / 180;
    const Vec2 middle{command.center.x + along * std::cos(radians),
                      command.center.y + along * std::sin(radians)};
    Corners(middle, Vec2{width, height} * (1 / fit_.scale), command.rotation, corners);
    for (Vec2& corner : corners)
      corner = fit_.ViewToOutput(corner);
  }
  painter_->Quad(text.image, corners, command.color);
}

void WebBackend::Present(const DrawList& drawList, Color background) {
  if (contextLost_) return;  // nothing can be drawn until the context comes back
  const Vec2 size = fit_.SizeInOutput();
  const int view[4] = {
      static_cast<int>(std::lround(fit_.offset.x)), static_cast<int>(std::lround(fit_.offset.y)),
      static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
  painter_->Begin(static_cast<int>(output_.x), static_cast<int>(output_.y), view, kBarColor,
                  background);
  for (const DrawCommand& command : drawList) {
    switch (command.kind) {
      case DrawCommand::Kind::kSprite:
        if (command.image) DrawPicture(command.image, command);
        break;
      case DrawCommand::Kind::kRect:
        DrawPicture(nullptr, command);
        break;
      case DrawCommand::Kind::kText:
        DrawText(command);
        break;
    }
  }
  painter_->End();
  if (++frame_ == 1) glisse_web_mark("glisse-first-frame");
  if (frame_ % kFramesBetweenEvictions == 0) {
    painter_->EvictUnused(kFramesKept);
    std::erase_if(texts_, [this](const auto& entry) {
      return frame_ - entry.second.lastUsedFrame > kFramesKept;
    });
  }
}

}  // namespace engine
