// A level's par in the tools' JSON: "par" (its fewest winning moves, null for a level no
// sliding wins) and "parProved" (whether the solver proved it).
#pragma once

#include "app/json_out.h"

namespace glisse {

void WriteParJson(JsonOut& json, int levelNum);

}  // namespace glisse
