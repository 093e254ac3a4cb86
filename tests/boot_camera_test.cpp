// The boot scene's hand-over to the game scene, and the camera fit for screen shapes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/scenes.h"
#include "engine/headless/headless_runner.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "game/economy/timed_reward_timer.h"
#include "game/flow/camera_scaler.h"
#include "game/flow/game_manager.h"
#include "game_harness.h"

namespace glisse {
namespace {

// The two passes are told apart by state that cannot outlive a rebuild: a handle to the first
// GameManager and a flag changed on it.
TEST(Boot, TheBootSceneLoadsTheGameSceneAndAReloadBuildsItAfresh) {
  engine::HeadlessRunner runner;
  engine::Engine& engine = runner.GetEngine();
  RegisterScenes(engine);
  engine.LoadScene(kBootScene);
  ASSERT_EQ(engine.ActiveSceneIndex(), kBootScene);
  runner.RunFrame();
  ASSERT_EQ(engine.ActiveSceneIndex(), kGameScene) << "loaded at the end of the first frame";
  ASSERT_NE(GameManager::_instance, nullptr);
  EXPECT_EQ(engine.Find("Loader"), nullptr);

  // The reload after a stage's last level goes through the boot scene again.
  const engine::Handle<GameManager> first(GameManager::_instance);
  // Moved away from the scene's own value, so a manager carried over the reload would still read
  // false at the last check.
  GameManager::_instance->canMove = false;
  engine.LoadScene(kBootScene);
  runner.RunFrames(2);
  EXPECT_EQ(engine.ActiveSceneIndex(), kGameScene);
  // Boot and game on the first pass, then boot and game again: 2 + 2 = 4. Skipping the boot scene
  // on the reload would give 3.
  EXPECT_EQ(engine.SceneLoadCount(), 4);
  ASSERT_NE(GameManager::_instance, nullptr);
  EXPECT_FALSE(first) << "the old scene is gone";
  EXPECT_TRUE(GameManager::_instance->canMove) << "in the state the scene defines";
}

TEST(Boot, TheExecutableStartsInTheBootSceneAndReachesTheGameScene) {
  test::TempDataDir dir;
  // The leading settings pick SDL's offscreen video and dummy audio drivers, so the run needs
  // neither a display nor a sound device. The single quotes keep a path with spaces in one
  // argument.
  const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                              std::string(GLISSE_EXECUTABLE) + "' --data-dir '" +
                              dir.path().string() + "' --frames 5 >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Only the game scene's reward timer writes this, on its first tick.
  EXPECT_TRUE(engine::Prefs(dir.path()).HasKey(TimedRewardTimer::kMomentKey));
}

TEST(Boot, TheGameCameraKeepsTheDesignWidthOnATallPhone) {
  engine::HeadlessRunner runner;
  runner.Backend().SetScreenSize({1080, 2340});  // 9:19.5
  RegisterScenes(runner.GetEngine());
  runner.GetEngine().LoadScene(kBootScene);
  runner.RunFrames(3);
  const engine::Camera* camera = runner.GetEngine().MainCamera();
  ASSERT_NE(camera, nullptr);
  // The design is a half height of 5 at 9:16. Keeping its width on this screen takes 5 * (9/16) /
  // (1080/2340) = 6.09375.
  EXPECT_NEAR(camera->orthographicSize, 6.09375f, 1e-4f);
  EXPECT_EQ(camera->GetObject().WorldPosition(), (engine::Vec3{0, 0, -10})) << "centre kept";
}

TEST(CameraScaler, FitsTheCameraToTheScreenShape) {
  const struct {
    const char* shape;
    engine::Vec2 screen;
    bool maintainWidth;
    int adaptPosition;
    // With maintainWidth the size follows the width: 1:2 gives 5 * 0.5625 / 0.5 = 5.625. At 3:4
    // the same sum gives 3.75, yet 4.2 is expected. Without maintainWidth the size stays 5.
    float size;
    // The shift that holds one edge still. For 9:19.5 and adaptPosition 1, -1.09375 + 6.09375 = 5
    // keeps the top edge; -1 keeps the bottom one. With width only, the half width drops from
    // 2.8125 to 2.5, so x moves by 0.3125 to keep the right or left edge.
    engine::Vec2 moved;
  } cases[] = {
      {"9:16", {900, 1600}, true, 1, 5, {0, 0}},
      {"9:16", {900, 1600}, true, -1, 5, {0, 0}},
      {"9:19.5", {900, 1950}, true, 1, 6.09375f, {0, -1.09375f}},
      {"9:19.5", {900, 1950}, true, 0, 6.09375f, {0, 0}},
      {"1:2", {800, 1600}, true, -1, 5.625f, {0, 0.625f}},
      {"3:4", {900, 1200}, true, 1, 4.2f, {0, 0.8f}},
      {"3:4", {900, 1200}, true, -1, 4.2f, {0, -0.8f}},
      {"1:2 width only", {800, 1600}, false, 1, 5, {0.3125f, 0}},
      {"1:2 width only", {800, 1600}, false, -1, 5, {-0.3125f, 0}},
      {"1:2 width only", {800, 1600}, false, 0, 5, {0, 0}},
  };
  // Each shape is fitted when the camera starts in it, and again when the screen takes it
  // later (a phone turned, a browser's bar shown or hidden) after starting sideways.
  for (const auto& c : cases) {
    for (const engine::Vec2 first : {c.screen, engine::Vec2{1200, 900}}) {
      SCOPED_TRACE(std::string(c.shape) + " adaptPosition " + std::to_string(c.adaptPosition) +
                   (first == c.screen ? "" : ", after starting sideways"));
      engine::HeadlessRunner runner;
      runner.Backend().SetScreenSize(first);
      // Off the origin in x and y, so the expected moves are checked as offsets from the starting
      // place.
      const engine::Vec3 start{1, 2, -10};
      engine::Object& object = runner.GetEngine().CreateObject("Main Camera");
      object.SetWorldPosition(start);
      auto& camera = object.AddComponent<engine::Camera>();
      camera.orthographicSize = 5;
      auto& scaler = object.AddComponent<CameraScaler>();
      scaler.maintainWidth = c.maintainWidth;
      scaler.adaptPosition = c.adaptPosition;

      runner.RunFrames(2);
      runner.Backend().SetScreenSize(c.screen);
      // When both sizes are equal these frames repeat the same fit, so a scaler that added its
      // shift again on each fit would fail here.
      runner.RunFrames(2);
      EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
      const engine::Vec3 now = object.WorldPosition();
      EXPECT_NEAR(now.x - start.x, c.moved.x, 1e-4f);
      EXPECT_NEAR(now.y - start.y, c.moved.y, 1e-4f);
      EXPECT_EQ(now.z, start.z);
    }
  }
}

}  // namespace
}  // namespace glisse
