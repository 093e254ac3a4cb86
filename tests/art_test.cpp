// The generated art and sounds: every picture the game loads exists at its size, the wall
// pieces face the way the wall shaping turns them, and the sounds are clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "content/art/art_catalogue.h"
#include "content/sound/music.h"
#include "content/sound/sound_catalogue.h"
#include "engine/headless/headless_runner.h"
#include "engine/resources.h"
#include "game/board/board_rules.h"
#include "game/flow/game_manager.h"
#include "game/levels/catalogue.h"

namespace glisse {
namespace {

// Channels are held as int rather than bytes so that differences such as r - b may go below zero.
// Brightness is the plain mean of the three colours and ignores alpha, so it says nothing about
// whether the pixel shows.
struct Pixel {
  int r, g, b, a;
  int Brightness() const { return (r + g + b) / 3; }
};

// Reads the one pixel under a position given as fractions of the picture, with v = 0 at the top
// row; nothing is blended. At 128 pixels 0.5 gives column 64, and 1.0 would give 128, which the
// clamp brings back to 127. The picture must have at least one pixel.
Pixel At(const engine::ImageData& image, float u, float v) {
  const int x = std::clamp(static_cast<int>(u * image.width), 0, image.width - 1);
  const int y = std::clamp(static_cast<int>(v * image.height), 0, image.height - 1);
  // Rows follow each other without padding, four bytes per pixel. The cast makes the whole index
  // calculation run in size_t.
  const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

class ArtTest : public ::testing::Test {
 protected:
  // Each test gets its own runner with the art registered anew at pixel scale 1, so tests share no
  // loaded pictures.
  void SetUp() override { art::RegisterArt(runner_.GetEngine(), 1.0f); }
  engine::Sprite Load(const std::string& path) {
    return runner_.GetEngine().GetResources().LoadSprite(path);
  }
  engine::HeadlessRunner runner_;
};

TEST_F(ArtTest, EveryLetterOfTheCatalogueAndEveryListedPathHasAPicture) {
  const engine::Resources& resources = runner_.GetEngine().GetResources();
  for (int stage = 0; stage < kStageCount; ++stage) {
    for (const CatalogueEntry& entry : CatalogueStage(stage)) {
      // Letters are strings, not chars, because an accented one such as É takes more than one byte
      // in UTF-8. A word that cannot be split ends the test here, before the result is used.
      const std::optional<std::vector<std::string>> letters = SplitCharacters(entry.word);
      ASSERT_TRUE(letters.has_value()) << entry.word;
      for (const std::string& letter : *letters) {
        // The name is put together from the game's own folder prefix, so this also fails if the
        // prefix and the registered art drift apart.
        EXPECT_TRUE(resources.HasSprite(GameManager::letterFolderPath + letter + "_128x128"))
            << letter << " of " << entry.word;
      }
    }
  }
  EXPECT_TRUE(resources.HasSprite(GameManager::letterFolderPath + "empty"));
  for (const char* letter : {"A", "Z", "É", "È"}) {
    EXPECT_TRUE(resources.HasSprite(art::LetterBlockPath(letter))) << letter;
  }
  const std::vector<std::string> paths = art::AllArtPaths();
  for (const std::string& path : paths)
    EXPECT_TRUE(resources.HasSprite(path)) << path;
  // Sorting a copy brings equal paths next to each other, which is all adjacent_find can detect;
  // reaching the end means there is no duplicate.
  std::vector<std::string> sorted = paths;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a path twice";
  // Board separators and cell codes are not letters.
  EXPECT_FALSE(resources.HasSprite(art::LetterBlockPath("/")));
  EXPECT_FALSE(resources.HasSprite(art::LetterBlockPath("x")));
}

TEST(ArtSizes, PicturesFollowThePixelScaleAndBoardArtIsOneCellWide) {
  struct Case {
    const char* path;
    int width, height;  // at pixel scale 1
    bool oneWorldUnit;
  };
  const Case cases[] = {{"Letters/Letter_Blocks_01_Set_2_A_128x128", 128, 128, true},
                        {"Letters/Letter_Blocks_01_Set_2_empty", 128, 128, true},
                        {"Board/tile", 128, 128, true},
                        {"Board/wall_corner", 128, 128, true},
                        {"Effects/puff", 128, 128, true},
                        {"Icons/coin", 128, 128, false},
                        {"UI/button_blue", 480, 150, false},
                        {"UI/round_green", 150, 150, false}};
  for (float scale : {0.5f, 1.0f, 2.0f}) {
    // A new runner for each scale keeps pictures registered at one scale from being found at the
    // next.
    engine::HeadlessRunner runner;
    art::RegisterArt(runner.GetEngine(), scale);
    for (const Case& c : cases) {
      const engine::Sprite sprite = runner.GetEngine().GetResources().LoadSprite(c.path);
      ASSERT_TRUE(sprite) << c.path;
      // Every size in the table is even, so half scale is still a whole number (150 becomes 75)
      // and the cast drops nothing.
      EXPECT_EQ(sprite.image->width, static_cast<int>(c.width * scale)) << c.path << " " << scale;
      EXPECT_EQ(sprite.image->height, static_cast<int>(c.height * scale)) << c.path;
      EXPECT_EQ(sprite.image->rgba.size(),
                static_cast<std::size_t>(sprite.image->width) * sprite.image->height * 4);
      if (c.oneWorldUnit) {
        // The world size must stay 1 while the pixel count changes: 64, 128 and 256 pixels all
        // span one cell. A sprite with a fixed number of pixels per unit would pass at only one
        // scale.
        EXPECT_FLOAT_EQ(sprite.WorldSize().x, 1.0f) << c.path;
      }
    }
  }
}

TEST_F(ArtTest, PicturesAreOpaqueWhereTheyShowAndClearWhereTheyDoNot) {
  struct Case {
    const char* path;
    float u, v;
    bool opaque;
  };
  // Positions are fractions of the picture, top left first. Tile corners and edges must be solid,
  // whereas shapes such as the play icon are solid in the middle and clear near the corner.
  const Case cases[] = {
      {"Letters/Letter_Blocks_01_Set_2_A_128x128", 0.5f, 0.5f, true},
      {"Letters/Letter_Blocks_01_Set_2_A_128x128", 0.01f, 0.01f, false},  // rounded corner
      {"Letters/Letter_Blocks_01_Set_2_empty", 0.5f, 0.5f, true},
      {"Board/tile", 0.0f, 0.0f, true},  // cells tile the board without gaps
      {"Board/tile", 0.99f, 0.5f, true},
      {"Board/wall_end", 0.0f, 0.0f, true},
      {"Board/teleport", 0.5f, 0.17f, true},  // the ring
      {"Board/teleport", 0.02f, 0.02f, false},
      {"Icons/play", 0.5f, 0.5f, true},
      {"Icons/play", 0.05f, 0.05f, false},
      {"Icons/coin", 0.5f, 0.5f, true},
      {"UI/button_red", 0.5f, 0.5f, true},
      {"UI/button_red", 0.0f, 0.0f, false},
      {"Effects/white", 0.0f, 0.0f, true},
      {"Backgrounds/stage_3", 0.5f, 0.99f, true},
  };
  for (const Case& c : cases) {
    const Pixel p = At(*Load(c.path).image, c.u, c.v);
    if (c.opaque) {
      EXPECT_EQ(p.a, 255) << c.path << " at " << c.u << ", " << c.v;
    } else {
      // Clear allows a little alpha, so a faint soft edge at the sampled pixel does not fail the
      // test, while opaque above demands exactly 255.
      EXPECT_LT(p.a, 16) << c.path << " at " << c.u << ", " << c.v;
    }
  }
}

TEST_F(ArtTest, BlankBlockIsGreyerThanALetterBlock) {
  const Pixel letter = At(*Load(art::LetterBlockPath("A")).image, 0.3f, 0.3f);
  const Pixel blank = At(*Load(art::BlankBlockPath()).image, 0.3f, 0.3f);
  // Red minus blue measures how warm a colour is, and it is near 0 for grey. With a letter block
  // at 80, for example, the blank one must stay below 60.
  EXPECT_GT(letter.r - letter.b, blank.r - blank.b + 20);
}

// Which edges of a piece look like wall (dark), unturned.
struct Edges {
  // The order runs counter-clockwise from the top. Turned and every braced Edges value below rely
  // on it.
  bool top, left, bottom, right;
  friend bool operator==(const Edges&, const Edges&) = default;
};

// Judges each edge against the piece's own centre instead of a fixed level, so the centre must be
// the bright floor for walls to be told apart. Samples lie 3% in from the border: pixels 3 and 124
// of 128.
Edges DarkEdges(const engine::ImageData& piece) {
  const int centre = At(piece, 0.5f, 0.5f).Brightness();
  auto dark = [&](float u, float v) { return At(piece, u, v).Brightness() < centre - 60; };
  return {dark(0.5f, 0.03f), dark(0.03f, 0.5f), dark(0.5f, 0.97f), dark(0.97f, 0.5f)};
}

// The edges after turning counter-clockwise by `degrees` (a multiple of 90).
Edges Turned(Edges e, int degrees) {
  // C++ division and remainder keep the sign, so -90 gives -1, then + 4 and % 4 make it 3: three
  // turns counter-clockwise equal one clockwise. 180 gives 2, and 0 skips the loop.
  for (int turns = ((degrees / 90) % 4 + 4) % 4; turns > 0; --turns) {
    // One turn brings the right edge to the top, the top to the left, the left to the bottom and
    // the bottom to the right. The braces build a complete new value first, so no edge is
    // overwritten before it is read.
    e = {e.right, e.top, e.left, e.bottom};
  }
  return e;
}

TEST_F(ArtTest, WallPiecesFaceTheirWallsOnceTurnedAsTheBoardTurnsThem) {
  // The unturned pieces come first, because the angles in the table below only make sense from
  // these starting positions: the corner has walls above and left, the end piece is open to the
  // right.
  EXPECT_EQ(DarkEdges(*Load("Board/wall_corner").image), (Edges{true, true, false, false}));
  EXPECT_EQ(DarkEdges(*Load("Board/wall_end").image), (Edges{true, true, true, false}));
  EXPECT_EQ(DarkEdges(*Load("Board/wall_closed").image), (Edges{true, true, true, true}));
  EXPECT_EQ(DarkEdges(*Load("Board/tile").image), (Edges{false, false, false, false}));
  // Edges are only compared with the centre, so a piece dark all over would show none. This pins
  // the floor inside the corner as bright in absolute terms.
  const Pixel cornerInside = At(*Load("Board/wall_corner").image, 0.8f, 0.8f);
  EXPECT_GT(cornerInside.Brightness(), 200);

  // A cell's walls (below, above, left, right) and the piece and angle it is given.
  struct Shaping {
    bool below, above, left, right;
    const char* piece;
    int angle;
  };
  const Shaping table[] = {
      {true, false, true, false, "Board/wall_corner", 90},
      {false, true, false, true, "Board/wall_corner", -90},
      {true, false, false, true, "Board/wall_corner", 180},
      {false, true, true, false, "Board/wall_corner", 0},
      {false, true, true, true, "Board/wall_end", -90},
      {true, false, true, true, "Board/wall_end", 90},
      {true, true, false, true, "Board/wall_end", 180},
      {true, true, true, false, "Board/wall_end", 0},
      {true, true, true, true, "Board/wall_closed", 0},
  };
  for (const Shaping& s : table) {
    // First row traced: the corner starts with top and left dark, one turn makes that left and
    // bottom, and the row lists walls below and left.
    const Edges shown = Turned(DarkEdges(*Load(s.piece).image), s.angle);
    // The table names walls as below, above, left, right, so they are reordered here to match
    // Edges.
    EXPECT_EQ(shown, (Edges{s.above, s.left, s.below, s.right})) << s.piece << " at " << s.angle;
  }
  // The corridor is shown unturned for walls above and below and for walls left and
  // right, so it must look the same from all four sides.
  const engine::ImageData& corridor = *Load("Board/wall_corridor").image;
  const int top = At(corridor, 0.5f, 0.03f).Brightness();
  // Each of the other three sides is compared with the top one, and a small difference in
  // brightness is tolerated.
  for (auto [u, v] : {std::pair{0.03f, 0.5f}, {0.5f, 0.97f}, {0.97f, 0.5f}}) {
    EXPECT_NEAR(At(corridor, u, v).Brightness(), top, 6);
  }
}

TEST(Sounds, EveryClipIsAudibleUnclippedAndEndsInSilence) {
  engine::HeadlessRunner runner;
  sound::RegisterSounds(runner.GetEngine());
  const std::vector<std::string> paths = sound::AllSoundPaths();
  for (const char* expected : {"Sounds/drag", "Sounds/stop", "Sounds/complete", "Sounds/click",
                               "Sounds/powerup", "Sounds/teleport", "Sounds/music"}) {
    // Looks the names up in the list first, since the loop below only visits listed paths and
    // would not notice one that is missing.
    EXPECT_NE(std::find(paths.begin(), paths.end(), expected), paths.end()) << expected;
  }
  for (const std::string& path : paths) {
    const engine::AudioClip clip = runner.GetEngine().GetResources().LoadClip(path);
    ASSERT_TRUE(clip) << path;
    ASSERT_FALSE(clip->samples.empty()) << path;
    int peak = 0;
    // Widened to int before abs, as the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : clip->samples)
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << path;   // clearly audible
    EXPECT_LT(peak, 30000) << path;  // headroom: never at full scale
    // The music is left out because it repeats: its end has to meet its beginning rather than fade
    // to silence, and its length has a test of its own.
    if (path != "Sounds/music") {
      EXPECT_LT(clip->Duration(), 2.0) << path;
      EXPECT_LT(std::abs(clip->samples.back()), 200) << path << " is cut off";
    }
  }
}

TEST(Sounds, MusicIsALongLoopWithoutAClickAtTheSeam) {
  engine::HeadlessRunner runner;
  sound::RegisterSounds(runner.GetEngine());
  const engine::AudioClip music = runner.GetEngine().GetResources().LoadClip("Sounds/music");
  ASSERT_TRUE(music);
  EXPECT_GE(music->Duration(), 16.0);
  EXPECT_LE(music->Duration(), 30.0);
  const std::vector<std::int16_t>& s = music->samples;
  // The jump from the last sample back to the first is no bigger than the steps inside.
  long long total = 0;
  // Starts at 1 because each step needs the sample before it, which gives size - 1 steps for the
  // mean below.
  for (std::size_t i = 1; i < s.size(); ++i)
    total += std::abs(s[i] - s[i - 1]);
  const double meanStep = static_cast<double>(total) / static_cast<double>(s.size() - 1);
  // The allowed jump scales with how lively the music is: a mean step of 100 permits up to 450.
  // The constant 50 keeps the limit from shrinking to almost nothing for a very smooth loop.
  EXPECT_LT(std::abs(s.front() - s.back()), 4 * meanStep + 50);
}

// A game closing while the loop is still being made does not wait for the rest of it.
TEST(Sounds, MakingTheMusicGivesUpOnceToldToStop) {
  // The flag is already raised before the call, so the outcome does not depend on the timing of a
  // second thread.
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(sound::MusicLoop("Sounds/music", &stop));
}

}  // namespace
}  // namespace glisse
