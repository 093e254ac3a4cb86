// A full-screen black veil that fades out each time it is switched on.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace glisse {

class ScreenFade : public engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;

  void OnEnable() override;

 private:
  engine::Routine FadeOut();
};

}  // namespace glisse
