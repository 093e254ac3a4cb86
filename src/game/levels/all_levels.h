// The level catalogue in memory, stage selection and unlocking, and launching levels.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/levels/level_group.h"
#include "game/levels/level_marks.h"
#include "game/levels/level_settings.h"

namespace glisse {

class Level;
class LevelButton;
class StageComplete;

class AllLevels : public engine::Component {
 public:
  static AllLevels* _instance;
  // The whole catalogue; level number n is element n - 1.
  static std::vector<LevelSettings> _levels;

  std::vector<LevelGroup> levelGroups;
  int currentStageId = 0;
  engine::Handle<Level> currentLevel;
  engine::Prefab levelButtonPrefab;
  std::vector<engine::Handle<LevelButton>> levelButtons;
  engine::Handle<engine::Object> gridParent, stageLock;
  engine::Handle<engine::Text> priceText, titleText;
  // The selected stage's progress, "12/26", on its plate; the plate is hidden while the
  // stage is locked.
  engine::Handle<engine::Object> progressPlate;
  engine::Handle<engine::Text> progressText;
  // The previous and next stage buttons: each cannot be pressed at its end of the stages.
  engine::Handle<engine::Button> previousStage, nextStage;
  // Shown instead of a next level after the last level of a stage.
  engine::Handle<StageComplete> stageComplete;
  std::vector<engine::Handle<engine::Object>> levelIndicators;
  engine::Prefab levelPrefab;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void AddStage1();
  void AddStage2();
  void AddStage3();
  void AddStage4();
  void SetLevelGroup(int n);
  void ChangeGroup(int n);
  void UnlockStage();
  void CreateNewLevel(int level);
  void DoNextLevel(int add);

  // The preference key of a stage's progress: levels completed, present once it is open.
  static std::string StageKey(int stage);
  // How well level `levelNum` was won, as its button shows it; `completed` when the stage
  // progress counts it.
  LevelMark ShownMark(int levelNum, bool completed) const;

 private:
  void AddStage(int stage);
  void InitLevelGroups();
  void UnlockLevels();
};

}  // namespace glisse
