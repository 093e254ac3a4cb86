// Small builders for the game's screens: placed rectangles, pictures, labels and buttons in
// canvas units (the 1080 x 1920 reference layout), and the palette they are drawn with.
#pragma once

#include <functional>
#include <string>

#include "content/art/ui_art.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace glisse::ui {

// The palette: warm dusk behind everything, cream cards, brown ink, gold for rewards.
inline constexpr engine::Color kBackdrop{0.20f, 0.13f, 0.24f, 1};
inline constexpr engine::Color kShade{0.10f, 0.05f, 0.12f, 0.62f};
inline constexpr engine::Color kInk{0.30f, 0.19f, 0.13f, 1};
inline constexpr engine::Color kSoftInk{0.50f, 0.38f, 0.30f, 1};
inline constexpr engine::Color kLightInk{1, 1, 1, 1};
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.30f, 1};
inline constexpr engine::Color kPlate{0.16f, 0.09f, 0.18f, 0.55f};

// Anchor points in the parent.
inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTop{0.5f, 1};
inline constexpr engine::Vec2 kBottom{0.5f, 0};
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};

// Where a widget sits: its centre relative to the anchor point in the parent, and its size.
struct Place {
  engine::Vec2 position{};
  engine::Vec2 size{100, 100};
  engine::Vec2 anchor = kCentre;
};

// The three button faces of the art library; each keeps the proportions it was drawn at
// (wide 480 x 150, square, round) when sized along them.
enum class Shape { kWide, kSquare, kRound };
struct Look {
  Shape shape = Shape::kWide;
  art::Tone tone = art::Tone::kOrange;
  std::string icon;  // resource path of a picture drawn on the face, or empty
};

// A laid-out object with no graphic of its own.
engine::Object& Node(engine::Engine& engine, engine::Object& parent, std::string name, Place at);
// An object that fills its parent.
engine::Object& FullScreen(engine::Engine& engine, engine::Object& parent, std::string name);
// A coloured rectangle (an image without a sprite).
engine::Image& Box(engine::Engine& engine, engine::Object& parent, std::string name, Place at,
                   engine::Color color);
// A picture of the art library that lets the pointer through.
engine::Image& Picture(engine::Engine& engine, engine::Object& parent, std::string name,
                       const std::string& path, Place at);
// The light card of a panel.
engine::Image& Card(engine::Engine& engine, engine::Object& parent, Place at);
engine::Text& Label(engine::Engine& engine, engine::Object& parent, std::string name,
                    std::string text, Place at, float fontSize, engine::Color color = kInk);
// A bold label, for titles and figures.
engine::Text& Heading(engine::Engine& engine, engine::Object& parent, std::string name,
                      std::string text, Place at, float fontSize, engine::Color color = kInk);
// A raised button with its caption in the child "Label" and its icon in "Icon".
engine::Button& MakeButton(engine::Engine& engine, engine::Object& parent, std::string name,
                           std::string caption, Place at, const Look& look,
                           std::function<void()> onClick);

// Centres of `count` widgets `step` apart along x, centred on 0.
float RowX(int index, int count, float step);

}  // namespace glisse::ui

namespace glisse::ui {

// A panel shown by enabling its own canvas and switching its object on (the shops).
// (GameManager::OpenShop tells which one is shown.)
void ShowCanvasPanel(engine::Canvas& panel, bool on);
// A panel shown through its canvas group (GameManager::TurnUiPanel).
bool GroupPanelShown(const engine::CanvasGroup& panel);

}  // namespace glisse::ui
