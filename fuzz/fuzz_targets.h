// The readers of outside text, each as a fuzz target: the save file, the stored reward
// moment, board text with its word, and the move list of `glisse play`; and the whole game
// played by the input as a script of player actions (monkey.h). A target reads one input and
// checks what holds for every input (nothing read past its end, what was read writes back as
// text that reads the same, the game keeps its rules); it returns false when a check fails.
//
// fuzz_main.cpp turns one target into a libFuzzer program (cmake -DGLISSE_FUZZ=ON with
// clang); the test suite replays every seed in fuzz/corpus/<name>/ through the same code.
#pragma once

#include <span>
#include <string_view>

namespace glisse::fuzz {

struct FuzzTarget {
  std::string_view name;  // also the folder of its seeds under fuzz/corpus
  bool (*check)(std::string_view input);
};

std::span<const FuzzTarget> FuzzTargets();

}  // namespace glisse::fuzz
