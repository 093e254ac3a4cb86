/*
 * Builds a level's board out of engine objects and runs its animations. Start has CreateBoard
 * validate the catalogue entry and generate the tiles, blocks and pads, then slides the board in
 * and reports the landing to the game manager. tileMap is the shared state: questions about the
 * rules are answered by the common rule functions through a TileBoard made over it. DestroyBoard
 * raises the leaving flag, which ends a slide-in still under way, and the fall-away then destroys
 * the object.
 */
#include "game/board/level.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "engine/world.h"
#include "game/board/board_rules.h"
#include "game/board/code_grid.h"
#include "game/board/tile.h"
#include "game/board/tile_board.h"
#include "game/flow/game_manager.h"
#include "game/letters/letter.h"
#include "game/levels/all_levels.h"

namespace glisse {
namespace {

// The board slides in from above its place and falls away below it.
constexpr engine::Vec3 kAbove{0, 10, 0};
constexpr engine::Vec3 kPlace{0, 0, 0};
constexpr engine::Vec3 kBelow{0, -10, 0};

// Dereferences without a check, so the object must carry this component; SpriteOf has the same
// precondition.
engine::BoxCollider2D& ColliderOf(const engine::Object& object) {
  return *object.GetComponent<engine::BoxCollider2D>();
}

engine::SpriteRenderer& SpriteOf(const engine::Object& object) {
  return *object.GetComponent<engine::SpriteRenderer>();
}

// The board text read into a grid, or the reason it cannot be played.
CodeGridResult ReadBoard(const LevelSettings& entry) {
  CodeGridResult read = CodeGrid::FromRows(entry.board);
  // FromRows does not check the ring. Slides and the neighbour lookups in SetBoardTiles test no
  // bounds and rely on these walls to stay inside the map.
  if (read.grid && !read.grid->WallRingIntact()) {
    return {std::nullopt, "its outer ring is not all walls"};
  }
  return read;
}

}  // namespace

bool Level::IsLetter(const std::string& s) {
  return glisse::IsLetter(s);
}

void Level::Start() {
  gm = GameManager::_instance;
  letters.clear();
  // On refusal nothing further starts. On success levelNum is known to be within the catalogue,
  // which makes the message lookup below valid.
  if (!CreateBoard()) return;
  StartRoutine(BoardSlideAnim());
  gm->SetLetterImages(word);
  gm->SetMessageText(AllLevels::_levels[static_cast<std::size_t>(levelNum - 1)].message);
  if (levelNum == 1) {
    gm->StartTutorial();
  } else {
    gm->HideTutorial();
  }
}

// Members are written only after all the checks have passed, so a refused entry leaves the word
// and tileMap as they were.
bool Level::CreateBoard() {
  engine::Log& log = GetEngine().GetLog();
  const std::string name = "Level " + std::to_string(levelNum);
  const int count = static_cast<int>(AllLevels::_levels.size());
  if (levelNum < 1 || levelNum > count) {
    log.Debug(name + " is not in the catalogue (1 to " + std::to_string(count) +
              "); no board built");
    return false;
  }
  const LevelSettings& entry = AllLevels::_levels[static_cast<std::size_t>(levelNum - 1)];
  CodeGridResult read = ReadBoard(entry);
  std::optional<std::vector<std::string>> split = SplitCharacters(entry.word);
  // An error from the board itself is kept, because this test applies only when a grid exists.
  // Past the next check, split is known to hold at least one letter.
  if (read.grid && (!split || split->empty())) read = {std::nullopt, "its word is unreadable"};
  if (!read.grid) {
    log.Debug(name + " has a malformed board: " + read.error + "; no board built");
    return false;
  }
  word = entry.word;
  wordLetters = std::move(*split);
  rowCount = read.grid->Size();
  tileMap.assign(static_cast<std::size_t>(rowCount),
                 std::vector<engine::Handle<Tile>>(static_cast<std::size_t>(rowCount)));
  SetSize(entry.scale);
  GenerateTiles(*read.grid);
  return true;
}

void Level::SetSize(float scale) {
  const int n = rowCount;
  // Cells shrink as boards grow: n = 4 gives 1.55, n = 6 gives 1.55 - 0.34 = 1.21, and from n = 10
  // on the lower limit of 0.55 applies.
  const float base = n <= 4 ? 1.55f : std::max(1.55f - 0.17f * static_cast<float>(n - 4), 0.55f);
  // An even board has no middle column. With n = 4 and scale 1, the shift of 0.775 puts the column
  // centres at -2.325, -0.775, 0.775 and 2.325. An odd n leaves offsetX unchanged.
  if (n % 2 == 0) offsetX = base * 0.5f;
  size = base * scale;
}

// Works in two passes: all tiles must exist with their default codes before SetBoardTiles can look
// at a cell's neighbours. The second pass skips the outer ring, which holds only walls.
void Level::GenerateTiles(const CodeGrid& grid) {
  const int n = rowCount;
  const int h = n / 2;
  engine::Engine& engine = GetEngine();
  engine::Object& board = GetObject();
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      engine::Object& cell = engine.Instantiate(gm->tilePrefab, &board);
      cell.SetName("Tile " + std::to_string(r) + " " + std::to_string(c));
      cell.SetLocalScale(engine::Vec3::One(size));
      cell.SetWorldPosition(
          {offsetX + (size * static_cast<float>(c) - size * static_cast<float>(h)),
           offsetY + (size * static_cast<float>(r) - size * static_cast<float>(h)), 0});
      Tile& t = *cell.GetComponent<Tile>();
      tileMap[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = &t;
      // The board text's own character: a pad keeps it as its default code.
      const std::string_view code =
          IsPadCode(grid.DefaultValue(r, c)) ? grid.DefaultValue(r, c) : grid.CurrentValue(r, c);
      // A pad's code also sits in currentValue for now, so that the second pass can recognise it;
      // there it becomes "." and the pad counts as free.
      t.defaultValue = t.currentValue = std::string(code);
      // Here x is the row and y the column, so x runs vertically on screen.
      t.x = r;
      t.y = c;
      // Letters and blanks are blocks standing on floor, so the cell under them must read "." once
      // they leave.
      if (t.currentValue != kWall && !IsPadCode(t.currentValue))
        t.defaultValue = std::string(kFloor);
      SpriteOf(cell).color = (r + c) % 2 == 0 ? color1 : color2;
    }
  }
  for (int i = 1; i < n - 1; ++i) {
    for (int j = 1; j < n - 1; ++j) {
      Tile& t = *tileMap[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      SetBoardTiles(i, j);
      if (IsLetter(t.currentValue)) {
        engine::Object& block = CreateBlock(t, i, j);
        Letter& letter = *block.GetComponent<Letter>();
        if (gm->useSprites) {
          SpriteOf(block).sprite = engine.GetResources().LoadSprite(GameManager::letterFolderPath +
                                                                    t.currentValue + "_128x128");
        } else {
          letter.letterText->text = t.currentValue;
        }
        // Blank blocks are not added, so ShuffleLetters leaves them where they are.
        letters.push_back(&letter);
      }
      if (t.currentValue == kBlank) {
        engine::Object& block = CreateBlock(t, i, j);
        SpriteOf(block).sprite =
            engine.GetResources().LoadSprite(GameManager::letterFolderPath + "empty");
      }
      if (IsPadCode(t.currentValue)) {
        t.currentValue = std::string(kFloor);
        engine::Object& pad = engine.Instantiate(gm->teleportPrefab, &board);
        pad.SetWorldPosition(t.GetObject().WorldPosition());
        pad.SetLocalScale(engine::Vec3::One(size));
        t.padPicture = &pad;
        ColliderOf(t.GetObject()).SetEnabled(false);
      }
    }
  }
}

engine::Object& Level::CreateBlock(Tile& t, int i, int j) {
  engine::Object& block = GetEngine().Instantiate(gm->letterPrefab, &GetObject());
  Letter& letter = *block.GetComponent<Letter>();
  letter.x = i;
  letter.y = j;
  block.SetWorldPosition(t.GetObject().WorldPosition());
  // The block is drawn at about 77% of the cell's scale. The order of operations matters: size *
  // 100 is a float, whereas 100 / 130 on its own would be integer division and give 0.
  block.SetLocalScale(engine::Vec3::One(size * 100 / 130));
  ColliderOf(t.GetObject()).SetEnabled(false);
  return block;
}

void Level::SetAllBoardTiles() {
  for (int i = 0; i < rowCount; ++i) {
    for (int j = 0; j < rowCount; ++j)
      SetBoardTiles(i, j);
  }
}

// Neighbours are read only for cells that are not walls, so calling this on the ring is fine as
// long as the ring is all wall; an open edge cell would index outside tileMap.
void Level::SetBoardTiles(int i, int j) {
  const auto at = [this](int r, int c) -> Tile& {
    return *tileMap[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  Tile& t = at(i, j);
  engine::Object& cell = t.GetObject();
  cell.SetActive(true);
  if (t.defaultValue != kWall) {
    const auto wall = [&](int r, int c) { return at(r, c).defaultValue == kWall ? 1 : 0; };
    CalculateAnglesSides(wall(i - 1, j), wall(i + 1, j), wall(i, j - 1), wall(i, j + 1), cell);
  } else {
    cell.SetActive(false);
  }
}

// The four flags are 1 for a wall below, above, left and right, in that order. Their sum picks the
// piece and the open sides pick its rotation. Walls below and left give 1 + 0 + 1 + 0 = 2 with x2
// and x4 open, so piece 1 is turned by 90.
void Level::CalculateAnglesSides(int x1, int x2, int x3, int x4, engine::Object& tile) {
  engine::SpriteRenderer& sprite = SpriteOf(tile);
  const auto piece = [&](std::size_t k) { sprite.sprite = gm->sides[k]; };
  switch (x1 + x2 + x3 + x4) {
    case 4:
      piece(3);
      break;
    case 3:
      piece(2);
      if (x1 == 0) {
        tile.SetLocalRotation(-90);
      } else if (x2 == 0) {
        tile.SetLocalRotation(90);
      } else if (x3 == 0) {
        tile.SetLocalRotation(180);
      }
      break;
    case 2:
      if (x2 == 0 && x4 == 0) {
        piece(1);
        tile.SetLocalRotation(90);
      } else if (x1 == 0 && x3 == 0) {
        piece(1);
        tile.SetLocalRotation(-90);
      } else if (x2 == 0 && x3 == 0) {
        piece(1);
        tile.SetLocalRotation(180);
      } else if (x1 == 0 && x4 == 0) {
        piece(1);
        tile.SetLocalRotation(0);
      } else {
        // The two walls face each other here, since the four corner cases are handled above.
        piece(0);
      }
      break;
    // With no wall or just one, the cell keeps the sprite it already has.
    default:
      break;
  }
}

bool Level::IsSolved() {
  return glisse::IsSolved(TileBoard(tileMap), wordLetters);
}

// The direction number must be a ReadDirection value: 0 upward, 1 rightward, 2 downward.
bool Level::Solve(int x, int y, int direction, int letterIndex) {
  return glisse::Solve(TileBoard(tileMap), wordLetters, x, y, static_cast<ReadDirection>(direction),
                       static_cast<std::size_t>(letterIndex));
}

Tile* Level::SearchTeleport(const std::string& w) {
  const std::optional<Cell> pad = glisse::SearchTeleport(TileBoard(tileMap), w);
  if (!pad) return nullptr;
  return tileMap[static_cast<std::size_t>(pad->row)][static_cast<std::size_t>(pad->column)].Get();
}

engine::Vec3 Level::CellWorldPosition(Cell cell) const {
  return tileMap[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)]
      ->GetObject()
      .WorldPosition();
}

void Level::DebugBoard() {
  std::string dump;
  // Rows are printed bottom first, so the dump is upside down compared with the screen, and a free
  // pad shows as ".".
  for (const auto& row : tileMap) {
    for (const auto& cell : row)
      dump += cell->currentValue;
    dump += "\n";
  }
  GetEngine().GetLog().Debug(dump);
}

// A count rather than a flag, because motions can overlap: with two holders, the first release
// leaves 1 and the gate stays held.
GateHold::GateHold(Level& board) : board_(&board) {
  ++board.gateHolds;
}

// held_ makes a repeated call harmless: an explicit Release followed by the destructor lowers the
// count once.
void GateHold::Release() {
  if (held_ && board_) --board_->gateHolds;
  held_ = false;
}

// Progress adds up frame times, so the duration does not depend on the frame rate.
engine::Routine Level::BoardSlideAnim() {
  float t = 0;
  while (t < 1 && !leaving) {
    t += GetEngine().GetTime().deltaTime;
    GetObject().SetWorldPosition(engine::Lerp(kAbove, kPlace, t));
    co_await engine::NextFrame{};
  }
  // A board sent away while it slides in leaves it to the fall-away and opens nothing.
  if (leaving) co_return;
  // The last step can overshoot, for example 0.9 + 0.2 = 1.1, so the final position is set exactly
  // before the landing is reported.
  GetObject().SetWorldPosition(kPlace);
  gm->BoardLanded(*this);
}

void Level::DestroyBoard() {
  // Set before the fall starts, so that the slide-in stops and the two routines do not both keep
  // moving the board.
  leaving = true;
  StartRoutine(DestroyBoardAnim());
}

engine::Routine Level::DestroyBoardAnim() {
  float t = 0;
  while (t < 1) {
    t += GetEngine().GetTime().deltaTime;
    GetObject().SetWorldPosition(engine::Lerp(kPlace, kBelow, t));
    co_await engine::NextFrame{};
  }
  // Must stay the last statement, as the routine belongs to the object being destroyed.
  GetObject().Destroy();
}

std::vector<Cell> Level::FreeCells() const {
  const TileBoard board(tileMap);
  std::vector<Cell> free;
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < rowCount; ++c) {
      if (IsFree(board, r, c)) free.push_back({r, c});
    }
  }
  return free;
}

bool Level::HasFreeCell() const {
  return !FreeCells().empty();
}

// The free cells are listed again for each letter, so codes changed by the previous letter's move
// are seen. The number passed to TranslateToPos starts at 1 and rises only for letters that get a
// cell.
void Level::ShuffleLetters() {
  int w = 1;
  for (const engine::Handle<Letter>& letter : letters) {
    // Drawing uniformly among the free cells is the same as drawing a row and a column
    // until one is free, and it still ends when bombs have left no free cell at all: the
    // block then stays where it is.
    const std::vector<Cell> free = FreeCells();
    if (free.empty()) continue;
    // Indexing with this draw relies on Range excluding its upper bound.
    const Cell to = free[static_cast<std::size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(free.size())))];
    letter->ChangeTile(to.row, to.column);
    StartRoutine(letter->TranslateToPos(w));
    ++w;
  }
}

}  // namespace glisse
