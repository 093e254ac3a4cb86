// The short screen after the last level of a stage: the stage's marks and the way on to the
// next stage (its lock panel when it is still locked).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace glisse {

class LevelButton;

class StageComplete : public engine::Component {
 public:
  engine::Handle<engine::CanvasGroup> panel;
  engine::Handle<engine::Text> stageText, summaryText;
  // One button look per level of a stage, showing its mark; they cannot be pressed.
  std::vector<engine::Handle<LevelButton>> marks;
  // Shown when there is a next stage; the closing line when there is none.
  engine::Handle<engine::Object> nextStageButton, lastStageText;

  // Leaves the level just won for the level selection and shows the screen over it.
  void Show(int stage);
  bool Shown() const;
  void OnClickNextStage();
  void OnClickMenu();
  // Closes the screen on the finished stage's level selection.
  void Close();
};

}  // namespace glisse
