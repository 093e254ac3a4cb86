// The game's pictures are painted when first drawn (taken from the worker painting them ahead
// when it has), so the menu waits only for its own pictures, every picture drawn is whole,
// and the ones no screen has drawn yet are left to the workers, dropped at exit.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/art/art_catalogue.h"
#include "game_harness.h"

namespace glisse::test {
namespace {

using Pictures = std::vector<std::shared_ptr<const engine::ImageData>>;

// The pictures of the last frame, each with all its pixels.
void AddDrawnWhole(GameHarness& game, Pictures& drawn) {
  const std::size_t before = drawn.size();
  for (const engine::DrawCommand& command : game.Engine().LastDrawList()) {
    if (command.kind != engine::DrawCommand::Kind::kSprite) continue;
    ASSERT_NE(command.image, nullptr) << command.objectName;
    const engine::ImageData& image = *command.image;
    ASSERT_GT(image.width, 0) << image.name;
    ASSERT_GT(image.height, 0) << image.name;
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4)
        << image.name;
    drawn.push_back(command.image);
  }
  EXPECT_GT(drawn.size(), before + 5);
}

bool Painted(GameHarness& game, const std::string& path) {
  const engine::Sprite sprite = game.Engine().GetResources().SpriteToPaint(path);
  EXPECT_TRUE(sprite) << path;
  return sprite.painting == nullptr || sprite.painting->IsPainted();
}

TEST(ArtWhenDrawn, EachScreenDrawsItsPicturesWholeAndTheMenuPaintsOnlyItsOwn) {
  Pictures drawn;
  {
    GameHarness game;
    game.Frames(1);
    AddDrawnWhole(game, drawn);
    // Pictures of screens not open yet: a board's floor, the win panel's chest, a later
    // stage's background.
    for (const char* hidden : {"Board/tile", "Icons/chest_open", "Backgrounds/stage_4"}) {
      EXPECT_FALSE(Painted(game, hidden)) << hidden << " was painted for the menu";
    }

    game.OpenStage(0);
    game.LaunchLevel(0);
    ASSERT_TRUE(game.Active(kGameUi));
    AddDrawnWhole(game, drawn);
    EXPECT_TRUE(Painted(game, "Board/tile")) << "drawn by the level";
  }  // leaves with pictures unpainted

  // The same pixels as another game's, every picture painted before it was drawn.
  GameHarness other;
  for (const auto& image : drawn) {
    const engine::Sprite painted = other.Engine().GetResources().LoadSprite(image->name);
    ASSERT_TRUE(painted) << image->name;
    EXPECT_EQ(painted.image->rgba, image->rgba) << image->name;
  }
}

// The pictures made ahead first are the main menu's: each is drawn by its first frame, and it
// draws no other picture, those that print text (the title's letter blocks, the no-ads icon)
// and those without alike.
TEST(ArtWhenDrawn, TheMenuPicturesMadeFirstAreThoseItsFirstFrameDraws) {
  GameHarness game;
  std::set<std::string> drawn, printed;
  for (const engine::DrawCommand& command : game.Engine().LastDrawList()) {
    if (command.kind != engine::DrawCommand::Kind::kSprite || !command.image) continue;
    const std::string& name = command.image->name;
    (name.starts_with("Letters/") || name == "Icons/no_ads" ? printed : drawn).insert(name);
  }
  const std::vector<std::string>& first = art::MenuPictures();
  EXPECT_EQ(drawn, std::set<std::string>(first.begin(), first.end()));
  const std::vector<std::string>& firstPrinted = art::MenuPrintedPictures();
  EXPECT_EQ(printed, std::set<std::string>(firstPrinted.begin(), firstPrinted.end()));
}

}  // namespace
}  // namespace glisse::test
