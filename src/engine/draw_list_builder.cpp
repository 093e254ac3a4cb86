#include "engine/draw_list_builder.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"
#include "engine/world.h"

namespace engine {
namespace {

Color Tinted(Color color, Color tint) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// --- World ---

struct WorldRenderer {
  int sortingOrder;
  const Component* component;
};

void CollectWorldRenderers(const Object& object, std::vector<WorldRenderer>& renderers) {
  if (!object.activeSelf()) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
      renderers.push_back({sprite->sortingOrder, sprite});
    } else if (const auto* text = dynamic_cast<const TextMesh*>(component.get())) {
      renderers.push_back({text->sortingOrder, text});
    }
  }
  for (const auto& child : object.children())
    CollectWorldRenderers(*child, renderers);
}

void AddSprite(const SpriteRenderer& renderer, const Camera& camera, DrawList& list) {
  const Object& object = renderer.GetObject();
  if (!renderer.sprite || renderer.color.a <= 0) return;
  const Vec2 size = renderer.sprite.WorldSize();
  const Vec3 scale = object.WorldScale();
  const float pixelsPerUnit = camera.PixelsPerUnit();
  DrawCommand command;
  command.kind = DrawCommand::Kind::kSprite;
  command.image = renderer.sprite.image;
  command.center = camera.WorldToScreenPoint(object.WorldPosition());
  command.size = {size.x * scale.x * pixelsPerUnit, size.y * scale.y * pixelsPerUnit};
  command.rotation = object.WorldRotation();
  command.color = renderer.color;
  command.objectName = object.name();
  list.push_back(std::move(command));
}

void AddTextMesh(const TextMesh& mesh, const Camera& camera, DrawList& list) {
  const Object& object = mesh.GetObject();
  if (mesh.text.empty() || mesh.color.a <= 0) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::kText;
  command.center = camera.WorldToScreenPoint(object.WorldPosition());
  command.fontSize = mesh.characterSize * std::abs(object.WorldScale().y) * camera.PixelsPerUnit();
  // A text mesh has no box of its own: one screen-wide line, so it never gets shrunk.
  command.size = {object.GetEngine().ScreenSize().x, command.fontSize * 2};
  command.rotation = object.WorldRotation();
  command.color = mesh.color;
  command.text = mesh.text;
  command.align = TextAlign::kCenter;
  command.bold = mesh.bold;
  command.objectName = object.name();
  list.push_back(std::move(command));
}

void AddWorld(const Engine& engine, DrawList& list) {
  const Camera* camera = engine.MainCamera();
  if (camera == nullptr) return;
  std::vector<WorldRenderer> renderers;
  for (const auto& root : engine.Roots())
    CollectWorldRenderers(*root, renderers);
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const WorldRenderer& a, const WorldRenderer& b) {
                     return a.sortingOrder < b.sortingOrder;
                   });
  for (const WorldRenderer& renderer : renderers) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer.component)) {
      AddSprite(*sprite, *camera, list);
    } else {
      AddTextMesh(static_cast<const TextMesh&>(*renderer.component), *camera, list);
    }
  }
}

// --- UI ---

struct UiDraw {
  const Graphic* graphic;
  UiFrame frame;
  float groupAlpha;
};

// Fits the picture's shape inside the rectangle, centred.
Vec2 PreservedAspect(const ImageData& image, Vec2 box) {
  if (image.width <= 0 || image.height <= 0) return box;
  const float scale = std::min(box.x / image.width, box.y / image.height);
  return {image.width * scale, image.height * scale};
}

void AddImage(const Image& image, const UiFrame& frame, Color color, DrawList& list) {
  DrawCommand command;
  command.kind = image.sprite ? DrawCommand::Kind::kSprite : DrawCommand::Kind::kRect;
  command.image = image.sprite.image;
  command.center = frame.rect.Center();
  command.size = frame.rect.Size();
  if (image.sprite && image.preserveAspect) {
    command.size = PreservedAspect(*image.sprite.image, command.size);
  }
  command.rotation = frame.rotation;
  command.color = color;
  command.objectName = image.GetObject().name();
  list.push_back(std::move(command));
}

void AddText(const Text& text, const UiFrame& frame, Color color, DrawList& list) {
  if (text.text.empty()) return;
  DrawCommand command;
  command.kind = DrawCommand::Kind::kText;
  command.center = frame.rect.Center();
  command.size = frame.rect.Size();
  command.rotation = frame.rotation;
  command.color = color;
  command.text = text.text;
  command.fontSize = text.fontSize * frame.pixelsPerUnit.y;
  command.align = text.alignment;
  command.bold = text.bold;
  command.wrap = text.wrap;
  command.objectName = text.GetObject().name();
  list.push_back(std::move(command));
}

void AddUi(const Engine& engine, DrawList& list) {
  std::vector<UiDraw> draws;
  // A button's tint applies to its target graphic wherever that sits in the tree.
  std::map<const Graphic*, Color> tints;
  ForEachUiObject(engine, [&](Object& object, const UiFrame& frame, const GroupState& group) {
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
        draws.push_back({graphic, frame, group.alpha});
      } else if (const auto* button = dynamic_cast<const Button*>(component.get())) {
        if (button->targetGraphic) tints[button->targetGraphic.Get()] = button->CurrentTint();
      }
    }
  });
  for (const UiDraw& draw : draws) {
    Color color = draw.graphic->color;
    if (auto tint = tints.find(draw.graphic); tint != tints.end())
      color = Tinted(color, tint->second);
    color.a *= draw.groupAlpha;
    if (color.a <= 0) continue;
    if (const auto* image = dynamic_cast<const Image*>(draw.graphic)) {
      AddImage(*image, draw.frame, color, list);
    } else if (const auto* text = dynamic_cast<const Text*>(draw.graphic)) {
      AddText(*text, draw.frame, color, list);
    }
  }
}

}  // namespace

DrawList BuildDrawList(Engine& engine) {
  DrawList list;
  AddWorld(engine, list);
  AddUi(engine, list);
  return list;
}

}  // namespace engine
