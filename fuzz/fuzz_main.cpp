// One fuzz target as a libFuzzer program; GLISSE_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/fuzz_targets.h"

namespace {

const glisse::fuzz::FuzzTarget& Target() {
  for (const glisse::fuzz::FuzzTarget& target : glisse::fuzz::FuzzTargets()) {
    if (target.name == GLISSE_FUZZ_TARGET) return target;
  }
  std::abort();  // the build names a target that does not exist
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const glisse::fuzz::FuzzTarget& target = Target();
  if (!target.check(std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
  return 0;
}
