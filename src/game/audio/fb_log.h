// The social-page button.
#pragma once

#include "engine/component.h"

namespace glisse {

class FBLog : public engine::Component {
 public:
  static constexpr const char* kSocialPageUrl = "https://www.facebook.com/glissejeu";

  // Asks the platform to open the studio's page in the browser or app of its choice.
  void OpenFacebook();
};

}  // namespace glisse
