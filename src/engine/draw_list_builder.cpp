#include "engine/draw_list_builder.h"

#include <algorithm>
#include <functional>
#include <iterator>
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

// One of the two is set.
struct WorldRenderer {
  int sortingOrder;
  const SpriteRenderer* sprite;
  const TextMesh* mesh;
};

// Only objects that carry a world renderer get their components looked at.
bool DrawsInWorld(const Object& object) {
  return object.GetComponent<SpriteRenderer>() != nullptr ||
         object.GetComponent<TextMesh>() != nullptr;
}

void CollectWorldRenderers(const Object& object, std::vector<WorldRenderer>& renderers) {
  if (!object.activeSelf()) return;
  if (DrawsInWorld(object)) {
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      if (const auto* sprite = ComponentCast<const SpriteRenderer>(component.get())) {
        renderers.push_back({sprite->sortingOrder, sprite, nullptr});
      } else if (const auto* mesh = ComponentCast<const TextMesh>(component.get())) {
        renderers.push_back({mesh->sortingOrder, nullptr, mesh});
      }
    }
  }
  for (const auto& child : object.children())
    CollectWorldRenderers(*child, renderers);
}

void AddSprite(const SpriteRenderer& renderer, const Camera& camera, DrawList& out) {
  const Object& object = renderer.GetObject();
  if (!renderer.sprite || renderer.color.a <= 0) return;
  const Sprite& sprite = renderer.sprite.Painted();
  if (!sprite) return;
  const Vec2 size = sprite.WorldSize();
  const Vec3 scale = object.WorldScale();
  const float pixelsPerUnit = camera.PixelsPerUnit();
  DrawCommand& command = out.emplace_back();
  command.kind = DrawCommand::Kind::kSprite;
  command.image = sprite.image;
  command.center = camera.WorldToScreenPoint(object.WorldPosition());
  command.size = {size.x * scale.x * pixelsPerUnit, size.y * scale.y * pixelsPerUnit};
  command.rotation = object.WorldRotation();
  command.color = renderer.color;
  command.objectName = object.name();
}

void AddTextMesh(const TextMesh& mesh, const Camera& camera, DrawList& out) {
  const Object& object = mesh.GetObject();
  if (mesh.text.empty() || mesh.color.a <= 0) return;
  DrawCommand& command = out.emplace_back();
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
}

void AddWorld(const Engine& engine, DrawList& out) {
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
    if (renderer.sprite != nullptr) {
      AddSprite(*renderer.sprite, *camera, out);
    } else {
      AddTextMesh(*renderer.mesh, *camera, out);
    }
  }
}

// --- UI ---

struct UiDraw {
  const Graphic* graphic;
  UiFrame frame;
  float groupAlpha;
};

struct ButtonTint {
  const Graphic* target;
  Color tint;
};

// The last tint for the graphic in a list sorted (stably) by target, or nullptr.
const ButtonTint* LastTintOf(const std::vector<ButtonTint>& tints, const Graphic* graphic) {
  auto after = std::upper_bound(
      tints.begin(), tints.end(), graphic,
      [](const Graphic* g, const ButtonTint& tint) { return std::less<>()(g, tint.target); });
  if (after == tints.begin() || std::prev(after)->target != graphic) return nullptr;
  return &*std::prev(after);
}

// Fits the picture's shape inside the rectangle, centred.
Vec2 PreservedAspect(const ImageData& image, Vec2 box) {
  if (image.width <= 0 || image.height <= 0) return box;
  const float scale = std::min(box.x / image.width, box.y / image.height);
  return {image.width * scale, image.height * scale};
}

void AddImage(const Image& image, const UiFrame& frame, Color color, DrawList& out) {
  const Sprite& sprite = image.sprite.Painted();
  DrawCommand& command = out.emplace_back();
  command.kind = sprite ? DrawCommand::Kind::kSprite : DrawCommand::Kind::kRect;
  command.image = sprite.image;
  command.center = frame.rect.Center();
  command.size = frame.rect.Size();
  if (sprite.image && image.preserveAspect) {
    command.size = PreservedAspect(*sprite.image, command.size);
  }
  command.rotation = frame.rotation;
  command.color = color;
  command.objectName = image.GetObject().name();
}

void AddText(const Text& text, const UiFrame& frame, Color color, DrawList& out) {
  if (text.text.empty()) return;
  DrawCommand& command = out.emplace_back();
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
}

void AddUi(const Engine& engine, DrawList& out) {
  std::vector<UiDraw> draws;
  // A button's tint applies to its target graphic wherever that sits in the tree; when two
  // buttons share a target, the later one wins.
  std::vector<ButtonTint> tints;
  ForEachUiObject(engine, [&](Object& object, const UiFrame& frame, const GroupState& group) {
    if (object.GetComponent<Graphic>() == nullptr && object.GetComponent<Button>() == nullptr)
      return;
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      if (const auto* graphic = ComponentCast<const Graphic>(component.get())) {
        draws.push_back({graphic, frame, group.alpha});
      } else if (const auto* button = ComponentCast<const Button>(component.get())) {
        if (const Graphic* target = button->targetGraphic.Get())
          tints.push_back({target, button->CurrentTint()});
      }
    }
  });
  std::stable_sort(tints.begin(), tints.end(), [](const ButtonTint& a, const ButtonTint& b) {
    return std::less<>()(a.target, b.target);
  });
  for (const UiDraw& draw : draws) {
    Color color = draw.graphic->color;
    if (const ButtonTint* tint = LastTintOf(tints, draw.graphic)) color = Tinted(color, tint->tint);
    color.a *= draw.groupAlpha;
    if (color.a <= 0) continue;
    if (const auto* image = ComponentCast<Image>(draw.graphic)) {
      AddImage(*image, draw.frame, color, out);
    } else if (const auto* text = ComponentCast<Text>(draw.graphic)) {
      AddText(*text, draw.frame, color, out);
    }
  }
}

}  // namespace

void BuildDrawList(Engine& engine, DrawList& list) {
  list.clear();
  AddWorld(engine, list);
  AddUi(engine, list);
}

DrawList BuildDrawList(Engine& engine) {
  DrawList list;
  BuildDrawList(engine, list);
  return list;
}

}  // namespace engine
