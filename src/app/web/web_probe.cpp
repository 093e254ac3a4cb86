#include "app/web/web_probe.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/json_out.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"
#include "engine/world.h"
#include "game/board/level.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"

namespace glisse {
namespace {

void Place(JsonOut& json, engine::Vec2 page) {
  json.Key("x");
  json.Number(page.x);
  json.Key("y");
  json.Number(page.y);
}

// The box the view is drawn in on the page: its top-left corner and size, in CSS pixels; and
// the largest it may be drawn.
void View(JsonOut& json, const engine::Engine& engine, const engine::WebBackend& backend) {
  const engine::Vec2 corner = backend.ViewToPage({0, 0});
  const engine::Vec2 opposite = backend.ViewToPage(engine.ScreenSize());
  json.Key("view");
  json.BeginObject();
  Place(json, {std::min(corner.x, opposite.x), std::min(corner.y, opposite.y)});
  json.Key("width");
  json.Number(std::abs(opposite.x - corner.x));
  json.Key("height");
  json.Number(std::abs(opposite.y - corner.y));
  json.EndObject();
  // The largest the view may be drawn (device pixels), which the pictures are painted for.
  json.Key("largestView");
  json.BeginObject();
  json.Key("width");
  json.Number(engine.LargestViewSize().x);
  json.Key("height");
  json.Number(engine.LargestViewSize().y);
  json.EndObject();
}

// The texts drawn, and the pictures of named objects (buttons, effects) with their names.
void Drawn(JsonOut& json, const engine::DrawList& drawn, const engine::WebBackend& backend) {
  json.Key("texts");
  json.BeginArray();
  for (const engine::DrawCommand& command : drawn) {
    if (command.kind != engine::DrawCommand::Kind::kText || command.color.a <= 0) continue;
    json.BeginObject();
    json.Key("text");
    json.String(command.text);
    json.Key("object");
    json.String(command.objectName);
    Place(json, backend.ViewToPage(command.center));
    json.EndObject();
  }
  json.EndArray();
  json.Key("pictures");
  json.BeginArray();
  for (const engine::DrawCommand& command : drawn) {
    if (command.kind != engine::DrawCommand::Kind::kSprite || command.color.a <= 0) continue;
    json.BeginObject();
    json.Key("object");
    json.String(command.objectName);
    Place(json, backend.ViewToPage(command.center));
    json.EndObject();
  }
  json.EndArray();
}

// The buttons the pointer can reach, each with the box that catches it (CSS pixels) and
// whether it takes presses now.
void Buttons(JsonOut& json, engine::Engine& engine, const engine::WebBackend& backend) {
  json.Key("buttons");
  json.BeginArray();
  engine::ForEachUiObject(engine, [&](engine::Object& object, const engine::UiFrame& frame,
                                      const engine::GroupState& group) {
    const engine::Button* button = object.GetComponent<engine::Button>();
    if (!button || !button->enabled() || !group.blocksRaycasts || group.alpha <= 0) return;
    const engine::Vec2 corner = backend.ViewToPage(frame.rect.min);
    const engine::Vec2 opposite = backend.ViewToPage(frame.rect.max);
    json.BeginObject();
    json.Key("object");
    json.String(object.name());
    Place(json, (corner + opposite) * 0.5f);
    json.Key("width");
    json.Number(std::abs(opposite.x - corner.x));
    json.Key("height");
    json.Number(std::abs(opposite.y - corner.y));
    json.Key("interactable");
    json.Bool(button->IsInteractable());
    json.EndObject();
  });
  json.EndArray();
}

// Every block of the current board by the cell it stands on (row, column).
void Blocks(JsonOut& json, engine::Engine& engine, const engine::WebBackend& backend) {
  const engine::Camera* camera = engine.MainCamera();
  Level* level = AllLevels::_instance ? AllLevels::_instance->currentLevel.Get() : nullptr;
  // At rest: the board has landed in the middle and takes moves.
  json.Key("boardReady");
  json.Bool(level && GameManager::_instance && GameManager::_instance->canMove &&
            level->GetObject().WorldPosition() == engine::Vec3{});
  if (camera && level) {
    // A cell's width on the page, in CSS pixels.
    const engine::Vec2 origin = backend.ViewToPage(camera->WorldToScreenPoint({0, 0, 0}));
    const engine::Vec2 across = backend.ViewToPage(camera->WorldToScreenPoint({level->size, 0, 0}));
    json.Key("cell");
    json.Number(across.x - origin.x);
  }
  json.Key("blocks");
  json.BeginArray();
  if (camera && level) {
    for (const auto& child : level->GetObject().children()) {
      const Letter* block = child->GetComponent<Letter>();
      if (!block || !child->ActiveInHierarchy()) continue;
      json.BeginObject();
      json.Key("r");
      json.Integer(block->x);
      json.Key("c");
      json.Integer(block->y);
      Place(json, backend.ViewToPage(camera->WorldToScreenPoint(child->WorldPosition())));
      json.EndObject();
    }
  }
  json.EndArray();
}

}  // namespace

std::string DescribePage(engine::Engine& engine, const engine::WebBackend& backend) {
  std::string text;
  JsonOut json(text);
  json.BeginObject();
  json.Key("frame");
  json.Integer(static_cast<std::int64_t>(engine.GetTime().frameCount));
  json.Key("scene");
  json.Integer(engine.ActiveSceneIndex());
  View(json, engine, backend);
  if (const engine::Camera* camera = engine.MainCamera()) {
    // Page pixels per world unit (about one board cell).
    const engine::Vec2 origin = backend.ViewToPage(camera->WorldToScreenPoint({0, 0, 0}));
    const engine::Vec2 unit = backend.ViewToPage(camera->WorldToScreenPoint({1, 0, 0}));
    json.Key("unit");
    json.Number(unit.x - origin.x);
  }
  Drawn(json, engine.LastDrawList(), backend);
  Buttons(json, engine, backend);
  Blocks(json, engine, backend);
  json.EndObject();
  return text;
}

}  // namespace glisse
