/*
 * Builds screen widgets in layers: a bare placed object gains an image or a text, an image gains a
 * sprite, and a button is such an image with an optional icon and caption as its children. New
 * objects go under the parent passed in, and what was made comes back by reference so the caller
 * can adjust it further. The last functions switch a whole panel or test whether it shows. No
 * state is kept here between calls.
 */
#include "content/ui_kit.h"

#include <algorithm>

#include "content/game_assets.h"

namespace glisse::ui {

namespace {

const char* ToneName(art::Tone tone) {
  switch (tone) {
    case art::Tone::kBlue:
      return "blue";
    case art::Tone::kGreen:
      return "green";
    case art::Tone::kOrange:
      return "orange";
    case art::Tone::kRed:
      return "red";
    case art::Tone::kPurple:
      return "purple";
    case art::Tone::kGrey:
      return "grey";
  }
  // Reached by a tone that has no case above, which then gets the grey face.
  return "grey";
}

// Joins a shape prefix and a tone name, so a wide orange look gives "UI/button_orange". Round is
// the untested remainder: a shape added to the enum would get round faces until it has its own
// test here.
std::string FacePath(const Look& look) {
  const char* shape = look.shape == Shape::kWide     ? "UI/button_"
                      : look.shape == Shape::kSquare ? "UI/square_"
                                                     : "UI/round_";
  return shape + std::string(ToneName(look.tone));
}

}  // namespace

engine::Object& Node(engine::Engine& engine, engine::Object& parent, std::string name, Place at) {
  engine::Object& object = engine.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Both anchors share one point, so the size is the widget's own instead of following the
  // parent's as in FullScreen.
  rect.anchorMin = rect.anchorMax = at.anchor;
  rect.anchoredPosition = at.position;
  rect.sizeDelta = at.size;
  return object;
}

engine::Object& FullScreen(engine::Engine& engine, engine::Object& parent, std::string name) {
  engine::Object& object = engine.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::RectTransform>().Stretch();
  return object;
}

engine::Image& Box(engine::Engine& engine, engine::Object& parent, std::string name, Place at,
                   engine::Color color) {
  auto& image = Node(engine, parent, std::move(name), at).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Image& Picture(engine::Engine& engine, engine::Object& parent, std::string name,
                       const std::string& path, Place at) {
  engine::Image& image = Box(engine, parent, std::move(name), at, engine::Color::White());
  image.sprite = ArtSprite(engine, path);
  // An icon laid over a button must not take the press meant for the face.
  image.raycastTarget = false;
  return image;
}

engine::Image& Card(engine::Engine& engine, engine::Object& parent, Place at) {
  engine::Image& card = Picture(engine, parent, "Card", "UI/panel", at);
  card.raycastTarget = true;  // a card keeps presses from reaching what lies under it
  return card;
}

engine::Text& Label(engine::Engine& engine, engine::Object& parent, std::string name,
                    std::string text, Place at, float fontSize, engine::Color color) {
  auto& label = Node(engine, parent, std::move(name), at).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Text& Heading(engine::Engine& engine, engine::Object& parent, std::string name,
                      std::string text, Place at, float fontSize, engine::Color color) {
  engine::Text& heading =
      Label(engine, parent, std::move(name), std::move(text), at, fontSize, color);
  heading.bold = true;
  return heading;
}

engine::Button& MakeButton(engine::Engine& engine, engine::Object& parent, std::string name,
                           std::string caption, Place at, const Look& look,
                           std::function<void()> onClick) {
  engine::Image& face = Box(engine, parent, std::move(name), at, engine::Color::White());
  face.sprite = ArtSprite(engine, FacePath(look));
  auto& button = face.GetObject().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  // Calling an empty std::function throws, so a button without an action gets no listener.
  if (onClick) button.AddListener(std::move(onClick));

  // The face stands on a darker lip, so its middle sits a little above the centre.
  const float w = at.size.x, h = at.size.y;
  const float lift = h * 0.03f;
  // Read before the caption is moved into its label below.
  const bool withIcon = !look.icon.empty(), withCaption = !caption.empty();
  engine::Object& object = face.GetObject();
  if (withIcon && withCaption && look.shape != Shape::kWide) {
    // Square and round faces stack the icon over a small caption.
    Picture(engine, object, "Icon", look.icon, {{0, h * 0.14f}, {h * 0.46f, h * 0.46f}});
    // Icon and caption just clear each other: the icon spans -0.09h to 0.37h, the caption -0.38h
    // to -0.12h.
    Heading(engine, object, "Label", std::move(caption), {{0, -h * 0.25f}, {w * 0.84f, h * 0.26f}},
            h * 0.2f, kLightInk);
  } else if (withIcon && withCaption) {
    // On a 480 x 150 face the icon is 78 wide, centred at -165, and ends at -126; the caption,
    // 322.8 wide and centred at 45, starts at -116.4.
    const float side = h * 0.52f;
    Picture(engine, object, "Icon", look.icon, {{-w / 2 + h * 0.5f, lift}, {side, side}});
    Heading(engine, object, "Label", std::move(caption),
            {{h * 0.3f, lift}, {w * 0.86f - h * 0.6f, h * 0.7f}}, h * 0.4f, kLightInk);
  } else if (withIcon) {
    // The shorter side sets the size, so the icon fits a face of any proportions.
    const float side = std::min(w, h) * 0.56f;
    Picture(engine, object, "Icon", look.icon, {{0, lift}, {side, side}});
  } else if (withCaption) {
    Heading(engine, object, "Label", std::move(caption), {{0, lift}, {w * 0.86f, h * 0.7f}},
            h * 0.4f, kLightInk);
  }
  return button;
}

// Halving happens in float, so an even count keeps its half step: 4 widgets 100 apart sit at -150,
// -50, 50 and 150, and 3 at -100, 0 and 100.
float RowX(int index, int count, float step) {
  return (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * step;
}

}  // namespace glisse::ui

namespace glisse::ui {

// Both switches matter, since a component takes part only when it is enabled and its object is
// active. Switching the object off also ends the routines its components own.
void ShowCanvasPanel(engine::Canvas& panel, bool on) {
  panel.SetEnabled(on);
  panel.GetObject().SetActive(on);
}

// A group still visible but no longer blocking raycasts counts as hidden, as does a blocking one
// at alpha 0.
bool GroupPanelShown(const engine::CanvasGroup& panel) {
  return panel.alpha > 0 && panel.blocksRaycasts;
}

}  // namespace glisse::ui
