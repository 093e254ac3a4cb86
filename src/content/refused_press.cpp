/*
 * Notes at pointer down whether the button refuses presses, then on the click shows the caller's
 * reason as a message.
 */
#include "content/refused_press.h"

#include "game/economy/message_handler.h"
#include "game/flow/game_manager.h"

namespace glisse {

namespace {
constexpr float kReasonSeconds = 2;
}  // namespace

void RefusedPress::OnPointerDown() {
  refusedAtPress_ = button && !button->IsInteractable();
}

void RefusedPress::OnPointerClick() {
  if (!refusedAtPress_ || !reason || !MessageHandler::_instance) return;
  MessageHandler::_instance->ShowMessage(reason(), kReasonSeconds, engine::Color::White());
}

bool SayTheBombWaits() {
  const GameManager* gm = GameManager::_instance;
  if (!gm || !gm->BombWaits()) return false;
  if (MessageHandler::_instance) {
    MessageHandler::_instance->ShowMessage("Bombe en attente : touchez une tuile ou annulez-la",
                                           kReasonSeconds, engine::Color::White());
  }
  // Still true without a message handler: the result reports the waiting bomb, not whether the
  // message was shown.
  return true;
}

}  // namespace glisse
