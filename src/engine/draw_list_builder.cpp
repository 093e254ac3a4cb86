/*
 * Flattens the scene into one list of draw commands: world renderers by sorting order first, then
 * the UI, which therefore lies on top. Both passes append commands and put in the pictures that
 * are ready; those that are not are noted by their index in the list. BuildDrawList then goes
 * through the noted ones and either waits for a picture or hands it back for FinishPictures. Since
 * these notes hold indices, commands are taken out from the middle only as a last step.
 */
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

// Goes depth first, parent before children, and stops at an inactive object with its whole
// subtree. This order decides later between renderers of equal sorting order.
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

// Fits the picture's shape inside the rectangle, centred.
Vec2 PreservedAspect(const ImageData& image, Vec2 box) {
  if (image.width <= 0 || image.height <= 0) return box;
  // The smaller ratio keeps both sides inside: a 200 by 100 picture in a 100 by 100 box gets
  // min(0.5, 1) = 0.5 and becomes 100 by 50.
  const float scale = std::min(box.x / image.width, box.y / image.height);
  return {image.width * scale, image.height * scale};
}

// Puts the picture in a sprite command, painting it or waiting for it if need be; false
// when it came out empty and the command is to be left out.
bool PutPicture(const Sprite& sprite, const PictureFit& fit, DrawCommand& command) {
  const Sprite& painted = sprite.Painted();
  if (fit.inWorld) {
    // A world sprite has no size but its picture's, so without one there is nothing to draw.
    if (!painted) return false;
    const Vec2 size = painted.WorldSize();
    command.size = {size.x * fit.scale.x * fit.pixelsPerUnit,
                    size.y * fit.scale.y * fit.pixelsPerUnit};
  } else {
    // A UI image has its box already, so without a picture it still gets a command, as a plain
    // rectangle.
    command.kind = painted ? DrawCommand::Kind::kSprite : DrawCommand::Kind::kRect;
    if (painted.image && fit.preserveAspect)
      command.size = PreservedAspect(*painted.image, command.size);
  }
  command.image = painted.image;
  return true;
}

// The picture of the command just added, put in now, or later when it is still being
// painted elsewhere.
void PlacePicture(const Sprite& sprite, const PictureFit& fit, DrawList& out,
                  PicturesToCome& waiting) {
  if (!sprite.Ready()) {
    // An index, not a pointer: the list still grows and may move its commands.
    waiting.push_back({out.size() - 1, sprite, fit});
  } else if (!PutPicture(sprite, fit, out.back())) {
    // The command is the last one, so taking it out shifts no index already noted.
    out.pop_back();
  }
}

void AddSprite(const SpriteRenderer& renderer, const Camera& camera, DrawList& out,
               PicturesToCome& waiting) {
  if (!renderer.sprite || renderer.color.a <= 0) return;
  const Object& object = renderer.GetObject();
  const Vec3 scale = object.WorldScale();
  // This reference holds only until the list changes, and PlacePicture may take the command out
  // again, so that call comes last.
  DrawCommand& command = out.emplace_back();
  command.kind = DrawCommand::Kind::kSprite;
  command.center = camera.WorldToScreenPoint(object.WorldPosition());
  command.rotation = object.WorldRotation();
  command.color = renderer.color;
  command.objectName = object.name();
  PlacePicture(renderer.sprite, {true, {scale.x, scale.y}, camera.PixelsPerUnit(), false}, out,
               waiting);
}

void AddTextMesh(const TextMesh& mesh, const Camera& camera, DrawList& out) {
  const Object& object = mesh.GetObject();
  if (mesh.text.empty() || mesh.color.a <= 0) return;
  DrawCommand& command = out.emplace_back();
  command.kind = DrawCommand::Kind::kText;
  command.center = camera.WorldToScreenPoint(object.WorldPosition());
  // The absolute value keeps a negative scale from making the font size negative. A character size
  // of 0.5 at scale 2 and 40 pixels per unit gives 40.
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

void AddWorld(const Engine& engine, DrawList& out, PicturesToCome& waiting) {
  const Camera* camera = engine.MainCamera();
  if (camera == nullptr) return;
  std::vector<WorldRenderer> renderers;
  for (const auto& root : engine.Roots())
    CollectWorldRenderers(*root, renderers);
  // Stable, so that equal orders keep the tree's order: A, B, C with orders 1, 0, 1 come out as B,
  // A, C.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const WorldRenderer& a, const WorldRenderer& b) {
                     return a.sortingOrder < b.sortingOrder;
                   });
  for (const WorldRenderer& renderer : renderers) {
    if (renderer.sprite != nullptr) {
      AddSprite(*renderer.sprite, *camera, out, waiting);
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
  // Finds the place just past the last entry for the graphic, so the one before it is the last.
  // With targets A, B, B, C, looking for B stops at C and takes the second B.
  auto after = std::upper_bound(
      tints.begin(), tints.end(), graphic,
      [](const Graphic* g, const ButtonTint& tint) { return std::less<>()(g, tint.target); });
  if (after == tints.begin() || std::prev(after)->target != graphic) return nullptr;
  return &*std::prev(after);
}

void AddImage(const Image& image, const UiFrame& frame, Color color, DrawList& out,
              PicturesToCome& waiting) {
  DrawCommand& command = out.emplace_back();
  command.kind = DrawCommand::Kind::kSprite;
  command.center = frame.rect.Center();
  command.size = frame.rect.Size();
  command.rotation = frame.rotation;
  command.color = color;
  command.objectName = image.GetObject().name();
  PlacePicture(image.sprite, {false, {}, 0, image.preserveAspect}, out, waiting);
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

// Gathers graphics and tints in one walk and adds the commands only afterwards, because a button
// may come later in the tree than the graphic it tints.
void AddUi(const Engine& engine, DrawList& out, PicturesToCome& waiting) {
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
    // Plain comparison guarantees no order between unrelated pointers; std::less does, and
    // LastTintOf has to search with the same one.
    return std::less<>()(a.target, b.target);
  });
  for (const UiDraw& draw : draws) {
    Color color = draw.graphic->color;
    if (const ButtonTint* tint = LastTintOf(tints, draw.graphic)) color = Tinted(color, tint->tint);
    color.a *= draw.groupAlpha;
    // Nothing of it would show, so it gets no command and its picture is not waited for.
    if (color.a <= 0) continue;
    if (const auto* image = ComponentCast<Image>(draw.graphic)) {
      AddImage(*image, draw.frame, color, out, waiting);
    } else if (const auto* text = ComponentCast<Text>(draw.graphic)) {
      AddText(*text, draw.frame, color, out);
    }
  }
}

// Leaves out the commands at `empty` (in increasing order); returns where `indices` (in
// increasing order, none of them left out) are then.
std::vector<std::size_t> LeaveOut(DrawList& list, const std::vector<std::size_t>& empty,
                                  std::vector<std::size_t> indices) {
  // Each index drops by the number of removed ones before it: with 1 and 4 left out, 2 becomes 1
  // and 5 becomes 3.
  for (std::size_t& index : indices)
    index -= static_cast<std::size_t>(std::lower_bound(empty.begin(), empty.end(), index) -
                                      empty.begin());
  // From the back, so that each erase leaves the positions still to come where they were.
  for (auto index = empty.rbegin(); index != empty.rend(); ++index)
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
  return indices;
}

}  // namespace

void BuildDrawList(Engine& engine, DrawList& list, const HiddenByCover& hiddenBy,
                   PicturesToCome* hiddenLeft) {
  list.clear();
  PicturesToCome waiting;
  AddWorld(engine, list, waiting);
  AddUi(engine, list, waiting);
  if (hiddenLeft) hiddenLeft->clear();
  if (waiting.empty()) return;
  // Asked of the whole list, UI included. At 3, a picture for command 2 is handed back and one for
  // command 5 is waited for; 0 means all are waited for.
  const std::size_t hidden = hiddenBy && hiddenLeft ? hiddenBy(list) : 0;
  // Erased only after the loop, since the indices in waiting refer to the full list. They come in
  // increasing order, as the commands were appended, which LeaveOut needs.
  std::vector<std::size_t> empty;
  for (PictureToCome& picture : waiting) {
    if (picture.index < hidden) {
      hiddenLeft->push_back(std::move(picture));
    } else if (!PutPicture(picture.sprite, picture.fit, list[picture.index])) {
      empty.push_back(picture.index);
    }
  }
  LeaveOut(list, empty, {});  // all after the hidden ones
}

// The list must be just as BuildDrawList left it, for toCome refers to it by index, in increasing
// order as LeaveOut requires.
std::vector<std::size_t> FinishPictures(DrawList& list, const PicturesToCome& toCome) {
  std::vector<std::size_t> empty, finished;
  for (const PictureToCome& picture : toCome) {
    if (PutPicture(picture.sprite, picture.fit, list[picture.index])) {
      finished.push_back(picture.index);
    } else {
      empty.push_back(picture.index);
    }
  }
  return LeaveOut(list, empty, std::move(finished));
}

// With no cover test given, every picture still being painted is waited for, so the list comes
// back complete.
DrawList BuildDrawList(Engine& engine) {
  DrawList list;
  BuildDrawList(engine, list);
  return list;
}

}  // namespace engine
