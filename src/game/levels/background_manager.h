// Shows the background of the selected stage.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace glisse {

class BackgroundManager : public engine::Component {
 public:
  static BackgroundManager* _instance;
  // One background per stage, by stage index.
  std::vector<engine::Handle<engine::Object>> backgrounds;
  engine::Handle<engine::Object> currentBg;

  void Awake() override;
  void OnDestroy() override;
  void SetBg(int id);
};

}  // namespace glisse
