#include "content/ui_kit.h"

namespace glisse::ui {

engine::Object& Node(engine::Engine& engine, engine::Object& parent, std::string name, Place at) {
  engine::Object& object = engine.CreateObject(std::move(name), &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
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

engine::Text& Label(engine::Engine& engine, engine::Object& parent, std::string name,
                    std::string text, Place at, float fontSize, engine::Color color) {
  auto& label = Node(engine, parent, std::move(name), at).AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

engine::Button& MakeButton(engine::Engine& engine, engine::Object& parent, std::string name,
                           std::string caption, Place at, engine::Color color,
                           std::function<void()> onClick) {
  engine::Image& face = Box(engine, parent, std::move(name), at, color);
  auto& button = face.GetObject().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  if (onClick) button.AddListener(std::move(onClick));
  if (!caption.empty()) {
    Label(engine, face.GetObject(), "Label", std::move(caption), {{0, 0}, at.size},
          at.size.y * 0.45f, kLightInk)
        .bold = true;
  }
  return button;
}

}  // namespace glisse::ui
