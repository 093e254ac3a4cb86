/*
 * Keeps the levels as tables built at compile time and gives access to them by stage or by level
 * number. CatalogueStage hands out a view of a whole stage, CatalogueLevel finds one entry through
 * it, and SplitBoardRows turns an entry's joined board into separate rows. The views refer to
 * constant tables and string literals, so they stay valid for the whole run and need no owner. An
 * entry's place is its identity: the par table and the saved marks go by the same numbers, so
 * inserting or moving an entry would attach them to the wrong level.
 */
#include "game/levels/catalogue.h"

#include <array>

namespace glisse {
namespace {

// One entry per level, in play order; the comment gives the level number. Rows are kept
// exactly as designed, including the few that carry an extra character past the board size.
// clang-format off
constexpr CatalogueEntry kStage1[kLevelsPerStage] = {
    {"UNE", "xxxxxx/xU...x/x....x/x..N.x/x.E..x/xxxxxx", " ", 1.0f},  // 1
    {"MARS", "xxxxxx/xM...x/x.S..x/x..A.x/x...Rx/xxxxxx", "", 1.0f},  // 2
    {"SOLEIL", "xxxxxxxx/x.L.I..x/x.E....x/x.....Sx/x.L.Ox.x/x...x..x/x......x/xxxxxxxx", "", 1.0f},  // 3
    {"ANNEAU", "xxxxxxxx/x...AE.x/x...A..x/x..N...x/x...N..x/x...U..x/x......x/xxxxxxxx", "", 1.0f},  // 4
    {"VÉNUS", "xxxxxxx/x.....x/x..V..x/x.UxN.x/x..É..x/x..S..x/xxxxxxx", "", 1.0f},  // 5
    {"NUAGE", "xxxxxxx/xxA..xx/xE....x/x....Nx/x....Gx/x..U..x/xxxxxxx", "", 1.0f},  // 6
    {"LUNE", "xxxxxx/xxL.xx/xE...x/x...Nx/xx.Uxx/xxxxxx", "", 1.0f},  // 7
    {"ESPACER", "xxxxxxxxx/xSP..E..x/x..C....x/xA......x/x..R....x/x...x.E.x/x.......x/x.......x/xxxxxxxxx", "", 1.0f},  // 8
    {"OVNI", "xxxxxx/x.O..x/x...Ix/x...Vx/x...Nx/xxxxxx", "", 1.0f},  // 9
    {"FUSÉE", "xxxxxxx/x..F..x/x....Sx/xE....x/x...É.x/x...U.x/xxxxxxx", "", 1.0f},  // 10
    {"BOOM", "xxxxxx/xOM.-x/x....x/x....x/x-.BOx/xxxxxx", "", 1.0f},  // 11
    {"PLUTON", "xxxxxxxx/xP.x..Lx/x......x/xx..ONxx/x......x/xT..x.Ux/x......x/xxxxxxxx", "", 1.0f},  // 12
    {"ÉCLIPSE", "xxxxxxxxx/x..x....x/x.Cx.L.Px/xE......x/x.xI.-..x/xxx.S.É.x/x.......x/x.......x/xxxxxxxxx", "", 1.0f},  // 13
    {"RUSÉE", "xxxxxxx/xS....x/x...É.x/x..E..x/x..U..x/x..R..x/xxxxxxx", "", 1.0f},  // 14
    {"TABLE", "xxxxxxx/xx.T.xx/x.B...x/xx.A.xx/x...E.x/x.L...x/xxxxxxx", "", 1.0f},  // 15
    {"ARBRE", "xxxxxxx/xxA...x/x.x..Rx/x.Rx..x/xB..E.x/x.....x/xxxxxxx", "", 1.0f},  // 16
    {"REGARDEZ", "xxxxxxxxxx/x.x..R...x/xA.xx...xx/x.E......x/xx.....x.x/x.G.xx...x/xR.D.....x/x.Z.xx...x/xE.......x/xxxxxxxxxx", "", 1.0f},  // 17
    {"CHAT", "xxxxxx/xT...x/x-xC-x/x-x-Hx/xA...x/xxxxxx", "", 1.0f},  // 18
    {"PAPIER", "xxxxxxxx/xx..x.Px/x..R..xx/x..A[x.x/x..E...x/x..xI..x/x.x..P.x/xxxxxxxx", "", 1.0f},  // 19
    {"RIDE", "xxxxxx/x.Rx.x/x.E..x/x.I..x/x-.D.x/xxxxxx", "", 1.0f},  // 20
    {"ASSIETTE", "xxxxxxxxxx/x.A......x/x.Ex.....x/x.S......x/xx...S..xx/x.T......x/x..x..T..x/x.E......x/xxI.....xx/xxxxxxxxxx", "", 1.0f},  // 21
    {"BÉARCAMP", "xxxxxxxxxx/xxxC..Axxx/xxB....Éxx/x........x/x........x/x].......x/x........x/xxA..[.Rxx/xxxM..Pxxx/xxxxxxxxxx", "", 1.15f},  // 22
    {"ASSIETTE", "xxxxxxxxxx/x..xx..E.x/xTxx.....x/x.....E..x/xx.T.x...x/xxxSx....x/x..I.x...x/xx.S....xx/xx.A....xx/xxxxxxxxxx", "", 1.0f},  // 23
    {"BRACELET", "xxxxxxxxxx/xBx......x/x......Rxx/x...E....x/x.....A..x/x....C...x/x....L...x/xx......Ex/x......xTx/xxxxxxxxxx", "", 1.0f},  // 24
    {"DOIGT", "xxxxxxx/xxxxD.x/xx.T..x/xxG...x/x.O.x.x/x.I...x/xxxxxxx", "", 1.0f},  // 25
    {"AVION", "xxxxxxx/xxxxV.x/xx.N..x/xxA...x/x.O.x.x/x.I...x/xxxxxxx", "", 1.0f},  // 26
};

// Entry i here is level 27 + i. Level 30 shows how a board reads: its E stands in the fourth row
// from the top, below the gap between F and U, and the one move of its par solution, 1,2U, slides
// it up into that gap to spell FEU. Rows and columns in those solutions count from 0 at the bottom
// left, the ring of walls included, so changing a board here also calls for a new par entry. Level
// 27 is one with an extra character: nine in its top row, though the board has eight rows.
constexpr CatalogueEntry kStage2[kLevelsPerStage] = {
    {"TRISTE", "xxxxxxxxx/x..I.x.x/x.T..R.x/x.E....x/x..S.x.x/x..Tx..x/x...x..x/xxxxxxxx", "", 1.0f},  // 27
    {"OUBLIEZ", "xxxxxxxxx/xZ.x....x/x...O...x/x.x...xEx/xxxBx..xx/xxxxxL.xx/x..I....x/x....U..x/xxxxxxxxx", "", 1.0f},  // 28
    {"FLAMME", "xxxxxxxx/xF.x...x/x.A....x/x..E...x/xM..L..x/x..x..Mx/x...x.xx/xxxxxxxx", "", 1.0f},  // 29
    {"FEU", "xxxxx/xF.Ux/x...x/x.Exx/xxxxx", "", 1.0f},  // 30
    {"TRAVAIL", "xxxxxxxxx/x.......x/x..L----x/x.Ix.A..x/xV......x/x.xR.-..x/xx.T.A.xx/x.......x/xxxxxxxxx", "", 1.0f},  // 31
    {"ARAIGNÉE", "xxxxxxxxxx/x..x.Axxxx/xx.xx..E.x/x..É...x.x/x.x.x..xRx/x.x..A...x/x.......Ix/xxx.N..x.x/xx.G..xx.x/xxxxxxxxxx", "", 1.2f},  // 32
    {"BERCEAU", "xxxxxxxxx/x....U..x/x..xxxB.x/x...Ex..x/x.Axx...x/x..xxxxRx/x.E.C...x/x..xxxx.x/xxxxxxxxx", "", 1.0f},  // 33
    {"BEAUTÉ", "xxxxxxxx/x......x/x.xE..xx/x....TUx/xA..B..x/xxÉ..x.x/x......x/xxxxxxxx", "", 1.0f},  // 34
    {"LOGER", "xxxxxxx/xL...Gx/x.O.x.x/xE....x/xxx.xxx/x..xR.x/xxxxxxx", "", 1.0f},  // 35
    {"SOURIS", "xxxxxxxx/xx..xSxx/x.I..U.x/x.O....x/xRx..xxx/xx..Sxxx/xx...xxx/xxxxxxxx", "", 1.0f},  // 36
    {"TABLE", "xxxxxxx/x...T.x/xx.Lx.x/x...E.x/xx.Ax.x/x...B.x/xxxxxxx", "", 1.0f},  // 37
    {"TEMPLE", "xxxxxxxx/x.-..P.x/x......x/x.Ex...x/x..x.M.x/xx.LxExx/xx.xT.xx/xxxxxxxx", "", 1.0f},  // 38
    {"FAIM", "xxxxxx/xF...x/x.M..x/x..A.x/x.I..x/xxxxxx", "", 1.0f},  // 39
    {"REGARDEZ", "xxxxxxxxxx/x.Ex.....x/x.x.....Rx/x..A..xx.x/xx..G.xx.x/xR.......x/x..xD...xx/xE.xx..x.x/x.......Zx/xxxxxxxxxx", "", 1.0f},  // 40
    {"TOUT", "xxxxxx/x.T..x/x...Ux/xO...x/x..Txx/xxxxxx", "", 1.0f},  // 41
    {"SOL", "xxxxx/xx.Sx/x.L.x/x..Ox/xxxxx", "", 1.0f},  // 42
    {"LENTILLE", "xxxxxxxxxx/xxL.....xx/xE.......x/x.......Tx/xx.N....xx/xxI.....xx/xxL.....xx/xx....E.xx/xxL.....xx/xxxxxxxxxx", "", 1.0f},  // 43
    {"CAMÉRA", "xxxxxxxx/xC.....x/x..A...x/xM.....x/x..R...x/x...x.Ax/x...x.Éx/xxxxxxxxx", "", 1.0f},  // 44
    {"AIGUILLE", "xxxxxxxxxx/x..A.-x..x/x.x..E...x/xI.......x/x......L.x/x...Ux...x/x....I...x/x...xG...x/x...Lx...x/xxxxxxxxxx", "", 1.0f},  // 45
    {"PAILLE", "xxxxxxxx/x..P...x/x....E.x/xA.....x/x..L...x/x...I..x/x...L..x/xxxxxxxx", "", 1.0f},  // 46
    {"RADIO", "xxxxxxx/xI..-.x/x..A..x/x.R...x/x-.D..x/x-.O..x/xxxxxxx", "", 1.0f},  // 47
    {"MONTAGNE", "xxxxxxxxxx/xM.x....Ex/x.....O..x/xx.....Nxx/x.N......x/x...x...Gx/x...T....x/x...x...Ax/x...x....x/xxxxxxxxxx", "", 1.0f},  // 48
    {"MER", "xxxxx/xM..x/x..Rx/xE..x/xxxxx", "", 1.0f},  // 49
    {"LAC", "xxxxx/xC..x/xL..x/x--Ax/xxxxx", "", 1.0f},  // 50
    {"SABLE", "xxxxxxx/xx...Sx/x.E...x/xx.A.xx/x..B..x/x.L...x/xxxxxxx", "", 1.0f},  // 51
    {"PLAGE", "xxxxxxx/xxA...x/x.x..Px/x.Lx..x/x...E.x/xG....x/xxxxxxx", "", 1.0f},  // 52
};

constexpr CatalogueEntry kStage3[kLevelsPerStage] = {
    {"STUPIDE", "xxxxxxxxx/xxx.T...x/x.S.....x/x.U..x.xx/x...xxP.x/x.I.x...x/x..x.E.xx/xD....xxx/xxxxxxxxx", "", 1.12f},  // 53
    {"CHAPEAU", "xxxxxxxxxx/x...Cxx.x/x.A.xxx-x/x.H.....x/x.P.....x/x..x..U.x/x.Ex....x/x.x...A.x/xxxxxxxxx", "", 1.0f},  // 54
    {"PYJAMA", "xxxxxxxx/x[..J.]x/xM.xxx.x/x.xxx.Ax/xPxA...x/x...Y..x/x......x/xxxxxxxx", "", 1.0f},  // 55
    {"STICKMAN", "xxxxxxxxxx/xx..K....x/x.N.xxx..x/x...x.x..x/x.M.....Ix/x.CxxxxxTx/x..x...x.x/x.x..S..xx/x...xxx.Ax/xxxxxxxxxx", "", 1.0f},  // 56
    {"POMPIER", "xxxxxxxxx/x.P.x.x.x/x...x.M.x/xx.O.-.xx/x....I..x/xx...P.xx/x..Rxxx.x/x.E.x.x.x/xxxxxxxxx", "", 1.0f},  // 57
    {"INCOLORE", "xxxxxxxxxx/x...I....x/xx.C.x...x/xNx..x...x/x.xx.O.x.x/x.O.--...x/x.x..L...x/x.R......x/xE...x...x/xxxxxxxxxx", "", 1.0f},  // 58
    {"CRAYON", "xxxxxxxx/x.x..C.x/xA.xx.xx/x.R....x/x.N.xx.x/x.x.xx.x/xY.O[.]x/xxxxxxxx", "", 1.0f},  // 59
    {"CAISSES", "xxxxxxxxx/x.......x/x-C[A--.x/x-xI-Sx.x/x-x-E-.xx/x---]S-.x/xSx--.xxx/xxx--.xxx/xxxxxxxxx", "", 1.0f},  // 60
    {"LOGIQUE", "xxxxxxxxx/xx..x.Oxx/x..L..x.x/x...[x..x/x.......x/x..xI.G.x/x.xE.U..x/xx.]x.Qxx/xxxxxxxxx", "", 1.0f},  // 61
    {"DESTIN", "xxxxxxxxx/x..x.x.x/x.x...xx/x.E.I.Tx/x-.N..-x/x....S.x/x.x.Dx.x/xxxxxxxxx", "", 1.0f},  // 62
    {"GRIS", "xxxxxx/x.G..x/x.Rx.x/x.I..x/xxS.xx/xxxxxx", "", 1.0f},  // 63
    {"BÉARCAMP", "xxxxxxxxxx/xxxC..Axxx/xxB....Éxx/x........x/x........x/x].......x/x........x/xxA..[.Rxx/xxxM..Pxxx/xxxxxxxxxx", "", 1.15f},  // 64
    {"LIBERTÉ", "xxxxxxxxx/x..xx..Rx/xLxx....x/x.....I.x/xx...x..x/xxxBx.E.x/x..T.x..x/xx.É...xx/xxxxxxxxx", "", 1.0f},  // 65
    {"POSSIBLE", "xxxxxxxxxx/xPx...O..x/x......Lxx/x...B....x/x.....S..x/x........x/x........x/xx......Ix/x...S..xEx/xxxxxxxxxx", "", 1.0f},  // 66
    {"AMITIÉ", "xxxxxxxx/xxxxA..x/xx.I..Éx/xxM...xx/x.T.x..x/x.I....x/x......x/xxxxxxxx", "", 1.0f},  // 67
    {"AMITIÉ", "xxxxxxxx/xxxxA..x/xx.I..Éx/xxM...xx/x.T.x..x/x.I....x/x......x/xxxxxxxx", "", 1.0f},  // 68
    {"CALCUL", "xxxxxxxx/x....U.x/x..xxxCx/x...Lx.x/x.Axx..x/x..xxxLx/x...C..x/xxxxxxxx", "", 1.0f},  // 69
    {"SABLE", "xxxxxxx/x..S..x/x.xE..x/x....Lx/x...B.x/xxA.x.x/xxxxxxx", "", 1.0f},  // 70
    {"OISEAU", "xxxxxxxx/xO....Ux/x.I..x.x/xA.....x/xxx..xxx/x..xS..x/x..xE..x/xxxxxxxx", "", 1.0f},  // 71
    {"CHAMEAU", "xxxxxxxxx/xx..xCx.x/x....U..x/x.H.....x/xAx...xxx/xx...Axxx/xMx...xxx/xEx...xxx/xxxxxxxxx", "", 1.0f},  // 72
    {"MIROIR", "xxxxxxxx/x...M..x/xx.Rx..x/x...I..x/xx.Ix..x/x...O..x/x...R..x/xxxxxxxx", "", 1.0f},  // 73
    {"COUTEAU", "xxxxxxxxx/x.-..Ux.x/x..E..x.x/x.Ax....x/x..xT...x/xx.O.xxxx/xx.U..xxxx/x..C....x/xxxxxxxxx", "", 1.0f},  // 74
    {"JOYEUX", "xxxxxxxx/xJ.....x/x.X....x/x....O.x/x.U....x/x...Y..x/x...E..x/xxxxxxxx", "", 1.0f},  // 75
    {"CHOQUÉ", "xxxxxxxx/x.Cx...x/x.x...Éx/x..H..xx/xx..U..x/xO.....x/x..xQ.xx/xxxxxxxx", "", 1.0f},  // 76
    {"BALLON", "xxxxxxxx/x.B....x/x.....Nx/xA.....x/x....Oxx/x....Lxx/x....Lxx/xxxxxxxx", "", 1.0f},  // 77
    {"RUBAN", "xxxxxxx/xx.Rx.x/x.N..xx/x...U.x/xx..Axx/xx..Bxx/xxxxxxx", "", 1.0f},  // 78
};

// Entry i here is level 79 + i, ending at 104. Some boards return from the first stage, either
// unchanged, as level 89 repeats 11 and level 94 repeats 16, or with small differences: level 90
// is level 12 with more walls in the row above the bottom one. An edit to one of such a pair does
// not reach the other, and each has its own par entry to keep in step.
constexpr CatalogueEntry kStage4[kLevelsPerStage] = {
    {"PLAN", "xxxxxx/xN.Axx/x...Lx/x.Pxxx/xx.xxx/xxxxxx", "", 1.0f},  // 79
    {"CARTE", "xxxxxxx/xA...Cx/x..T.-x/x[x.x]x/x..Rxxx/xxxE..x/xxxxxxx", "", 1.0f},  // 80
    {"TERRE", "xxxxxxx/xE.x..x/x.Rx..x/x..R..x/x...T.x/x..x.Ex/xxxxxxx", "", 1.0f},  // 81
    {"SUITE", "xxxxxxx/xS.Ex.x/x....Ux/x..Ixxx/x.Txxxx/x..xxxx/xxxxxxx", "", 1.0f},  // 82
    {"PORTE", "xxxxxxx/x..xO.x/x.Px..x/xR....x/x.xT.-x/xx.E.xx/xxxxxxx", "", 1.0f},  // 83
    {"COMÈTE", "xxxxxxxxx/x..C.-x.x/x.x..M..x/x.......x/x..O..E.x/x....x..x/x....T..x/x...È...x/xxxxxxxxx", "", 1.0f},  // 84
    {"VERRE", "xxxxxxx/xxR.x.x/xE....x/x...R.x/xx.Vx.x/xx.Ex.x/xxxxxxx", "", 1.0f},  // 85
    {"ESPACER", "xxxxxxxxx/xSP..E..x/x..C....x/xA......x/x..R....x/x...x.E.x/x...x.x.x/x...x...x/xxxxxxxxx", "", 1.0f},  // 86
    // Designed as ten rows of nine characters; each row is widened by one wall column
    // on the right so that the board is square with its ring of walls intact.
    {"TERMINAL", "xxxxxxxxxx/x..x.-x.xx/x.x..A..xx/xM......xx/x..N..L.xx/x...Ix..xx/x.xx.T..xx/x....Exxxx/x....R..xx/xxxxxxxxxx", "", 1.0f},  // 87
    {"CRAYON", "xxxxxxxx/x..Yxxxx/x...xxOx/xNxxxxxx/x...Rxxx/x..x.A.x/x...C..x/xxxxxxxx", "", 1.0f},  // 88
    {"BOOM", "xxxxxx/xOM.-x/x....x/x....x/x-.BOx/xxxxxx", "", 1.0f},  // 89
    {"PLUTON", "xxxxxxxx/xP.x..Lx/x......x/xx..ONxx/x......x/xT..x.Ux/xx..x.xx/xxxxxxxx", "", 1.0f},  // 90
    {"ÉCLIPSE", "xxxxxxxxx/x..x....x/x.Cx.L.Px/xE......x/x.xI.-..x/xxx.S.É.x/x.x..-..x/x.xx.-..x/xxxxxxxxx", "", 1.0f},  // 91
    {"CHAPEAU", "xxxxxxxxx/x..U....x/x....Cxxx/x..A.xxxx/x..H....x/x....P..x/x.A..xxxx/x.xxxE..x/xxxxxxxxx", "", 1.0f},  // 92
    {"GALLON", "xxxxxxxxxx/xx...L..xx/x.G......x/xx.N....xx/x...A....x/x.O......x/xx.....Oxx/x....L...x/xx......xx/xxxxxxxxxx", "", 1.0f},  // 93
    {"ARBRE", "xxxxxxx/xxA...x/x.x..Rx/x.Rx..x/xB..E.x/x.....x/xxxxxxx", "", 1.0f},  // 94
    {"CIEL", "xxxxxx/x.C..x/xL.xxx/x.E..x/xxI..x/xxxxxx", "", 1.0f},  // 95
    {"HERBE", "xxxxxxx/x...E.x/x-E[R-x/x-xH-.x/x-x-Bxx/x---].x/xxxxxxx", "", 1.0f},  // 96
    {"RACINE", "xxxxxxxx/xx..x.Rx/x..C..xx/xA..[x.x/x..I...x/x..xE..x/x.x..N.x/xxxxxxxx", "", 1.0f},  // 97
    {"NUIT", "xxxxxx/x.Nx.x/x.IT.x/x...Ux/x-..-x/xxxxxx", "", 1.0f},  // 98
    {"MATIN", "xxxxxxx/x.M...x/x.Tx..x/x.I...x/xxN..xx/xxA..xx/xxxxxxx", "", 1.0f},  // 99
    {"SAC", "xxxxx/xxxCx/xxSAx/x...x/xxxxx", "", 1.15f},  // 100
    {"SANDALE", "xxxxxxxxx/x..xx..Sx/xExx....x/x.....A.x/xx...ND.x/xxx.x.A.x/x..L.x..x/xx.....xx/xxxxxxxxx", "", 1.0f},  // 101
    {"STYLO", "xxxxxxx/xx..Lxx/x.Y...x/x..T..x/x.O.S.x/x.....x/xxxxxxx", "", 1.0f},  // 102
    {"ROSE", "xxxxxx/xxxxOx/x..R.x/xxE.xx/x.S.xx/xxxxxx", "", 1.0f},  // 103
    {"SAVON", "xxxxxxx/xxxxO-x/x..A..x/xxN--xx/x--S-xx/x-V--xx/xxxxxxx", "", 1.0f},  // 104
};
// clang-format on

constexpr std::array<std::span<const CatalogueEntry>, kStageCount> kStages{kStage1, kStage2,
                                                                           kStage3, kStage4};

// Leaving out an entry in the middle moves the later ones forward, so the empty one always ends up
// at the back of the array. The message can therefore name the stage but not the level that was
// dropped. One entry too many needs no check, because the array bound already rejects it.
static_assert(EveryEntryFilled(kStage1), "a level of stage 1 is missing");
static_assert(EveryEntryFilled(kStage2), "a level of stage 2 is missing");
static_assert(EveryEntryFilled(kStage3), "a level of stage 3 is missing");
// A further stage needs its own assertion here, a larger kStageCount and an element in kStages.
// With only the count raised, the new element of kStages would be an empty span, and AddStage
// would add nothing for it without any error.
static_assert(EveryEntryFilled(kStage4), "a level of stage 4 is missing");

}  // namespace

std::span<const CatalogueEntry> CatalogueStage(int stageIndex) {
  // The range is checked while the index is still signed; cast first, -1 would turn into a huge
  // position. The empty result lets a caller's loop simply run zero times.
  if (stageIndex < 0 || stageIndex >= kStageCount) return {};
  return kStages[static_cast<std::size_t>(stageIndex)];
}

// Subtracting 1 before dividing keeps the last level of a stage in that stage: 26 gives stage 0,
// entry 25, and 27 gives stage 1, entry 0. A number outside 1 to 104 has no entry to refer to: 105
// would select stage index 4, whose span is empty, and indexing a span does not check its bounds.
const CatalogueEntry& CatalogueLevel(int levelNum) {
  return CatalogueStage(
      (levelNum - 1) / kLevelsPerStage)[static_cast<std::size_t>((levelNum - 1) % kLevelsPerStage)];
}

// Returns one row more than there are slashes, so an empty board gives a single empty row and a
// trailing slash adds an empty last one. Rows are copied into their own strings and measured in
// bytes: in UTF-8 an accented letter such as É takes two, so a row's size can exceed its number of
// columns. Splitting at the slash byte cannot cut such a letter.
std::vector<std::string> SplitBoardRows(std::string_view board) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = board.find('/', start);
    // For the last row slash is npos, and npos - start is at least as long as what remains; substr
    // shortens it to the end of the board. The row is stored before the test below, or the last
    // one would be lost.
    rows.emplace_back(board.substr(start, slash - start));
    if (slash == std::string_view::npos) return rows;
    // In level 30's board the slashes are at 5, 11, 17 and 23, so rows start at 0, 6, 12, 18 and
    // 24.
    start = slash + 1;
  }
}

}  // namespace glisse
