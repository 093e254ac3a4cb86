/*
 * Shows one message at a time on a shared text and backing image. ShowMessage sets the text,
 * raises messagesShown and starts a Display routine that carries that number; once the numbers
 * differ, the older routine ends. Update uses the same path to report failing writes.
 */
#include "game/economy/message_handler.h"

#include "engine/engine.h"
#include "engine/prefs.h"

namespace glisse {

MessageHandler* MessageHandler::_instance = nullptr;

namespace {
// Fade speed: the fade level moves by this much per second, so a fade takes 1/3 s.
constexpr float kFadeRate = 3;
// The backing is always a little more transparent than the text.
constexpr float kBackingDivisor = 1.2f;
constexpr const char* kWritesFailingText = "Sauvegarde impossible : disque plein ou protégé";
constexpr float kWritesFailingSeconds = 3;
constexpr engine::Color kWarningRed{1, 0.35f, 0.3f, 1};
}  // namespace

void MessageHandler::Awake() {
  _instance = this;
}

void MessageHandler::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void MessageHandler::Update() {
  const bool failing = GetEngine().GetPrefs().WritesFailing();
  // Compares with the previous frame, so the warning comes once per run of failures and again if
  // writes recover and then fail.
  if (failing && !writesFailing_)
    ShowMessage(kWritesFailingText, kWritesFailingSeconds, kWarningRed);
  writesFailing_ = failing;
}

void MessageHandler::ShowMessage(const std::string& text, float duration, engine::Color c) {
  // Repeating the text on screen does not restart or lengthen its display.
  if (text == prevText) return;
  prevText = text;
  messageText->text = text;
  StartRoutine(Display(duration, c, ++messagesShown));
}

void MessageHandler::SetFade(engine::Color c, float t) {
  messageText->color = {c.r, c.g, c.b, t};
  backgroundImage->color = {0, 0, 0, t / kBackingDivisor};
}

engine::Routine MessageHandler::Display(float duration, engine::Color c, int message) {
  const auto replaced = [this, message] { return message != messagesShown; };
  float t = 0;
  do {
    t += kFadeRate * GetEngine().GetTime().deltaTime;
    SetFade(c, t);
    co_await engine::NextFrame{};
    if (replaced()) co_return;
  } while (t < 1);
  co_await engine::Seconds{duration};
  while (t > 0) {
    if (replaced()) co_return;
    t -= kFadeRate * GetEngine().GetTime().deltaTime;
    SetFade(c, t);
    co_await engine::NextFrame{};
  }
  // A replaced routine must not reach the reset below: it would hide the newer message and clear
  // its prevText.
  if (replaced()) co_return;
  messageText->color = {1, 1, 1, 0};
  backgroundImage->color = {0, 0, 0, 0};
  // Lets the same text be shown again.
  prevText = "";
}

}  // namespace glisse
