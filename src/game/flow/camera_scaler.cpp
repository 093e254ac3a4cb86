/*
 * Start records the camera's position once, and Fit derives every later placement from that
 * record, so repeated fits do not add up.
 */
#include "game/flow/camera_scaler.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/world.h"

namespace glisse {

void CameraScaler::Start() {
  CameraPos = GetObject().WorldPosition();
  defaultWidth = kDesignHalfWidth;
  defaultHeight = kDesignHalfHeight;
  Fit();
}

void CameraScaler::Update() {
  if (GetEngine().ScreenSize() != fittedScreen_) Fit();
}

void CameraScaler::Fit() {
  // Stored before the camera check, so an object without a camera does not retry every frame.
  fittedScreen_ = GetEngine().ScreenSize();
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  engine::Object& object = GetObject();

  if (maintainWidth) {
    const engine::Camera* main = GetEngine().MainCamera();
    const float aspect = main ? main->aspect() : camera->aspect();
    // An aspect of 0.5 gives 2.8125 / 0.5 = 5.625; at 0.75 the quotient 3.75 is raised to 4.2.
    camera->orthographicSize = std::max(kDesignHalfWidth / aspect, kSmallestHalfHeight);
    object.SetWorldPosition(
        {CameraPos.x, CameraPos.y + (defaultHeight - camera->orthographicSize) * adaptPosition,
         CameraPos.z});
  } else {
    object.SetWorldPosition(
        {CameraPos.x + (defaultWidth - camera->orthographicSize * camera->aspect()) * adaptPosition,
         CameraPos.y, CameraPos.z});
  }
}

}  // namespace glisse
