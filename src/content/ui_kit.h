// Small builders for the game's screens: placed rectangles, labels and buttons in canvas
// units (the 1080 x 1920 reference layout), and the palette they are drawn with.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace glisse::ui {

// The palette: calm blues with a warm accent, dark ink on light panels.
inline constexpr engine::Color kMenuBackdrop{0.12f, 0.20f, 0.36f, 1};
inline constexpr engine::Color kPanel{0.95f, 0.96f, 0.98f, 1};
inline constexpr engine::Color kShade{0, 0, 0, 0.6f};
inline constexpr engine::Color kInk{0.10f, 0.12f, 0.18f, 1};
inline constexpr engine::Color kLightInk{1, 1, 1, 1};
inline constexpr engine::Color kAccent{1.0f, 0.62f, 0.15f, 1};
inline constexpr engine::Color kCalm{0.25f, 0.55f, 0.90f, 1};
inline constexpr engine::Color kLocked{0.55f, 0.58f, 0.64f, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.20f, 1};

// Where a widget sits: its centre relative to the anchor point in the parent, and its size.
struct Place {
  engine::Vec2 position{};
  engine::Vec2 size{100, 100};
  engine::Vec2 anchor{0.5f, 0.5f};
};

// A laid-out object with no graphic of its own.
engine::Object& Node(engine::Engine& engine, engine::Object& parent, std::string name, Place at);
// An object that fills its parent.
engine::Object& FullScreen(engine::Engine& engine, engine::Object& parent, std::string name);
// A coloured rectangle (an image without a sprite).
engine::Image& Box(engine::Engine& engine, engine::Object& parent, std::string name, Place at,
                   engine::Color color);
engine::Text& Label(engine::Engine& engine, engine::Object& parent, std::string name,
                    std::string text, Place at, float fontSize, engine::Color color = kInk);
// A coloured button with a centred caption in its child "Label".
engine::Button& MakeButton(engine::Engine& engine, engine::Object& parent, std::string name,
                           std::string caption, Place at, engine::Color color,
                           std::function<void()> onClick);

}  // namespace glisse::ui
