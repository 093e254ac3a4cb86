/*
 * Each frame counts the active children and, when that count changes, spaces them evenly about the
 * middle.
 */
#include "content/row_layout.h"

#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

namespace glisse {

void RowLayout::Update() {
  std::vector<engine::RectTransform*> shown;
  for (const auto& child : GetObject().children()) {
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (rect && child->activeSelf()) shown.push_back(rect);
  }
  const int count = static_cast<int>(shown.size());
  if (count == arrangedCount_) return;
  arrangedCount_ = count;
  for (int i = 0; i < count; ++i) {
    // With step 100, three children land at -100, 0 and 100, two at -50 and 50.
    shown[i]->anchoredPosition = {
        (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * step, 0};
  }
}

}  // namespace glisse
