#include "content/refused_press.h"

#include "game/economy/message_handler.h"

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

}  // namespace glisse
