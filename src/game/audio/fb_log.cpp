/*
 * Hands the fixed page address to the platform to open.
 */
#include "game/audio/fb_log.h"

#include "engine/engine.h"

namespace glisse {

void FBLog::OpenFacebook() {
  GetEngine().GetPlatform().OpenUrl(kSocialPageUrl);
}

}  // namespace glisse
