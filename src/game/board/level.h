// The live board of one level: the grid of cells with its blocks and pads, the wall art,
// the solution check and the board's animations.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "game/board/board_rules.h"

namespace glisse {

class CodeGrid;
class GameManager;
class Letter;
class Tile;

class Level : public engine::Component {
 public:
  engine::Handle<GameManager> gm;
  // [row][column]; row 0 is the bottom row on screen, column 0 the leftmost.
  std::vector<std::vector<engine::Handle<Tile>>> tileMap;
  // The letter blocks (not the blank ones), bottom row first, left to right in a row.
  std::vector<engine::Handle<Letter>> letters;
  int levelNum = 0;
  float size = 0;
  int rowCount = 0;
  float offsetY = 0.5f;
  float offsetX = 0;
  std::string word;
  engine::Color color1, color2;

  void Start() override;

  static bool IsLetter(const std::string& s);
  // Reshapes the wall art of every cell (after a bomb has added a wall).
  void SetAllBoardTiles();
  bool IsSolved();
  // The first pad with code `w` on which no block stands, or nullptr.
  Tile* SearchTeleport(const std::string& w);
  void DebugBoard();
  // Where the centre of cell `cell` stands in the world now.
  engine::Vec3 CellWorldPosition(Cell cell) const;
  // Lets the board fall away, then destroys it with everything on it. From this call on the
  // board takes no input and its routines leave the move gate alone.
  void DestroyBoard();
  bool IsLeaving() const { return leaving; }
  // Some block motion on this board holds the move gate shut (see GateHold).
  bool GateHeld() const { return gateHolds > 0; }
  // Scatters the letter blocks over the free cells.
  void ShuffleLetters();
  // Whether some cell is free floor or a free pad (bombs can leave none).
  bool HasFreeCell() const;
  // The cells of free floor or free pads, row by row from the bottom.
  std::vector<Cell> FreeCells() const;

 private:
  friend class GateHold;
  friend class LevelInspector;  // lets the tests run the wall-art table and Solve directly

  bool CreateBoard();
  void SetSize(float scale);
  void GenerateTiles(const CodeGrid& grid);
  engine::Object& CreateBlock(Tile& t, int i, int j);
  void SetBoardTiles(int i, int j);
  void CalculateAnglesSides(int x1, int x2, int x3, int x4, engine::Object& tile);
  bool Solve(int x, int y, int direction, int letterIndex);
  engine::Routine BoardSlideAnim();
  engine::Routine DestroyBoardAnim();

  // The target word split into its letters (an accented capital is one letter).
  std::vector<std::string> wordLetters;
  bool leaving = false;
  int gateHolds = 0;
};

// Held by a block motion that keeps the move gate shut while it runs (a slide step, an undo
// glide): while any motion on the board in play holds it, nothing else opens the gate
// (resuming from the pause, cancelling the bomb, the board landing), so no second move
// starts while a block is still on its way. The motion releases it just before opening the
// gate itself; a motion cut short releases it as it goes. (The shuffle's glides hold
// nothing: the first to end opens the gate while the others still glide.)
class GateHold {
 public:
  explicit GateHold(Level& board);
  ~GateHold() { Release(); }
  GateHold(const GateHold&) = delete;
  GateHold& operator=(const GateHold&) = delete;
  void Release();

 private:
  engine::Handle<Level> board_;
  bool held_ = true;
};

}  // namespace glisse
