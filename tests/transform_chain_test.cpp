// World and local points through long parent chains: turned, scaled and moved parents, chains
// of every depth up to well past the usual few levels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/headless_runner.h"

namespace {

using engine::Object;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(TransformChainTest, PointsMapBothWaysThroughChainsOfAnyDepth) {
  engine::HeadlessRunner runner;
  engine::Engine& engine = runner.GetEngine();
  std::vector<Object*> chain;
  for (int i = 0; i < 40; ++i) {
    Object& object = engine.CreateObject("Link", chain.empty() ? nullptr : chain.back());
    object.SetLocalPosition({0.5f, -0.25f * (i % 3), 0.1f});
    object.SetLocalRotation(i % 4 == 0 ? 0.0f : 7.0f * i);
    object.SetLocalScale(i % 5 == 0 ? Vec3{1.1f, 0.9f, 1} : Vec3::One());
    chain.push_back(&object);
  }
  const Vec3 local{0.3f, -0.7f, 0.2f};
  for (const int depth : {1, 2, 15, 16, 17, 31, 32, 33, 40}) {
    SCOPED_TRACE(depth);
    Object& leaf = *chain[static_cast<std::size_t>(depth - 1)];
    ExpectNear(leaf.WorldToLocal(leaf.LocalToWorld(local)), local);
    ExpectNear(leaf.LocalToWorld({}), leaf.WorldPosition());

    const Vec3 target{2, -3, 0.5f};
    leaf.SetWorldPosition(target);
    ExpectNear(leaf.WorldPosition(), target);
  }
}

}  // namespace
