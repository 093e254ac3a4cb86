#include "engine/sdl/message_box.h"

#include <SDL.h>

namespace engine {

void ShowErrorBox(const std::string& title, const std::string& text) {
  // SDL may be called for this before it is set up; it fails when no display is there.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace engine
