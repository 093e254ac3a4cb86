// Lines up the active children of a UI object in one row centred on it, whenever the
// number of active children changes (the word strip shows as many slots as letters).
#pragma once

#include "engine/component.h"

namespace glisse {

class RowLayout : public engine::Component {
 public:
  float step = 100;  // from one child's centre to the next

  void Update() override;

 private:
  int arrangedCount_ = -1;
};

}  // namespace glisse
