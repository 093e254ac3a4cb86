#include "game/levels/level_par.h"

#include <array>

#include "game/levels/catalogue.h"

namespace glisse {
namespace {

struct ParEntry {
  LevelPar par;
  std::string_view solution;
};

constexpr ParEntry Proved(int moves, std::string_view solution) {
  return {{moves, ParProof::kProved}, solution};
}
// `glisse levels --par-table` writes this for a level no search has decided yet; every level
// is decided today.
[[maybe_unused]] constexpr ParEntry BestKnown(int moves, std::string_view solution) {
  return {{moves, ParProof::kBestKnown}, solution};
}

// One entry per level in catalogue order, the par and a solution of that many moves;
// std::nullopt where no sequence of slides wins. `glisse levels` fails when an entry
// disagrees with the solver or its solution does not win, and
// `glisse levels --par-table` prints this table afresh from the solver's answers, keeping an
// entry that a search out of budget did not beat. Level 56 is proved by a larger search than
// the checker's: `glisse solve --level 56 --max-states 300000000 --max-seconds 0
// --max-megabytes 12000` (about 180 million positions and 6 GB).
// clang-format off
constexpr std::array<std::optional<ParEntry>, kLevelsPerStage * kStageCount> kPar = {{
    Proved(3, "2,3L 4,1D 1,2L"),  // 1 UNE
    Proved(6, "3,2U 4,2R 1,4U 4,1D 1,1R 2,3R"),  // 2 MARS
    Proved(12, "3,2U 4,6D 3,4U 5,4R 5,6D 4,2R 4,6D 6,4R 5,2R 5,6D 6,6D 6,2R"),  // 3 SOLEIL
    Proved(10, "6,4L 6,1D 4,3L 4,1D 3,4L 6,5L 6,1D 5,4L 2,4U 6,4L"),  // 4 ANNEAU
    Proved(10, "1,3R 1,5U 4,3L 4,1D 3,2D 1,2R 1,5U 2,3R 3,4R 1,1R"),  // 5 VÉNUS
    Proved(10, "4,1R 5,2R 3,5L 3,1D 1,3L 2,5D 5,4D 1,4L 1,5L 4,5D"),  // 6 NUAGE
    Proved(9, "4,2R 4,3D 3,1D 2,1R 2,3U 1,3U 2,4L 2,2D 1,2R"),  // 7 LUNE
    Proved(13, "4,3R 4,7U 7,5R 3,6U 6,3R 5,1U 6,1R 6,5U 6,4U 7,2R 7,1R 6,6L 6,1U"),  // 8 ESPACER
    Proved(6, "2,4L 4,2D 3,4U 1,4U 2,1R 1,2R"),  // 9 OVNI
    Proved(8, "3,1R 3,5D 2,4R 4,5D 1,4U 5,4R 5,5D 5,3R"),  // 10 FUSÉE
    Proved(7, "1,4U 1,3R 4,4L 4,3D 4,1D 2,1R 4,2R"),  // 11 BOOM
    Proved(15, "2,1R 6,1D 6,6D 5,6L 2,3U 5,3R 2,6L 4,5U 2,5U 5,5L 5,6L 4,4R 4,5U 6,5R 6,6D"),  // 12 PLUTON
    Proved(14, "3,6U 5,1R 5,7D 3,4R 3,7D 6,7D 6,2D 5,2R 6,5D 4,5D 7,6R 4,3R 5,7U 5,5R"),  // 13 ÉCLIPSE
    Proved(6, "2,3L 5,1D 4,4L 1,3L 3,3U 5,3L"),  // 14 RUSÉE
    Proved(10, "3,3R 2,4R 2,5D 1,2R 5,3D 1,3L 4,2D 1,2R 3,4L 3,2D"),  // 15 TABLE
    Proved(8, "5,2R 3,2D 1,2R 2,4D 2,1R 2,5U 1,5U 1,4R"),  // 16 ARBRE
    Proved(17, "2,2D 1,2R 4,2R 6,2D 7,1R 1,2R 8,5D 5,5L 5,2D 3,3D 1,3R 1,2R 7,2D 1,2R 4,3D 1,1R 3,1D"),  // 17 REGARDEZ
    Proved(9, "1,1R 2,3D 1,3L 3,3D 2,4L 3,4U 4,1R 1,4U 3,4L"),  // 18 CHAT
    Proved(21, "4,3R 5,3D 6,6L 6,5D 3,3R 1,5U 3,5L 5,5L 3,6L 5,1D 4,1R 4,3D 3,3R 3,2R 2,4U 4,4L 4,3D 3,3L 4,2U 6,2R 6,3D"),  // 19 PAPIER
    Proved(6, "3,2R 2,2U 3,4D 1,3L 1,2U 1,4L"),  // 20 RIDE
    Proved(17, "8,2L 7,2U 3,6D 1,2R 2,2D 8,2R 5,5U 4,2U 5,2R 5,7U 6,2U 8,5L 1,5U 1,2R 8,5L 1,5U 1,6U"),  // 21 ASSIETTE
    Proved(19, "1,3U 7,3R 2,7L 7,6D 8,6D 8,3R 2,2R 2,5U 8,6D 4,1R 4,5U 8,5R 7,5R 7,2R 7,6D 8,6D 7,7L 7,5U 8,5R"),  // 22 BÉARCAMP
    Proved(18, "7,1D 6,6R 6,1R 5,3U 4,3U 8,7L 5,3R 6,3R 3,3U 8,5D 6,3R 2,3U 1,3U 5,3L 5,2U 6,2L 5,4L 5,2U"),  // 23 ASSIETTE
    Proved(19, "4,5R 2,8U 3,8L 1,8U 7,7L 6,4L 6,1D 3,6R 3,5R 3,1R 4,8L 4,1D 3,1R 5,6L 5,1D 3,1R 7,1D 3,1R 8,1D"),  // 24 BRACELET
    Proved(9, "4,3D 1,3R 3,2R 2,2U 1,2U 4,2R 3,5D 3,2R 5,4R"),  // 25 DOIGT
    Proved(10, "5,4R 3,2R 2,2U 1,2U 3,5D 5,5D 4,3R 4,5U 3,2R 4,2R"),  // 26 AVION
    Proved(8, "6,3D 5,5L 5,2U 6,2R 4,2U 6,4L 6,2D 1,2R"),  // 27 TRISTE
    Proved(22, "5,7U 2,3R 1,5U 2,7L 2,6U 3,5U 7,1R 6,4L 7,2D 6,2R 2,5U 6,5L 4,6L 4,5U 7,7L 7,6D 7,5L 7,4D 5,4L 5,3U 6,3R 4,3U"),  // 28 OUBLIEZ
    Proved(12, "4,3D 3,3L 5,2D 3,2D 1,2L 3,1D 3,4L 3,1U 4,2R 2,6U 4,6L 3,6L"),  // 29 FLAMME
    Proved(1, "1,2U"),  // 30 FEU
    Proved(16, "2,3R 2,4D 3,3R 3,4D 6,4D 3,4L 5,2D 6,3R 6,4U 3,5U 4,2R 4,4U 4,1R 5,5L 2,5U 3,5L"),  // 31 TRAVAIL
    Proved(20, "2,4U 5,8D 4,5D 4,8L 3,8U 6,3R 4,5D 8,5D 7,7L 7,5U 7,8L 7,5D 1,3U 6,3R 6,5D 4,4L 4,3U 6,3R 6,6U 7,6L"),  // 32 ARAIGNÉE
    Proved(17, "2,2U 7,5L 7,1D 5,4L 2,4L 6,6U 7,6L 5,1U 2,1U 3,7U 7,7L 7,2D 4,2L 4,1D 3,2L 5,1D 5,2L"),  // 33 BERCEAU
    Proved(13, "3,1R 5,3D 2,2R 3,4U 6,4L 2,4U 6,4R 4,5U 4,6L 4,4U 4,3U 6,3L 3,3U"),  // 34 BEAUTÉ
    std::nullopt,  // 35 LOGER
    Proved(15, "5,2L 5,5L 6,5D 4,5L 5,2U 2,4U 5,4R 5,1R 3,1U 5,1R 4,2U 6,2R 6,3D 4,3L 4,1U"),  // 36 SOURIS
    Proved(10, "5,4L 4,3U 3,4R 3,5U 5,3R 2,3L 2,2D 1,4L 1,2U 1,3U"),  // 37 TABLE
    Proved(10, "6,2D 5,2R 1,4R 6,5D 2,3L 4,2U 2,2U 5,2R 5,6U 6,2R"),  // 38 TEMPLE
    Proved(6, "3,2U 1,2U 4,1D 4,2L 3,2L 2,3L"),  // 39 FAIM
    Proved(21, "3,4U 2,1D 7,8D 4,8L 4,5U 5,4R 8,2L 8,1D 6,1R 1,1R 4,4L 4,1D 4,2D 1,2R 5,5D 6,2D 6,3R 1,5L 6,5D 1,5L 8,5D"),  // 40 REGARDEZ
    Proved(3, "3,4L 4,2L 1,3L"),  // 41 TOUT
    Proved(3, "1,3U 2,2D 1,2R"),  // 42 SOL
    Proved(14, "4,2U 6,8U 7,8L 7,2D 7,1R 1,2U 2,6L 2,3U 5,3L 7,3D 5,2U 4,3D 1,3L 5,3L"),  // 43 LENTILLE
    Proved(10, "5,3R 2,6U 1,6U 5,6L 4,6L 3,3L 4,2D 1,2L 3,1D 3,6L"),  // 44 CAMÉRA
    Proved(16, "8,3D 1,3L 7,5L 7,3U 8,3L 1,4L 1,2U 6,1D 5,7L 5,1U 6,2L 3,5L 3,1U 4,4L 2,5U 3,5L"),  // 45 AIGUILLE
    Proved(9, "6,3L 1,4L 2,4L 5,5D 4,1U 2,1U 3,3L 1,1U 1,5L"),  // 46 PAILLE
    Proved(9, "1,1R 2,1D 5,1D 2,3U 2,1R 3,2D 2,5L 2,2U 5,2R"),  // 47 RADIO
    Proved(22, "2,8U 6,7D 3,4R 3,7U 1,7U 3,8D 1,8L 8,7L 8,8L 8,4D 5,2R 8,1D 7,6L 5,3U 4,8L 4,5U 7,5R 1,5U 8,5L 5,4U 8,4R 8,8D"),  // 48 MONTAGNE
    Proved(3, "2,3D 1,1U 1,3L"),  // 49 MER
    Proved(5, "1,3U 2,1R 2,3D 3,3D 3,1R"),  // 50 LAC
    Proved(10, "1,2L 4,2D 1,2R 5,5L 1,1R 5,2D 1,2L 3,3L 3,2D 2,3D"),  // 51 SABLE
    Proved(11, "4,5U 5,2R 5,4D 3,2D 1,2R 1,5U 1,1R 2,4D 3,4R 1,5U 1,4R"),  // 52 PLAGE
    Proved(21, "1,1U 3,2U 7,4D 5,2R 5,3U 4,6U 6,2D 5,2R 2,5R 2,6U 7,6L 6,6R 6,1R 4,2U 6,2R 7,4D 7,3D 5,3L 5,4L 5,1U 5,2U"),  // 53 STUPIDE
    Proved(13, "7,4L 5,2L 3,6U 5,1U 5,6L 5,1D 4,2L 2,2L 2,1U 6,2D 2,2L 1,6U 5,6L"),  // 54 CHAPEAU
    Proved(10, "5,1R 3,1D 2,4L 6,4R 6,1D 4,6U 6,1D 5,2L 3,3R 3,6U"),  // 55 PYJAMA
    Proved(34, "5,8L 1,8L 8,4L 2,5U 1,7U 4,8U 2,7L 3,5D 2,3D 7,2R 2,5L 1,3L 5,3U 6,3L 7,3D 5,3R 1,1U 2,3D 5,2U 5,1R 7,2D 5,2R 8,8L 1,3L 8,2D 5,2R 4,2L 4,1U 5,1R 8,3D 1,1U 5,3L 6,1R 6,3D"),  // 56 STICKMAN
    Proved(15, "5,3L 5,5L 6,6L 6,5D 2,3L 2,1D 3,5L 3,2U 5,2U 4,5D 3,5L 1,2U 5,3D 5,5L 1,1R"),  // 57 POMPIER
    Proved(18, "3,5L 4,5D 4,4R 2,2D 6,1D 2,1R 1,2U 2,4U 2,2R 1,1R 7,3D 6,3R 2,5U 5,5L 4,2R 4,4D 3,3U 4,3R"),  // 58 INCOLORE
    Proved(13, "5,1D 3,2R 4,2U 6,5D 4,5L 4,1U 5,2L 2,1U 1,1U 1,3L 3,3D 1,1U 1,3L"),  // 59 CRAYON
    Proved(19, "2,4U 3,5L 1,4R 4,5D 3,6U 3,4D 3,3R 3,2R 3,1R 2,1U 6,5U 5,5D 4,4D 4,5L 3,1R 6,2U 7,2R 5,4R 5,3R"),  // 60 CAISSES
    Proved(24, "2,3D 5,4D 4,4R 2,5U 3,6D 2,6L 2,3D 3,4U 5,4L 5,1U 6,1R 6,3D 4,3L 7,6L 7,5D 6,5L 6,2U 7,2R 6,3D 4,3L 7,3D 1,6L 4,5R 1,5U"),  // 61 LOGIQUE
    Proved(12, "4,4R 3,6D 4,6D 1,4L 1,3U 3,3R 2,3L 4,2D 2,5L 2,6L 3,6D 4,5D"),  // 62 DESTIN
    Proved(0, ""),  // 63 GRIS
    Proved(19, "1,3U 7,3R 2,7L 7,6D 8,6D 8,3R 2,2R 2,5U 8,6D 4,1R 4,5U 8,5R 7,5R 7,2R 7,6D 8,6D 7,7L 7,5U 8,5R"),  // 64 BÉARCAMP
    Proved(17, "6,1D 5,1R 3,3U 5,3L 2,3U 1,3R 5,5U 7,5R 7,7D 2,7L 5,6U 5,3R 5,1R 3,6U 2,6U 5,7D 2,7L"),  // 65 LIBERTÉ
    Proved(23, "6,4D 1,4R 1,6U 4,6R 4,8U 8,6D 5,6L 8,1D 5,1R 2,4R 6,6L 6,8L 5,8U 6,8L 2,8U 6,8L 2,7U 6,7L 7,7D 2,7R 2,8U 6,8L 1,8U"),  // 66 POSSIBLE
    Proved(14, "5,6U 6,6L 6,4D 6,5D 1,5R 2,2D 1,2R 3,2D 1,2R 4,4L 4,3D 1,3L 5,3D 4,2D"),  // 67 AMITIÉ
    Proved(14, "5,6U 6,6L 6,4D 6,5D 1,5R 2,2D 1,2R 3,2D 1,2R 4,4L 4,3D 1,3L 5,3D 4,2D"),  // 68 AMITIÉ
    Proved(13, "6,5L 2,6D 5,6U 1,4L 6,1D 6,6L 2,1R 3,2L 3,1U 4,4L 1,1U 1,6L 2,2L"),  // 69 CALCUL
    Proved(10, "1,2R 2,4U 5,3L 3,5U 4,3R 1,3U 5,3L 5,4L 5,5L 4,5U"),  // 70 SABLE
    Proved(8, "5,2U 4,1U 2,4U 6,4L 5,1R 5,4U 6,4R 1,4U"),  // 71 OISEAU
    std::nullopt,  // 72 CHAMEAU
    Proved(12, "5,3D 3,3D 1,3L 1,4R 2,4R 6,4R 4,4R 2,6U 4,6U 1,1U 2,1R 4,3R"),  // 73 MIROIR
    Proved(16, "5,2U 6,3U 7,3R 7,2R 7,4D 7,5L 6,2R 7,3D 6,5L 1,3R 2,3D 3,3R 1,7L 3,4D 1,3U 3,3R"),  // 74 COUTEAU
    Proved(10, "4,5U 6,5L 2,4U 6,4L 1,4U 3,2R 3,6U 5,2R 6,6L 5,6U"),  // 75 JOYEUX
    Proved(16, "5,6U 6,6L 3,4U 6,2L 6,1D 4,3R 4,5D 4,1R 1,4U 4,5D 2,1R 2,4U 1,5L 2,5D 1,4U 1,5L"),  // 76 CHOQUÉ
    Proved(11, "6,2L 4,1U 5,6L 2,5L 3,5D 2,1U 1,5L 5,2D 1,1U 1,2L 2,5L"),  // 77 BALLON
    Proved(9, "2,4L 3,4D 1,4L 5,3D 4,2U 2,2U 1,2U 2,4L 1,3L"),  // 78 RUBAN
    Proved(7, "2,2D 4,1R 3,4L 4,3D 3,3L 3,1D 2,1R"),  // 79 PLAN
    Proved(10, "4,5L 4,3L 2,3U 5,1R 4,1R 4,3D 5,3D 5,5L 5,2D 4,2R"),  // 80 CARTE
    Proved(7, "2,4L 2,1D 4,2L 3,3R 1,5U 3,5L 2,5L"),  // 81 TERRE
    Proved(6, "5,3L 4,5L 2,2L 3,3L 5,2D 1,2L"),  // 82 SUITE
    Proved(8, "2,3R 4,2D 3,2R 3,1R 3,5U 5,4D 5,5L 1,3R"),  // 83 PORTE
    Proved(8, "2,5D 4,3D 6,5L 4,6D 7,3L 7,1D 1,3L 6,3D"),  // 84 COMÈTE
    Proved(11, "1,3L 5,2D 2,3U 1,2R 1,3U 4,1R 4,2D 3,4L 2,2R 3,2D 1,2R"),  // 85 VERRE
    Proved(13, "4,3R 4,7U 7,5R 3,6U 6,3R 5,1U 6,1R 6,5U 6,4U 7,2R 6,6L 7,1R 6,1U"),  // 86 ESPACER
    Proved(17, "1,5L 6,1D 5,3L 5,1D 5,6L 5,1U 7,5D 5,5L 5,1U 3,1U 4,4L 4,1U 2,1U 1,1U 2,5L 3,5D 1,5L"),  // 87 TERMINAL
    std::nullopt,  // 88 CRAYON
    Proved(7, "1,4U 1,3R 4,4L 4,3D 4,1D 2,1R 4,2R"),  // 89 BOOM
    Proved(15, "2,1R 6,1D 6,6D 5,6L 2,3U 5,3R 2,6L 4,5U 2,5U 5,5L 5,6L 4,4R 4,5U 6,5R 6,6D"),  // 90 PLUTON
    Proved(14, "3,6U 5,1R 5,7D 3,4R 3,7D 6,7D 6,2D 5,2R 6,5D 4,5D 7,6R 4,3R 5,7U 5,5R"),  // 91 ÉCLIPSE
    std::nullopt,  // 92 CHAPEAU
    Proved(9, "3,7U 8,7L 6,3R 6,7U 7,2U 5,4U 8,4L 8,5L 2,5U"),  // 93 GALLON
    Proved(8, "5,2R 3,2D 1,2R 2,4D 2,1R 2,5U 1,5U 1,4R"),  // 94 ARBRE
    Proved(7, "4,2L 3,1R 3,2U 4,2R 2,2U 4,2R 1,2U"),  // 95 CIEL
    Proved(7, "3,4R 4,4D 5,4D 4,5U 4,2R 3,3U 5,3R"),  // 96 HERBE
    Proved(19, "5,3D 4,3R 2,4U 4,4L 4,1D 3,3L 6,6L 1,1U 3,4R 1,5U 3,1R 6,5D 5,5L 5,1D 2,1R 2,2U 4,2U 6,2R 6,3D"),  // 97 RACINE
    Proved(7, "1,1U 3,3R 3,4U 3,2R 1,4L 4,2D 1,2R"),  // 98 NUIT
    Proved(10, "2,2R 2,4U 5,4R 3,2D 5,2L 4,2U 2,2R 2,4U 5,2R 1,2U"),  // 99 MATIN
    Proved(2, "2,2D 1,2R"),  // 100 SAC
    Proved(16, "6,1D 5,1R 5,5U 7,7L 2,3U 5,6U 5,3R 7,5D 4,5L 4,2U 5,5L 5,3D 1,3R 5,2R 5,7D 2,7L"),  // 101 SANDALE
    Proved(10, "2,2D 1,2R 3,3D 4,2U 5,2R 2,4L 2,1D 1,3L 5,4D 5,3D"),  // 102 STYLO
    Proved(8, "4,4D 2,2R 1,2R 3,3L 3,4L 2,3U 3,3R 1,3U"),  // 103 ROSE
    Proved(15, "4,3L 3,2U 4,2R 4,1R 2,2U 3,3L 1,2U 2,3U 2,2R 3,2D 4,2D 4,3L 4,4L 2,3U 5,4D"),  // 104 SAVON
}};
// clang-format on

const std::optional<ParEntry>& EntryOf(int levelNum) {
  static constexpr std::optional<ParEntry> kNone;
  if (levelNum < 1 || levelNum > static_cast<int>(kPar.size())) return kNone;
  return kPar[static_cast<std::size_t>(levelNum - 1)];
}

}  // namespace

std::optional<LevelPar> ParOf(int levelNum) {
  const std::optional<ParEntry>& entry = EntryOf(levelNum);
  if (!entry) return std::nullopt;
  return entry->par;
}

std::string_view ParSolutionOf(int levelNum) {
  const std::optional<ParEntry>& entry = EntryOf(levelNum);
  return entry ? entry->solution : std::string_view{};
}

}  // namespace glisse
