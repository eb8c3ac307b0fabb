/*
 * Checks that the pool hands an idle copy back for the template it came from, and what it does
 * with a node it did not spawn.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/ObjectPool.h"

using namespace engine;
using testing_support::EngineWithScene;

TEST(ObjectPool, ReusesIdleCopiesOfTheSameTemplateOnly) {
  EngineWithScene e;
  int built = 0;
  const Template& fx = e.engine.templates().Register("Fx", [&built](Node&) { ++built; });
  const Template& label = e.engine.templates().Register("Label", nullptr);
  auto& pool = e.engine.pool();

  Node& a = pool.Spawn(fx, {1, 2, 0}, 0, &e.root());
  pool.Despawn(a);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(pool.IdleCount("Fx"), 1u);

  // A different template is spawned while the Fx copy is idle, and must not take it.
  pool.Spawn(label, {}, 0, &e.root());
  Node& again = pool.Spawn(fx, {5, 6, 0}, 0, &e.root());
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(again.position(), (Vec3{5, 6, 0}));
  // The builder counts its runs, so 1 confirms that the second Spawn built nothing.
  EXPECT_EQ(built, 1);
}

TEST(ObjectPool, DespawningAStrangerDestroysIt) {
  EngineWithScene e;
  Node& n = e.root().AddChild("stranger");
  Weak<Node> w(n);
  e.engine.pool().Despawn(n);
  // The destruction takes effect at the end of a frame.
  e.engine.Frame();
  EXPECT_FALSE(w);
}
