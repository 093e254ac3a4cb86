/*
 * Writes two members into a JSON object the caller has already opened.
 */
#include "app/par_json.h"

#include <optional>

#include "game/levels/level_par.h"

namespace glisse {

void WriteParJson(JsonOut& json, int levelNum) {
  const std::optional<LevelPar> par = ParOf(levelNum);
  json.Key("par");
  if (par) {
    json.Integer(par->moves);
  } else {
    json.Null();
  }
  json.Key("parProved");
  // A missing par short-circuits to false, so the empty optional is not dereferenced.
  json.Bool(par && par->proof == ParProof::kProved);
}

}  // namespace glisse
