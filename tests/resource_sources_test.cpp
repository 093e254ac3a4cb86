// Resources registered as sources: made on the first load only, kept, and told apart from
// missing ones.
#include <gtest/gtest.h>

#include <memory>

#include "engine/resources.h"
#include "engine/services.h"

namespace engine {
namespace {

TEST(ResourceSourcesTest, ASourceIsMadeOnceOnItsFirstLoadAndKept) {
  Log log;
  Resources resources(log);
  // Each source raises its own counter when it runs, so the counts show when the work happens and
  // how often.
  int painted = 0, made = 0;
  resources.AddSpriteSource("Icons/coin", [&painted] {
    ++painted;
    auto image = std::make_shared<ImageData>();
    image->name = "coin";
    return Sprite{image, 64};
  });
  resources.AddClipSource("Sounds/coin", [&made] {
    ++made;
    auto clip = std::make_shared<AudioClipData>();
    clip->name = "coin";
    return AudioClip(clip);
  });

  EXPECT_TRUE(resources.HasSprite("Icons/coin"));
  EXPECT_EQ(painted, 0) << "asking whether it exists does not paint it";
  // Takes a handle without running the source. Made() further down must give the same clip that
  // LoadClip returns, whichever of them triggers the making.
  const Sound unmade = resources.ClipToMake("Sounds/coin");
  ASSERT_TRUE(unmade);
  EXPECT_EQ(made, 0) << "a sound taken to be made later is not made yet";

  const Sprite first = resources.LoadSprite("Icons/coin");
  const Sprite again = resources.LoadSprite("Icons/coin");
  ASSERT_TRUE(first);
  EXPECT_EQ(first.image->name, "coin");
  EXPECT_FLOAT_EQ(first.pixelsPerUnit, 64);
  EXPECT_EQ(first, again) << "the same picture, not a second one";
  EXPECT_EQ(resources.LoadClip("Sounds/coin"), resources.LoadClip("Sounds/coin"));
  EXPECT_EQ(unmade.Made(), resources.LoadClip("Sounds/coin")) << "the sound taken earlier";
  // Two sprite loads, three clip loads and one Made() have run each source a single time.
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(made, 1);

  // A picture added later under the same path replaces the source.
  auto replacement = std::make_shared<ImageData>();
  resources.AddSprite("Icons/coin", {replacement, 100});
  EXPECT_EQ(resources.LoadSprite("Icons/coin").image, replacement);
  // Checked before the missing path is tried, so the one line counted at the end can come only
  // from Icons/gem. Replacing a source is not logged.
  EXPECT_TRUE(log.Lines().empty());

  // A missing sprite comes back empty and tests false, on the repeated load as well.
  EXPECT_FALSE(resources.LoadSprite("Icons/gem"));
  EXPECT_FALSE(resources.LoadSprite("Icons/gem"));
  EXPECT_EQ(log.Lines().size(), 1u) << "a missing path is logged once";
}

}  // namespace
}  // namespace engine
