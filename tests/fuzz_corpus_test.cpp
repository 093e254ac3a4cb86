// Every seed of every fuzz target keeps what the target checks, in the regular suite; the
// fuzz programs (cmake -DGLISSE_FUZZ=ON with clang) search beyond the seeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_targets.h"

namespace glisse::fuzz {
namespace {

TEST(FuzzCorpus, EverySeedPassesItsTarget) {
  namespace fs = std::filesystem;
  ASSERT_EQ(FuzzTargets().size(), 5u);
  for (const FuzzTarget& target : FuzzTargets()) {
    const fs::path folder = fs::path(GLISSE_FUZZ_CORPUS) / target.name;
    int seeds = 0;
    for (const fs::directory_entry& seed : fs::directory_iterator(folder)) {
      std::ifstream in(seed.path(), std::ios::binary);
      const std::string input{std::istreambuf_iterator<char>(in), {}};
      EXPECT_TRUE(target.check(input)) << seed.path();
      ++seeds;
    }
    EXPECT_GE(seeds, 3) << folder;
  }
}

}  // namespace
}  // namespace glisse::fuzz
