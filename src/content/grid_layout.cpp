/*
 * Spreads a UI object's children over centred rows, doing so again from Update when the child
 * count differs from the one last arranged.
 */
#include "content/grid_layout.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace glisse {

void GridLayout::Update() {
  const int count = static_cast<int>(GetObject().children().size());
  if (count != arrangedCount_) Arrange();
}

void GridLayout::Arrange() {
  const auto& children = GetObject().children();
  arrangedCount_ = static_cast<int>(children.size());
  const float stepX = cellSize.x + spacing.x;
  const float stepY = cellSize.y + spacing.y;
  const float left = -stepX * (columns - 1) / 2.0f;
  // Rounds up, so 12 children in 5 columns make (12 + 4) / 5 = 3 rows; with a step of 200 the top
  // row then lies at y = 200.
  const int rows = (arrangedCount_ + columns - 1) / columns;
  const float top = stepY * (rows - 1) / 2.0f;
  for (int i = 0; i < arrangedCount_; ++i) {
    auto* rect = children[i]->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = cellSize;
    rect->anchoredPosition = {left + stepX * (i % columns), top - stepY * (i / columns)};
  }
}

}  // namespace glisse
