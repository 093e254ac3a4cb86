// The board as the game builds it: layout, codes, wall art, the board's animations, the
// cells' highlight, and the letter shuffle. Driven through the real game scene.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game_session.h"

namespace glisse {

// Reaches the wall-art chooser directly, to run its whole table on hand-made flags.
class LevelInspector {
 public:
  static void CalculateAnglesSides(Level& level, int x1, int x2, int x3, int x4,
                                   engine::Object& tile) {
    level.CalculateAnglesSides(x1, x2, x3, x4, tile);
  }
  // The letterIndex is the position in the word from which matching goes on, starting at the given
  // cell.
  static bool Solve(Level& level, int x, int y, int direction, int letterIndex) {
    return level.Solve(x, y, direction, letterIndex);
  }
};

namespace {

// The component is dereferenced unchecked, so the object must carry a SpriteRenderer.
engine::SpriteRenderer& SpriteOf(const engine::Object& object) {
  return *object.GetComponent<engine::SpriteRenderer>();
}

bool ColliderOn(const Tile& t) {
  return t.GetObject().GetComponent<engine::BoxCollider2D>()->enabled();
}

TEST(BoardBuild, LevelOneLayoutCodesAndColours) {
  GameSession game;
  Level& level = game.Launch(1);
  EXPECT_EQ(level.rowCount, 6);
  EXPECT_FLOAT_EQ(level.size, 1.21f);
  EXPECT_FLOAT_EQ(level.offsetX, 0.605f);
  EXPECT_EQ(level.word, "UNE");
  // Rows stand on the level template's offsetY, three cells below and two above it.
  const float y0 = level.offsetY;
  // Columns are centred by the half-cell offset: column 0 lies at (0 - 3) * 1.21 + 0.605 = -3.025
  // and column 5 at (5 - 3) * 1.21 + 0.605 = 3.025.
  ExpectNear(game.Cell(0, 0).GetObject().WorldPosition(), {-3.025f, y0 - 3.63f, 0}, "cell [0, 0]");
  ExpectNear(game.Cell(5, 5).GetObject().WorldPosition(), {3.025f, y0 + 2.42f, 0}, "cell [5, 5]");
  EXPECT_EQ(game.Cell(0, 3).GetObject().name(), "Tile 0 3");
  ExpectNear(game.Cell(2, 3).GetObject().localScale(), engine::Vec3::One(1.21f), "cell scale");

  // The letter blocks, bottom row first: E [1, 2], N [2, 3], U [4, 1].
  const std::vector<std::pair<std::string, Cell>> expected = {
      {"E", {1, 2}}, {"N", {2, 3}}, {"U", {4, 1}}};
  // Asserted, since the loop below indexes level.letters by the position in expected. The order of
  // that list matters to the shuffle too, which starts the blocks in turn.
  ASSERT_EQ(level.letters.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const Letter& block = *level.letters[k];
    const Cell cell = expected[k].second;
    EXPECT_EQ(block.x, cell.row);
    EXPECT_EQ(block.y, cell.column);
    const Tile& t = game.Cell(cell.row, cell.column);
    EXPECT_EQ(t.defaultValue, ".");
    EXPECT_EQ(t.currentValue, expected[k].first);
    EXPECT_FALSE(ColliderOn(t));
    ExpectNear(block.GetObject().WorldPosition(), t.GetObject().WorldPosition(), "block place");
    ExpectNear(block.GetObject().localScale(), engine::Vec3::One(1.21f * 100 / 130), "block scale");
    EXPECT_EQ(SpriteOf(block.GetObject()).sprite,
              game.Engine().GetResources().LoadSprite(GameManager::letterFolderPath +
                                                      expected[k].first + "_128x128"));
  }

  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) {
      const Tile& t = game.Cell(r, c);
      EXPECT_EQ(t.x, r);
      EXPECT_EQ(t.y, c);
      // The two colours alternate like a chessboard, with color1 where row plus column is even, so
      // [0, 0] has color1. The hidden ring cells are coloured too.
      EXPECT_EQ(SpriteOf(t.GetObject()).color, (r + c) % 2 == 0 ? level.color1 : level.color2)
          << r << "," << c;
      const bool ring = r == 0 || c == 0 || r == 5 || c == 5;
      if (ring) {
        EXPECT_EQ(t.defaultValue, "x");
        EXPECT_FALSE(t.GetObject().activeSelf()) << "ring cells stay hidden";
        EXPECT_EQ(t.GetObject().localRotation(), 0);
      } else {
        EXPECT_TRUE(t.GetObject().activeSelf());
      }
    }
  }
}

// The first level of each board size, and the scaled ones.
TEST(BoardBuild, CellSizeAndOffsetPerBoardSize) {
  struct Case {
    int level;
    int rows;
    float size;
    float offsetX;
  };
  // An even row count shifts the board by half a cell, an odd one by nothing. The shift comes from
  // the size before a level's own scaling: level 22 has cells of 0.55 * 1.15 = 0.6325, yet its
  // offset stays 0.55 / 2 = 0.275.
  const Case cases[] = {
      {30, 5, 1.38f, 0},         {100, 5, 1.38f * 1.15f, 0},
      {1, 6, 1.21f, 0.605f},     {5, 7, 1.04f, 0},
      {3, 8, 0.87f, 0.435f},     {8, 9, 0.70f, 0},
      {53, 9, 0.70f * 1.12f, 0}, {17, 10, 0.55f, 0.275f},
      {22, 10, 0.6325f, 0.275f}, {32, 10, 0.55f * 1.2f, 0.275f},
  };
  for (const Case& c : cases) {
    GameSession game;
    Level& level = game.Launch(c.level);
    EXPECT_EQ(level.rowCount, c.rows) << "level " << c.level;
    EXPECT_NEAR(level.size, c.size, 1e-5) << "level " << c.level;
    EXPECT_NEAR(level.offsetX, c.offsetX, 1e-5) << "level " << c.level;
    if (c.level == 30) {
      // With five columns, column 2 is the centre, so the outer ones lie 2 * 1.38 = 2.76 to either
      // side.
      EXPECT_NEAR(game.Cell(2, 0).GetObject().WorldPosition().x, -2.76f, 1e-5);
      EXPECT_NEAR(game.Cell(2, 4).GetObject().WorldPosition().x, 2.76f, 1e-5);
    }
  }
}

TEST(BoardBuild, PadsBlanksAndTextLetters) {
  GameSession game;
  // Set before the launch, because launching builds the blocks whose letterText is read at the
  // end.
  game.Gm().useSprites = false;
  Level& level = game.Launch(80);  // a pad pair and blank blocks
  // The expected codes are parsed from the level catalogue, so the test compares the built tiles
  // with the grid and holds no copy of the board.
  const CodeGrid grid = CatalogueGrid(80);
  const int n = grid.Size();
  int pads = 0;
  int blanks = 0;
  // The ring is left out; the cells inside it are where pads and blocks can stand.
  for (int r = 1; r < n - 1; ++r) {
    for (int c = 1; c < n - 1; ++c) {
      const Tile& t = game.Cell(r, c);
      EXPECT_EQ(t.defaultValue, grid.DefaultValue(r, c));
      EXPECT_EQ(t.currentValue, grid.CurrentValue(r, c));
      if (IsPadCode(t.defaultValue)) {
        ++pads;
        EXPECT_EQ(t.currentValue, ".");
        EXPECT_FALSE(ColliderOn(t)) << "a pad cell takes no pointer until a block left it";
      }
      if (t.currentValue == "-") {
        ++blanks;
        // Blank blocks show the "empty" picture even with useSprites off; only the letters turn to
        // text.
        const Letter& blank = *game.BlockAt(r, c);
        EXPECT_EQ(SpriteOf(blank.GetObject()).sprite,
                  game.Engine().GetResources().LoadSprite(GameManager::letterFolderPath + "empty"));
      }
    }
  }
  EXPECT_EQ(pads, 2);
  EXPECT_GT(blanks, 0);
  EXPECT_EQ(level.letters.size(), grid.LetterCodes().size()) << "blank blocks are not letters";
  for (const auto& letter : level.letters) {
    EXPECT_EQ(letter->letterText->text, game.Cell(letter->x, letter->y).currentValue);
  }
}

// Refused means that the level object exists but holds no cells, and that the log names the level.
// The board with a gap in its ring does parse as a grid, so building a level asks for more than
// readable text.
TEST(BoardBuild, MalformedBoardIsRefused) {
  GameSession game;
  const std::vector<std::vector<std::string>> boards = {
      {"xxxxxx", "xU...x", "x....", "x..N.x", "x.E..x", "xxxxxx"},   // a short row
      {"xxxxxx", "xU...x", "x.....", "x..N.x", "x.E..x", "xxx.xx"},  // a gap in the ring
      {"xx", "xx"},
  };
  for (const auto& board : boards) {
    // The table counts from 0, so index 1 is level 2, which Create asks for by its number.
    AllLevels::_levels[1].board = board;
    // The three boards log the same message, so the line count shows that this one added its own
    // line.
    const std::size_t linesBefore = game.Engine().GetLog().Lines().size();
    Level& level = game.Create(2);
    // A few frames go by before the checks, so cells added by work spread over frames would be
    // noticed as well.
    game.Runner().RunFrames(3, GameSession::kFrame);
    EXPECT_TRUE(level.GetObject().children().empty()) << board[2];
    EXPECT_TRUE(level.tileMap.empty());
    const auto& lines = game.Engine().GetLog().Lines();
    ASSERT_GT(lines.size(), linesBefore);
    EXPECT_NE(lines.back().find("Level 2 has a malformed board"), std::string::npos)
        << lines.back();
    // The level is removed before the next board is tried, so the levels don't pile up in the
    // scene.
    level.GetObject().Destroy();
  }
}

TEST(WallShaping, FullTableOnHandMadeFlags) {
  GameSession game;
  Level& level = game.Launch(1);
  const std::vector<engine::Sprite>& sides = game.Gm().sides;
  ASSERT_GE(sides.size(), 4u);
  constexpr int kUnchanged = -1;
  constexpr float kKeep = 33;  // a sentinel angle the table must leave alone
  struct Row {
    // Each flag is 1 for a wall on that side. Together with the corners in the next test, the
    // table reads as x1 below, x2 above, x3 left and x4 right.
    int x1, x2, x3, x4;
    int piece;
    float angle;
  };
  // No wall or a single one changes nothing. Two facing walls give piece 0, two that meet give the
  // corner, piece 1, three give piece 2 and four give piece 3. The rows with kKeep set a piece but
  // leave the angle as it was, so the result there depends on the angle the cell had before.
  const Row table[] = {
      {0, 0, 0, 0, kUnchanged, kKeep},
      {1, 0, 0, 0, kUnchanged, kKeep},
      {0, 1, 0, 0, kUnchanged, kKeep},
      {0, 0, 1, 0, kUnchanged, kKeep},
      {0, 0, 0, 1, kUnchanged, kKeep},
      {1, 1, 0, 0, 0, kKeep},
      {0, 0, 1, 1, 0, kKeep},
      {1, 0, 1, 0, 1, 90},
      {0, 1, 0, 1, 1, -90},
      {1, 0, 0, 1, 1, 180},
      {0, 1, 1, 0, 1, 0},
      {0, 1, 1, 1, 2, -90},
      {1, 0, 1, 1, 2, 90},
      {1, 1, 0, 1, 2, 180},
      {1, 1, 1, 0, 2, kKeep},
      {1, 1, 1, 1, 3, kKeep},
  };
  engine::Object& tile = game.Cell(3, 3).GetObject();
  // A letter picture serves as the mark, so a cell left alone can be told from one given a wall
  // piece.
  const engine::Sprite sentinel =
      game.Engine().GetResources().LoadSprite(GameManager::letterFolderPath + "A_128x128");
  for (const Row& row : table) {
    // Picture and angle are reset for each row; otherwise what the previous row set could pass as
    // kept.
    SpriteOf(tile).sprite = sentinel;
    tile.SetLocalRotation(kKeep);
    LevelInspector::CalculateAnglesSides(level, row.x1, row.x2, row.x3, row.x4, tile);
    const std::string flags = std::to_string(row.x1) + std::to_string(row.x2) +
                              std::to_string(row.x3) + std::to_string(row.x4);
    EXPECT_EQ(SpriteOf(tile).sprite, row.piece == kUnchanged ? sentinel : sides[row.piece])
        << flags;
    EXPECT_EQ(tile.localRotation(), row.angle) << flags;
  }
}

TEST(WallShaping, ReshapingAfterANewWall) {
  GameSession game;
  Level& level = game.Launch(1);
  const std::vector<engine::Sprite>& sides = game.Gm().sides;
  // [4, 1] has walls above and to the left: the corner at 0.
  Tile& corner = game.Cell(4, 1);
  EXPECT_EQ(SpriteOf(corner.GetObject()).sprite, sides[1]);
  EXPECT_EQ(corner.GetObject().localRotation(), 0);
  // [1, 1] has walls below and to the left: the corner at 90.
  EXPECT_EQ(SpriteOf(game.Cell(1, 1).GetObject()).sprite, sides[1]);
  EXPECT_EQ(game.Cell(1, 1).GetObject().localRotation(), 90);
  // A floor cell with one wall neighbour keeps the template's picture.
  const engine::Sprite floor = SpriteOf(game.Cell(2, 2).GetObject()).sprite;
  EXPECT_EQ(SpriteOf(game.Cell(1, 3).GetObject()).sprite, floor);

  // A wall where [3, 1] was: [4, 1] now has walls on three sides and keeps its angle.
  game.Cell(3, 1).defaultValue = game.Cell(3, 1).currentValue = "x";
  // The codes were changed by hand, so the board must be gone through again: this hides the new
  // wall and picks new pictures for the cells around it.
  level.SetAllBoardTiles();
  EXPECT_FALSE(game.Cell(3, 1).GetObject().activeSelf());
  EXPECT_EQ(SpriteOf(corner.GetObject()).sprite, sides[2]);
  // Walls below, above and to the left are the row {1, 1, 1, 0} of the table, which keeps the
  // angle; the 0 is left over from when the cell was a corner.
  EXPECT_EQ(corner.GetObject().localRotation(), 0);
  // [2, 1]: walls left and above now, the corner at 0.
  EXPECT_EQ(SpriteOf(game.Cell(2, 1).GetObject()).sprite, sides[1]);
  EXPECT_EQ(game.Cell(2, 1).GetObject().localRotation(), 0);
  // Going through the board again must not bring the ring cells back into view.
  for (int k = 0; k < 6; ++k)
    EXPECT_FALSE(game.Cell(0, k).GetObject().activeSelf());
}

TEST(BoardQueries, SolutionCheckAndDump) {
  GameSession game;
  Level& level = game.Launch(1);
  // Clears the 4 x 4 cells inside the ring and then sets the given codes. Only the codes change
  // and the letter blocks stay where they are, which is enough because the solution check reads
  // the codes.
  const auto place = [&](std::vector<std::pair<Cell, std::string>> codes) {
    for (int r = 1; r < 5; ++r) {
      for (int c = 1; c < 5; ++c)
        game.Cell(r, c).currentValue = ".";
    }
    for (const auto& [cell, code] : codes)
      game.Cell(cell.row, cell.column).currentValue = code;
  };
  place({{{2, 1}, "U"}, {{2, 2}, "N"}, {{2, 3}, "E"}});
  EXPECT_TRUE(level.IsSolved()) << "left to right";
  place({{{3, 2}, "U"}, {{2, 2}, "N"}, {{1, 2}, "E"}});
  EXPECT_TRUE(level.IsSolved()) << "downward";
  place({{{1, 2}, "U"}, {{2, 2}, "N"}, {{3, 2}, "E"}});
  EXPECT_TRUE(level.IsSolved()) << "upward";
  place({{{2, 1}, "E"}, {{2, 2}, "N"}, {{2, 3}, "U"}});
  EXPECT_FALSE(level.IsSolved()) << "right to left";

  // The whole word is matched before the cell after it is looked at, even off the grid.
  EXPECT_TRUE(LevelInspector::Solve(level, -1, 7, 1, 3));
  EXPECT_TRUE(LevelInspector::Solve(level, 2, 1, 1, 2)) << "the last letter on [2, 1]";
  // The N at [2, 2] matches index 1, then the step to the right meets U at [2, 3] where index 2
  // asks for E.
  EXPECT_FALSE(LevelInspector::Solve(level, 2, 2, 1, 1)) << "U, not E, right of N";

  // The whole board is one log entry, written from grid row 0 on: row 2 with ENU is the third
  // line. The dump is therefore upside down compared with the screen and with TopDownRows.
  level.DebugBoard();
  EXPECT_EQ(game.Engine().GetLog().Lines().back(),
            "xxxxxx\nx....x\nxENU.x\nx....x\nx....x\nxxxxxx\n");
}

TEST(BoardAnimations, SlideInAndFallAway) {
  GameSession game;
  Level& level = game.Create(1);
  // Closed by hand, so the test can see the moment when the end of the slide opens it.
  game.Gm().canMove = false;
  // The board drops 2.5 per quarter second, starting from a height of 10.
  const float heights[] = {7.5f, 5, 2.5f, 0};
  for (float h : heights) {
    game.Runner().RunFrame(0.25f);
    EXPECT_FLOAT_EQ(level.GetObject().WorldPosition().y, h);
    // The gate is still closed in the frame that reaches 0 and opens one frame later.
    EXPECT_FALSE(game.Gm().canMove);
  }
  game.Runner().RunFrame(0.25f);
  EXPECT_EQ(level.GetObject().WorldPosition().y, 0);
  EXPECT_TRUE(game.Gm().canMove);

  // A handle turns false once its object is destroyed, whereas the level reference must not be
  // used after that point.
  engine::Handle<engine::Object> board = &level.GetObject();
  level.DestroyBoard();
  EXPECT_FLOAT_EQ(board->WorldPosition().y, -2.5f) << "the first step runs at once";
  // With the step already made, these three bring the fall to 4 * 2.5 = 10.
  game.Runner().RunFrames(3, 0.25f);
  EXPECT_FLOAT_EQ(board->WorldPosition().y, -10);
  game.Runner().RunFrame(0.25f);
  EXPECT_FALSE(board) << "destroyed one frame after the last step";
  EXPECT_TRUE(game.Gm().canMove);
}

TEST(BoardAnimations, LongFirstFrameLandsAtOnce) {
  GameSession game;
  Level& level = game.Create(1);
  game.Gm().canMove = false;
  // At 10 per second this frame would carry the board 15 down, past its place; it must end exactly
  // at the origin instead.
  game.Runner().RunFrame(1.5f);
  EXPECT_EQ(level.GetObject().WorldPosition(), engine::Vec3{});
  EXPECT_FALSE(game.Gm().canMove);
  game.Runner().RunFrame(0.1f);
  EXPECT_TRUE(game.Gm().canMove);
}

TEST(TileCell, HoverFadesAndClickWithoutPowerUpDoesNothing) {
  GameSession game;
  game.Launch(1);
  Tile& cell = game.Cell(3, 3);
  engine::SpriteRenderer& sprite = SpriteOf(cell.GetObject());
  const engine::Color start = sprite.color;
  // Hovering darkens the three colour channels by 0.15 and leaves alpha alone.
  const engine::Color dark{start.r - 0.15f, start.g - 0.15f, start.b - 0.15f, start.a};
  auto& backend = game.Runner().Backend();
  backend.PointerMove(game.Runner().ScreenOfWorld(cell.GetObject().WorldPosition()));
  game.Runner().RunFrame(0.1f);
  // The fade takes 0.2 s, so after one frame of 0.1 s the colour is halfway.
  EXPECT_NEAR(sprite.color.r, (start.r + dark.r) / 2, 1e-5);
  EXPECT_NEAR(sprite.color.b, (start.b + dark.b) / 2, 1e-5);
  EXPECT_EQ(sprite.color.a, start.a);
  game.Runner().RunFrame(0.1f);
  EXPECT_NEAR(sprite.color.g, dark.g, 1e-5);
  game.Runner().RunFrame(0.1f);
  // Compared exactly: once the fade has ended the cell holds the target colour itself, with no
  // rounding left over.
  EXPECT_EQ(sprite.color, dark);

  // In and out quickly: the leave ends last, so the cell gets its colour back.
  backend.PointerMove({1, 1});
  game.Runner().RunFrame(0.05f);
  backend.PointerMove(game.Runner().ScreenOfWorld(cell.GetObject().WorldPosition()));
  game.Runner().RunFrame(0.05f);
  backend.PointerMove({1, 1});
  // Half a second is more than the 0.2 s of a fade, so the fades started by the quick moves have
  // all run out.
  game.Runner().RunFrames(10, 0.05f);
  EXPECT_EQ(sprite.color, start);

  game.Runner().ClickWorld(cell.GetObject().WorldPosition());
  EXPECT_EQ(cell.currentValue, ".");
  EXPECT_EQ(cell.defaultValue, ".");
}

TEST(Shuffle, StaggeredGlidesToFreeCells) {
  GameSession game;
  Level& level = game.Launch(1);
  std::vector<Cell> before;
  std::vector<engine::Vec3> startPositions;
  for (const auto& letter : level.letters) {
    before.push_back({letter->x, letter->y});
    startPositions.push_back(letter->GetObject().WorldPosition());
  }
  // The blocks get their new cells and codes at once, while the pictures follow over the next
  // frames. That is why the checks on x, y and colliders come before a frame is run.
  level.ShuffleLetters();
  EXPECT_FALSE(game.Gm().canMove);
  std::set<std::pair<int, int>> taken;
  for (std::size_t k = 0; k < level.letters.size(); ++k) {
    const Letter& letter = *level.letters[k];
    // The inner parentheses keep the macro from taking the comma inside the braces as the end of
    // its argument.
    EXPECT_FALSE((Cell{letter.x, letter.y} == before[k])) << "every block moves";
    EXPECT_TRUE(taken.insert({letter.x, letter.y}).second) << "two blocks on one cell";
    EXPECT_FALSE(ColliderOn(game.Cell(letter.x, letter.y)));
  }
  // Each block starts moving w x 0.12 s later, in list order.
  constexpr float kDt = 0.01f;
  // -1 marks a block that hasn't moved yet.
  std::vector<float> startedAt(level.letters.size(), -1);
  float now = 0;
  while (now < 1.7f) {
    game.Runner().RunFrame(kDt);
    now += kDt;
    for (std::size_t k = 0; k < level.letters.size(); ++k) {
      const bool moving = !(level.letters[k]->GetObject().WorldPosition() == startPositions[k]);
      if (startedAt[k] < 0 && moving) startedAt[k] = now;
    }
    // The gate must stay closed up to 1.6 s and be open by 1.7 s, when the loop ends.
    if (now < 1.6f) {
      EXPECT_FALSE(game.Gm().canMove) << now;
    }
  }
  for (std::size_t k = 0; k < level.letters.size(); ++k) {
    // Block 0 should be seen moving at 0.12 + 0.01 = 0.13 s and block 2 at 0.37 s. The extra kDt
    // is the frame in which the movement first shows, and the tolerance is one and a half frames.
    EXPECT_NEAR(startedAt[k], 0.12f * (k + 1) + kDt, 0.015f) << k;
  }
  EXPECT_TRUE(game.Gm().canMove) << "the first glide to end opens the gate";
  // The last block started 0.24 s after the first, so it is still gliding when the gate opens;
  // another 0.3 s lets it arrive.
  game.Runner().RunFrames(30, kDt);
  for (const auto& letter : level.letters) {
    ExpectNear(letter->GetObject().WorldPosition(),
               game.Cell(letter->x, letter->y).GetObject().WorldPosition(), "settled");
  }
}

TEST(Shuffle, EndsWhateverTheFreeCellsLeft) {
  GameSession game;
  Level& level = game.Launch(1);
  // One free cell: each block moves into the cell the previous one left.
  for (int r = 1; r < 5; ++r) {
    for (int c = 1; c < 5; ++c) {
      Tile& t = game.Cell(r, c);
      // The free cells other than [4, 4] become walls in both codes, so the shuffle can't choose
      // them.
      if (t.currentValue == "." && !(r == 4 && c == 4)) t.defaultValue = t.currentValue = "x";
    }
  }
  level.ShuffleLetters();
  // The list order decides who moves first: E takes [4, 4] and frees [1, 2], N takes that and
  // frees [2, 3], and U takes that and leaves [4, 1] as the one free cell.
  const Letter& e = *level.letters[0];
  const Letter& n = *level.letters[1];
  const Letter& u = *level.letters[2];
  EXPECT_EQ((Cell{e.x, e.y}), (Cell{4, 4}));
  EXPECT_EQ((Cell{n.x, n.y}), (Cell{1, 2}));
  EXPECT_EQ((Cell{u.x, u.y}), (Cell{2, 3}));
  EXPECT_EQ(game.Cell(4, 1).currentValue, ".");
  game.Runner().RunFrames(60, GameSession::kFrame);
  // Asserted, because the last check below would mean little if the gate were still closed from
  // this shuffle.
  ASSERT_TRUE(game.Gm().canMove);

  // No free cell at all: the shuffle ends and nothing moves.
  game.Cell(4, 1).defaultValue = game.Cell(4, 1).currentValue = "x";
  level.ShuffleLetters();
  EXPECT_EQ((Cell{e.x, e.y}), (Cell{4, 4}));
  EXPECT_EQ((Cell{u.x, u.y}), (Cell{2, 3}));
  // No glide starts that could open the gate later, so the call itself must leave it open or the
  // player could no longer move a block.
  EXPECT_TRUE(game.Gm().canMove);
}

}  // namespace
}  // namespace glisse
