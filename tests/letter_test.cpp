// Blocks as the player moves them: drag thresholds, slides, stops, teleports and wins,
// by scripted pointer drags on the real game scene.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/solver/solver.h"
#include "game_session.h"

namespace glisse {
namespace {

// Where a drag of the block on `from` in direction `d` ends by the board rules, and
// whether the slide went through a teleport.
struct Outcome {
  Cell rest;
  bool teleported = false;
  int steps = 0;
};
Outcome Predict(CodeGrid& grid, Cell from, Direction d) {
  Outcome out{from};
  for (int moveNum = 0;; ++moveNum) {
    const SlideDecision next = DecideSlideStep(grid, out.rest.row, out.rest.column, d, moveNum);
    if (next.kind == SlideDecision::Kind::kStop) break;
    MoveBlockCode(grid, out.rest, next.target);
    out.rest = next.target;
    if (next.kind == SlideDecision::Kind::kTeleport) {
      out.teleported = true;
      break;
    }
    ++out.steps;
  }
  return out;
}

constexpr Direction kDirections[] = {kLeft, kRight, kDown, kUp};

// The live board's codes as a grid of the same shape as `model`.
void ExpectBoardMatches(GameSession& game, const CodeGrid& model, const std::string& when) {
  const int n = model.Size();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      ASSERT_EQ(game.Cell(r, c).currentValue, model.CurrentValue(r, c))
          << when << " at [" << r << ", " << c << "]";
    }
  }
}

TEST(DragGesture, ThresholdsAndDirections) {
  using Side = GameSession::Side;
  constexpr Side kFree = Side::kAtOrBelow;  // for offsets far from any threshold
  struct Case {
    engine::Vec2 delta;
    Side sideX, sideY;
    Cell expected;  // where N, starting on [2, 3] of level 1, ends
  };
  const Cell stays{2, 3};
  const Case cases[] = {
      // At 0.8 along an axis (as close as the screen allows, not beyond) nothing starts;
      // a hair beyond it does.
      {{-0.8f, 0}, Side::kAtOrAbove, kFree, stays},
      {{-0.8f, 0}, Side::kBelow, kFree, {2, 1}},
      {{0.8f, 0}, Side::kAtOrBelow, kFree, stays},
      {{0.8f, 0}, Side::kAbove, kFree, {2, 4}},
      {{0, -0.8f}, kFree, Side::kAtOrAbove, stays},
      {{0, 0.8f}, kFree, Side::kAtOrBelow, stays},
      {{0, 0.8f}, kFree, Side::kAbove, {4, 3}},
      // 0.4 or more across the axis starts nothing; a hair less does.
      {{-1.0f, 0.4f}, kFree, Side::kAtOrAbove, stays},
      {{-1.0f, 0.4f}, kFree, Side::kBelow, {2, 1}},
      {{0.4f, 1.0f}, Side::kAtOrAbove, kFree, stays},
      // Diagonals, however long, and the mixed cases.
      {{1.5f, 1.5f}, kFree, kFree, stays},
      {{-3.0f, -0.5f}, kFree, kFree, stays},
      {{-1.0f, 0.3f}, kFree, kFree, {2, 1}},
      {{0.39f, -0.9f}, kFree, kFree, {1, 3}},
  };
  for (const Case& c : cases) {
    GameSession game;
    game.Launch(1);
    Letter& n = *game.BlockAt(2, 3);
    game.GestureOn(n, c.delta, true, GameSession::kFrame, c.sideX, c.sideY);
    game.WaitForRest();
    const std::string label = std::to_string(c.delta.x) + ", " + std::to_string(c.delta.y) +
                              " sides " + std::to_string(static_cast<int>(c.sideX)) + "/" +
                              std::to_string(static_cast<int>(c.sideY));
    EXPECT_EQ((Cell{n.x, n.y}), c.expected) << label;
    const bool moved = !(c.expected == stays);
    // An accepted drag sounds once; a slide that moved sounds again when it stops.
    EXPECT_EQ(game.DragSoundCount(), moved ? 2 : 0) << label;
  }
}

// The length a move needs follows the board's cells: on a board of ten rows (cells of 0.55)
// a drag of one cell moves its block as on the smallest boards, and a jitter of a few
// pixels, past the press's own drag threshold, moves nothing on any board.
TEST(DragGesture, ADragOfOneCellMovesTheBlockOnEveryBoardAndAJitterDoesNot) {
  constexpr float kJitterPixels = 14;
  for (const int levelNum : {17, 3, 1, 100}) {  // cells 0.55, 0.87, 1.21, 1.59
    SCOPED_TRACE("level " + std::to_string(levelNum));
    CodeGrid grid = *CodeGrid::FromRows(SplitBoardRows(CatalogueLevel(levelNum).board)).grid;
    // The first block of the board that some direction moves.
    Cell from{};
    Direction way{};
    Outcome outcome{};
    for (int r = 0; r < grid.Size() && outcome.steps == 0; ++r) {
      for (int c = 0; c < grid.Size() && outcome.steps == 0; ++c) {
        if (!IsLetter(grid.CurrentValue(r, c))) continue;
        for (const Direction d : kDirections) {
          CodeGrid trial = grid;
          outcome = Predict(trial, {r, c}, d);
          if (outcome.steps > 0 && !outcome.teleported) {
            from = {r, c};
            way = d;
            break;
          }
          outcome = {};
        }
      }
    }
    ASSERT_GT(outcome.steps, 0) << "no block moves";
    for (const bool oneCell : {false, true}) {
      GameSession game;
      Level& level = game.Launch(levelNum);
      Letter& block = *game.BlockAt(from.row, from.column);
      const float length =
          oneCell ? level.size : kJitterPixels / game.Engine().MainCamera()->PixelsPerUnit();
      const engine::Vec3 at = block.GetObject().WorldPosition();
      game.Runner().DragWorld(
          at, at + engine::Vec3{static_cast<float>(way.dy), static_cast<float>(way.dx), 0} * length,
          8, GameSession::kFrame);
      game.WaitForRest();
      EXPECT_EQ((Cell{block.x, block.y}), oneCell ? outcome.rest : from)
          << (oneCell ? "a drag of one cell" : "a jitter");
    }
  }
}

// A fingertip that lands on a block's cell but beside its letter takes the block, on the
// board of the smallest cells (ten rows); one that lands on the next cell does not.
TEST(DragGesture, ADragBegunAnywhereOnTheBlocksCellMovesIt) {
  struct Case {
    float offCentre;  // in cells, below the block's centre
    bool moves;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.45f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(std::to_string(c.offCentre) + " of a cell off its centre");
    GameSession game;
    Level& level = game.Launch(17);
    Letter& r = *game.BlockAt(8, 5);  // slides right to [8, 8]
    const engine::Vec3 at =
        r.GetObject().WorldPosition() - engine::Vec3{0, c.offCentre * level.size, 0};
    game.Runner().DragWorld(at, at + engine::Vec3{1.5f * level.size, 0, 0}, 8, GameSession::kFrame);
    game.WaitForRest();
    EXPECT_EQ((Cell{r.x, r.y}), c.moves ? (Cell{8, 8}) : (Cell{8, 5}));
  }
}

TEST(DragGesture, DragGoingOnAfterTheStopReplaysTheCheckAndTheSound) {
  GameSession game;
  game.Launch(1);
  Letter& n = *game.BlockAt(2, 3);
  game.GestureOn(n, {1.0f, 0}, /*release=*/false);
  game.Runner().RunUntil([&] { return game.Gm().canMove; }, 30, GameSession::kFrame);
  EXPECT_EQ((Cell{n.x, n.y}), (Cell{2, 4}));
  EXPECT_EQ(game.DragSoundCount(), 2);
  EXPECT_EQ(game.RootsNamed("WallCollisionEffect"), 1);

  // Still dragging right, against the wall: no move, the sound again at every event.
  auto& backend = game.Runner().Backend();
  const engine::Vec2 here = game.Engine().GetInput().pointerPosition();
  backend.PointerMove(here + engine::Vec2{3, 0});
  game.Runner().RunFrame(GameSession::kFrame);
  backend.PointerMove(here + engine::Vec2{6, 0});
  game.Runner().RunFrame(GameSession::kFrame);
  EXPECT_EQ((Cell{n.x, n.y}), (Cell{2, 4}));
  EXPECT_EQ(game.DragSoundCount(), 4);
  // Moving back below the thresholds does nothing.
  backend.PointerMove(here - engine::Vec2{50, 0});
  game.Runner().RunFrame(GameSession::kFrame);
  EXPECT_EQ(game.DragSoundCount(), 4);
  // Turning upward far enough from the start point starts a second slide.
  const engine::Vec2 up = here + engine::Vec2{-96, 110};
  backend.PointerMove(up);
  game.Runner().RunFrame(GameSession::kFrame);
  game.Release();
  game.WaitForRest();
  EXPECT_EQ((Cell{n.x, n.y}), (Cell{4, 4}));
}

TEST(Slide, StepDurationsAndTheStop) {
  GameSession game;
  Level& level = game.Launch(1);
  Letter& u = *game.BlockAt(4, 1);  // slides down three cells to [1, 1]
  constexpr float kDt = 0.004f;
  const float cell = level.size;
  std::vector<float> firstFrameShare;
  int row = u.x;
  game.GestureOn(u, {0, -1.0f}, /*release=*/false, kDt);
  // The frame that starts a step also runs its first frame: the block has covered
  // kDt / duration of the cell it left.
  for (int frame = 0; frame < 200 && firstFrameShare.size() < 3; ++frame) {
    if (u.x != row) {
      const float left = game.Cell(u.x + 1, 1).GetObject().WorldPosition().y;
      firstFrameShare.push_back((left - u.GetObject().WorldPosition().y) / cell);
      row = u.x;
    }
    game.Runner().RunFrame(kDt);
  }
  game.Release();
  game.WaitForRest();
  ASSERT_EQ(firstFrameShare.size(), 3u);
  const float durations[] = {0.150f, 0.135f, 0.120f};
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(kDt / firstFrameShare[k], durations[k], 1e-3) << k;
  EXPECT_EQ((Cell{u.x, u.y}), (Cell{1, 1}));
  ExpectNear(u.GetObject().WorldPosition(), game.Cell(1, 1).GetObject().WorldPosition(), "rest");
  EXPECT_EQ(game.DragSoundCount(), 2);
  EXPECT_EQ(game.RootsNamed("WallCollisionEffect"), 1);
  EXPECT_EQ(game.Cell(4, 1).currentValue, ".");
  EXPECT_TRUE(game.Cell(4, 1).GetObject().GetComponent<engine::BoxCollider2D>()->enabled());

  // Against the wall right away: no move, no stop sound, no effect, just the drag sound.
  game.Runner().RunFrames(30, GameSession::kFrame);
  game.GestureOn(u, {0, -1.0f});
  game.WaitForRest();
  EXPECT_EQ((Cell{u.x, u.y}), (Cell{1, 1}));
  EXPECT_EQ(game.DragSoundCount(), 3);
  EXPECT_EQ(game.RootsNamed("WallCollisionEffect"), 0);
}

TEST(Slide, LevelOneSolvedByThreeDrags) {
  GameSession game;
  Level& level = game.Launch(1);
  const SolveResult solution = SolveBoard(CatalogueGrid(1), *SplitCharacters("UNE"));
  ASSERT_EQ(solution.status, SolveStatus::kSolved);
  ASSERT_EQ(solution.moves.size(), 3u);
  for (std::size_t k = 0; k < solution.moves.size(); ++k) {
    EXPECT_EQ(game.LogCount("SOLVED"), 0) << "not before the last block stops";
    const SolverMove& move = solution.moves[k];
    Letter* block = game.BlockAt(move.from.row, move.from.column);
    ASSERT_NE(block, nullptr) << MoveText(move);
    game.DragBlock(*block, move.direction);
  }
  EXPECT_TRUE(level.IsSolved());
  EXPECT_EQ(game.LogCount("SOLVED"), 1);
  EXPECT_FALSE(game.Gm().canMove) << "the win closes the gate";
  EXPECT_EQ(game.Gm().winPanel->alpha, 1);

  // The check runs at every stop, even for a drag that moves nothing.
  GameManager::TurnUiPanel(*game.Gm().winPanel, false);
  game.Gm().canMove = true;
  for (const auto& letter : level.letters) {
    for (Direction d : kDirections) {
      if (game.Cell(letter->x + d.dx, letter->y + d.dy).currentValue == ".") continue;
      game.GestureOn(*letter, {d.dy * 1.0f, d.dx * 1.0f});
      EXPECT_EQ(game.LogCount("SOLVED"), 2);
      return;
    }
  }
  ADD_FAILURE() << "no block of the solved board is stopped in any direction";
}

TEST(Teleport, PadPairsSendBlocksToTheirPartner) {
  for (int levelNum : {22, 55, 59, 60, 61, 64, 80, 96}) {
    GameSession game;
    game.Launch(levelNum);
    CodeGrid model = CatalogueGrid(levelNum);
    // The first drag of the board that ends in a teleport.
    Letter* block = nullptr;
    Direction dir;
    Outcome outcome;
    for (Letter* candidate : game.Blocks()) {
      for (Direction d : kDirections) {
        CodeGrid trial = model;
        const Outcome o = Predict(trial, {candidate->x, candidate->y}, d);
        if (o.teleported && !block) {
          block = candidate;
          dir = d;
          outcome = o;
        }
      }
    }
    ASSERT_NE(block, nullptr) << "level " << levelNum << " offers no teleport";
    const Cell from{block->x, block->y};
    Predict(model, from, dir);
    const engine::Vec3 fullScale = block->GetObject().localScale();

    const engine::Vec3 start = block->GetObject().WorldPosition();
    game.Runner().DragWorld(start, start + engine::Vec3{dir.dy * 1.3f, dir.dx * 1.3f, 0}, 8,
                            GameSession::kFrame);
    const bool arrived = game.Runner().RunUntil(
        [&] { return block->x == outcome.rest.row && block->y == outcome.rest.column; }, 100,
        GameSession::kFrame);
    ASSERT_TRUE(arrived) << "level " << levelNum;
    const Tile& partner = game.Cell(outcome.rest.row, outcome.rest.column);
    EXPECT_TRUE(IsPadCode(partner.defaultValue));
    ExpectNear(block->GetObject().WorldPosition(), partner.GetObject().WorldPosition(),
               "placed on the partner at once");
    EXPECT_LT(block->GetObject().localScale().x, fullScale.x * 0.3f) << "pops from nothing";
    EXPECT_EQ(game.RootsNamed("TeleportEffect"), 1);
    game.WaitForRest();
    game.Runner().RunFrames(20, GameSession::kFrame);
    ExpectNear(block->GetObject().localScale(), fullScale, "popped to full size");
    ExpectBoardMatches(game, model, "after the teleport, level " + std::to_string(levelNum));

    // Leaving the pad again: a step off it, never straight back to the other pad.
    for (Direction d : kDirections) {
      CodeGrid trial = model;
      const Outcome o = Predict(trial, outcome.rest, d);
      if (o.steps == 0 || o.teleported) continue;
      model = trial;
      game.DragBlock(*block, d);
      EXPECT_EQ((Cell{block->x, block->y}), o.rest) << "level " << levelNum;
      EXPECT_EQ(partner.currentValue, ".");
      EXPECT_TRUE(partner.GetObject().GetComponent<engine::BoxCollider2D>()->enabled());
      ExpectBoardMatches(game, model, "after leaving the pad, level " + std::to_string(levelNum));
      break;
    }
  }
}

// Level 55 (PYJAMA): the tenth drag sends A through the pads into the word's last place.
TEST(Teleport, AWordCompletedByATeleportWinsAtOnce) {
  const SolverMove moves[] = {{{6, 4}, kRight}, {{3, 1}, kDown}, {{2, 4}, kLeft}, {{5, 1}, kRight},
                              {{6, 1}, kDown},  {{4, 6}, kUp},   {{6, 1}, kDown}, {{5, 2}, kLeft},
                              {{3, 3}, kRight}, {{3, 6}, kUp}};
  GameSession game;
  game.Launch(55);
  CodeGrid model = CatalogueGrid(55);
  for (const SolverMove& move : moves) {
    EXPECT_EQ(game.LogCount("SOLVED"), 0) << "before " << MoveText(move);
    Letter* block = game.BlockAt(move.from.row, move.from.column);
    ASSERT_NE(block, nullptr) << MoveText(move);
    const Outcome outcome = Predict(model, move.from, move.direction);
    game.DragBlock(*block, move.direction);
    ASSERT_EQ((Cell{block->x, block->y}), outcome.rest) << MoveText(move);
    if (&move == &moves[std::size(moves) - 1]) {
      EXPECT_TRUE(outcome.teleported);
    }
  }
  EXPECT_TRUE(game.Board().IsSolved());
  EXPECT_EQ(game.LogCount("SOLVED"), 1);
  EXPECT_FALSE(game.Gm().canMove);
  EXPECT_EQ(game.Gm().winPanel->alpha, 1);
}

// Level 96 (HERBE): the fifth move of its shortest solution sends a block through the pads.
// A drag that goes on after the landing leaves the block there; a fresh drag moves it on.
TEST(Teleport, DragGoingOnAfterTheLandingLeavesTheBlockOnThePad) {
  const SolverMove firstMoves[] = {
      {{3, 4}, kRight}, {{4, 4}, kDown}, {{5, 4}, kDown}, {{4, 5}, kUp}};
  GameSession game;
  game.Launch(96);
  CodeGrid model = CatalogueGrid(96);
  for (const SolverMove& move : firstMoves) {
    Letter* block = game.BlockAt(move.from.row, move.from.column);
    ASSERT_NE(block, nullptr) << MoveText(move);
    Predict(model, move.from, move.direction);
    game.DragBlock(*block, move.direction);
  }
  const Cell from{4, 2};
  const Outcome outcome = Predict(model, from, kRight);
  ASSERT_TRUE(outcome.teleported);
  Letter& block = *game.BlockAt(from.row, from.column);
  game.GestureOn(block, {1.0f, 0}, /*release=*/false);
  game.WaitForRest();
  ASSERT_EQ((Cell{block.x, block.y}), outcome.rest);
  const int sounds = game.DragSoundCount();

  // Still dragging right, further and further: the block stays on the partner pad.
  auto& backend = game.Runner().Backend();
  const engine::Vec2 here = game.Engine().GetInput().pointerPosition();
  for (float push : {10.0f, 40.0f, 80.0f}) {
    backend.PointerMove(here + engine::Vec2{push, 0});
    game.Runner().RunFrame(GameSession::kFrame);
    game.WaitForRest();
  }
  EXPECT_EQ((Cell{block.x, block.y}), outcome.rest);
  EXPECT_EQ(game.DragSoundCount(), sounds);
  ExpectBoardMatches(game, model, "after the drag went on");
  game.Release();

  // Lifted and dragged again, the block leaves the pad.
  const Outcome next = Predict(model, outcome.rest, kRight);
  ASSERT_GT(next.steps, 0);
  game.DragBlock(block, kRight);
  EXPECT_EQ((Cell{block.x, block.y}), next.rest);
  ExpectBoardMatches(game, model, "after a fresh drag");
}

TEST(Teleport, LonePadIsFloor) {
  for (int levelNum : {19, 97}) {
    GameSession game;
    game.Launch(levelNum);
    CodeGrid model = CatalogueGrid(levelNum);
    const auto pad = SearchTeleport(model, kPadOpen);
    ASSERT_TRUE(pad.has_value());
    // A drag whose slide passes over the pad or stops on it.
    bool crossed = false;
    for (Letter* block : game.Blocks()) {
      for (Direction d : kDirections) {
        CodeGrid trial = model;
        const Cell from{block->x, block->y};
        const Outcome o = Predict(trial, from, d);
        const bool alongPad =
            (d.dx == 0 && from.row == pad->row && (pad->column - from.column) * d.dy > 0 &&
             (pad->column - o.rest.column) * d.dy <= 0) ||
            (d.dy == 0 && from.column == pad->column && (pad->row - from.row) * d.dx > 0 &&
             (pad->row - o.rest.row) * d.dx <= 0);
        if (crossed || !alongPad) continue;
        crossed = true;
        model = trial;
        game.DragBlock(*block, d);
        EXPECT_EQ((Cell{block->x, block->y}), o.rest) << "level " << levelNum;
        EXPECT_EQ(game.RootsNamed("TeleportEffect"), 0);
        ExpectBoardMatches(game, model, "level " + std::to_string(levelNum));
      }
    }
    EXPECT_TRUE(crossed) << "level " << levelNum << ": no drag crosses the pad";
  }
}

// Long random play on every level: the live board always agrees with the board rules,
// every block stands on its cell with that cell's collider off, and free cells read
// their default code.
TEST(Slide, RandomPlayKeepsTheBoardConsistent) {
  std::mt19937 random(20240611);
  for (int levelNum = 1; levelNum <= static_cast<int>(kLevelsPerStage * kStageCount); ++levelNum) {
    GameSession game;
    game.Launch(levelNum);
    CodeGrid model = CatalogueGrid(levelNum);
    const std::string name = "level " + std::to_string(levelNum);
    for (int move = 0; move < 25; ++move) {
      std::vector<Letter*> blocks = game.Blocks();
      Letter& block = *blocks[random() % blocks.size()];
      const Direction d = kDirections[random() % 4];
      Predict(model, {block.x, block.y}, d);
      game.DragBlock(block, d);
      ExpectBoardMatches(game, model, name + " move " + std::to_string(move));
      if (game.LogCount("SOLVED") > 0) break;  // the win panel now covers the board
    }
    const int n = model.Size();
    std::vector<std::vector<bool>> occupied(n, std::vector<bool>(n, false));
    for (Letter* block : game.Blocks()) {
      occupied[block->x][block->y] = true;
      const Tile& under = game.Cell(block->x, block->y);
      EXPECT_FALSE(under.GetObject().GetComponent<engine::BoxCollider2D>()->enabled()) << name;
      EXPECT_FALSE(under.currentValue == "." || under.currentValue == "x") << name;
      ExpectNear(block->GetObject().WorldPosition(), under.GetObject().WorldPosition(), name);
    }
    for (int r = 0; r < n; ++r) {
      for (int c = 0; c < n; ++c) {
        const Tile& t = game.Cell(r, c);
        if (occupied[r][c]) continue;
        EXPECT_EQ(t.currentValue, IsPadCode(t.defaultValue) ? "." : t.defaultValue) << name;
      }
    }
  }
}

TEST(BlockAnimations, HoverEndsAtTheStartScale) {
  GameSession game;
  game.Launch(1);
  Letter& n = *game.BlockAt(2, 3);
  const engine::Vec3 full = n.GetObject().localScale();
  auto& backend = game.Runner().Backend();
  backend.PointerMove(game.Runner().ScreenOfWorld(n.GetObject().WorldPosition()));
  game.Runner().RunFrames(10, GameSession::kFrame);
  ExpectNear(n.GetObject().localScale(), full * 1.1f, "grown");
  backend.PointerMove({1, 1});
  game.Runner().RunFrame(GameSession::kFrame);
  backend.PointerMove(game.Runner().ScreenOfWorld(n.GetObject().WorldPosition()));
  game.Runner().RunFrame(GameSession::kFrame);
  backend.PointerMove({1, 1});
  game.Runner().RunFrames(15, GameSession::kFrame);
  ExpectNear(n.GetObject().localScale(), full, "the leave ends last");
}

}  // namespace
}  // namespace glisse
