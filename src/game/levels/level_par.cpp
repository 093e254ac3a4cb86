#include "game/levels/level_par.h"

#include <array>

#include "game/levels/catalogue.h"

namespace glisse {
namespace {

constexpr LevelPar Proved(int moves) {
  return {moves, ParProof::kProved};
}
constexpr LevelPar BestKnown(int moves) {
  return {moves, ParProof::kBestKnown};
}

// One entry per level in catalogue order; std::nullopt where no sequence of slides wins.
// `glisse levels` fails when an entry disagrees with the solver, and
// `glisse levels --par-table` prints this table afresh from the solver's answers.
// clang-format off
constexpr std::array<std::optional<LevelPar>, kLevelsPerStage * kStageCount> kPar = {{
    Proved(3),  // 1 UNE
    Proved(6),  // 2 MARS
    Proved(12),  // 3 SOLEIL
    Proved(10),  // 4 ANNEAU
    Proved(10),  // 5 VÉNUS
    Proved(10),  // 6 NUAGE
    Proved(9),  // 7 LUNE
    Proved(13),  // 8 ESPACER
    Proved(6),  // 9 OVNI
    Proved(8),  // 10 FUSÉE
    Proved(7),  // 11 BOOM
    Proved(15),  // 12 PLUTON
    Proved(14),  // 13 ÉCLIPSE
    Proved(6),  // 14 RUSÉE
    Proved(10),  // 15 TABLE
    Proved(8),  // 16 ARBRE
    Proved(17),  // 17 REGARDEZ
    Proved(9),  // 18 CHAT
    Proved(21),  // 19 PAPIER
    Proved(6),  // 20 RIDE
    Proved(17),  // 21 ASSIETTE
    Proved(19),  // 22 BÉARCAMP
    Proved(18),  // 23 ASSIETTE
    Proved(19),  // 24 BRACELET
    Proved(9),  // 25 DOIGT
    Proved(10),  // 26 AVION
    Proved(8),  // 27 TRISTE
    Proved(22),  // 28 OUBLIEZ
    Proved(12),  // 29 FLAMME
    Proved(1),  // 30 FEU
    Proved(16),  // 31 TRAVAIL
    Proved(20),  // 32 ARAIGNÉE
    Proved(17),  // 33 BERCEAU
    Proved(13),  // 34 BEAUTÉ
    std::nullopt,  // 35 LOGER
    Proved(15),  // 36 SOURIS
    Proved(10),  // 37 TABLE
    Proved(10),  // 38 TEMPLE
    Proved(6),  // 39 FAIM
    Proved(21),  // 40 REGARDEZ
    Proved(3),  // 41 TOUT
    Proved(3),  // 42 SOL
    Proved(14),  // 43 LENTILLE
    Proved(10),  // 44 CAMÉRA
    Proved(16),  // 45 AIGUILLE
    Proved(9),  // 46 PAILLE
    Proved(9),  // 47 RADIO
    Proved(22),  // 48 MONTAGNE
    Proved(3),  // 49 MER
    Proved(5),  // 50 LAC
    Proved(10),  // 51 SABLE
    Proved(11),  // 52 PLAGE
    Proved(21),  // 53 STUPIDE
    Proved(13),  // 54 CHAPEAU
    Proved(10),  // 55 PYJAMA
    BestKnown(42),  // 56 STICKMAN
    Proved(15),  // 57 POMPIER
    Proved(18),  // 58 INCOLORE
    Proved(13),  // 59 CRAYON
    Proved(19),  // 60 CAISSES
    Proved(24),  // 61 LOGIQUE
    Proved(12),  // 62 DESTIN
    Proved(0),  // 63 GRIS
    Proved(19),  // 64 BÉARCAMP
    Proved(17),  // 65 LIBERTÉ
    BestKnown(26),  // 66 POSSIBLE
    Proved(14),  // 67 AMITIÉ
    Proved(14),  // 68 AMITIÉ
    Proved(13),  // 69 CALCUL
    Proved(10),  // 70 SABLE
    Proved(8),  // 71 OISEAU
    std::nullopt,  // 72 CHAMEAU
    Proved(12),  // 73 MIROIR
    Proved(16),  // 74 COUTEAU
    Proved(10),  // 75 JOYEUX
    Proved(16),  // 76 CHOQUÉ
    Proved(11),  // 77 BALLON
    Proved(9),  // 78 RUBAN
    Proved(7),  // 79 PLAN
    Proved(10),  // 80 CARTE
    Proved(7),  // 81 TERRE
    Proved(6),  // 82 SUITE
    Proved(8),  // 83 PORTE
    Proved(8),  // 84 COMÈTE
    Proved(11),  // 85 VERRE
    Proved(13),  // 86 ESPACER
    Proved(17),  // 87 TERMINAL
    std::nullopt,  // 88 CRAYON
    Proved(7),  // 89 BOOM
    Proved(15),  // 90 PLUTON
    Proved(14),  // 91 ÉCLIPSE
    std::nullopt,  // 92 CHAPEAU
    Proved(9),  // 93 GALLON
    Proved(8),  // 94 ARBRE
    Proved(7),  // 95 CIEL
    Proved(7),  // 96 HERBE
    Proved(19),  // 97 RACINE
    Proved(7),  // 98 NUIT
    Proved(10),  // 99 MATIN
    Proved(2),  // 100 SAC
    Proved(16),  // 101 SANDALE
    Proved(10),  // 102 STYLO
    Proved(8),  // 103 ROSE
    Proved(15),  // 104 SAVON
}};
// clang-format on

}  // namespace

std::optional<LevelPar> ParOf(int levelNum) {
  if (levelNum < 1 || levelNum > static_cast<int>(kPar.size())) return std::nullopt;
  return kPar[static_cast<std::size_t>(levelNum - 1)];
}

}  // namespace glisse
