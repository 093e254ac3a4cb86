// The Escape key on desktops: closes an open shop or panel, cancels a waiting bomb, pauses or
// resumes a level, goes back from the level selection to the main menu, and on the main menu
// asks whether to quit.
#pragma once

#include "content/board_keys.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"
#include "engine/ui_focus.h"

namespace glisse {

class EscapeKey : public engine::Component {
 public:
  // A block held from the keyboard is put down before anything else.
  engine::Handle<BoardKeys> boardKeys;
  // The panel that asks whether to quit, and the free reward's panel, which Escape closes.
  engine::Handle<engine::CanvasGroup> quitConfirm, rewardPanel;
  // Gives the quit panel the keyboard focus when Escape opens it.
  engine::Handle<engine::FocusNavigator> menuFocus;

  void Update() override;

 private:
  void AskToQuit();
};

}  // namespace glisse
