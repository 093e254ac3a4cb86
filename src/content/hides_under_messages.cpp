#include "content/hides_under_messages.h"

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui.h"
#include "game/economy/message_handler.h"

namespace glisse {

void HidesUnderMessages::Update() {
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  const MessageHandler* toast = MessageHandler::_instance;
  if (!group || !toast || !toast->messageText) return;
  // The message's text is as opaque as its fade has got.
  group->alpha = 1 - engine::Clamp01(toast->messageText->color.a);
}

}  // namespace glisse
