// Short coloured messages over the game that fade in, hold and fade out. A newer message
// takes the widgets over: the routine of an older one then ends without touching them.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/ui.h"

namespace glisse {

class MessageHandler : public engine::Component {
 public:
  static MessageHandler* _instance;
  engine::Handle<engine::Text> messageText;
  engine::Handle<engine::Image> backgroundImage;
  // The text of the message on screen; "" once its display has ended.
  std::string prevText;

  void Awake() override;
  void OnDestroy() override;
  // Tells the player once when the save stops being written (a full or read-only disk).
  void Update() override;
  void ShowMessage(const std::string& text, float duration, engine::Color c);

 private:
  engine::Routine Display(float duration, engine::Color c, int message);
  void SetFade(engine::Color c, float t);

  int messagesShown = 0;  // the number of the message on screen
  bool writesFailing_ = false;
};

}  // namespace glisse
