/*
 * Follows found pictures from the pool, through the pop in place and the flight, and back into the
 * pool. FlightScene starts a full find-list scene, spawns effects at a screen point and converts
 * positions back to screen units for comparison. Time moves only through the engine's frames, so
 * the checks depend on how long each test has run since its spawn.
 */
#include "play/ItemFlight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "FindListFixture.h"
#include "platform/Camera.h"
#include "platform/ObjectPool.h"
#include "play/EventSpecItemIngameFX.h"
#include "play/ItemShowFX.h"

using testing_support::FindListScene;
using G = ItemGroup;

namespace {

// The list has to be started before a spawn, because the found picture flies to an entry of the
// strip.
struct FlightScene : FindListScene {
  FlightScene() : FindListScene(GameMode::CLASSIC) { Start(); }

  // As the play screen spawns a found effect: from the pool at the tap's world point.
  ItemShowFX& Spawn(engine::Vec2 tapScreen) {
    const engine::Template& t = *ui.engine.templates().Find(kItemShowFxTemplate);
    engine::Vec3 world = engine::Camera::main()->ScreenToWorldPoint({tapScreen.x, tapScreen.y, 0});
    // The conversion works in three dimensions, so the depth is reset to put the effect on the
    // map's plane.
    world.z = 0;
    engine::Node& n = ui.engine.pool().Spawn(t, world);
    auto& fx = *n.GetComponent<ItemShowFX>();
    fx.Setup("emoji:1f431");
    return fx;
  }
  engine::Vec2 ScreenOf(const engine::Node& n) {
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(n.position());
    return {p.x, p.y};
  }
};

TEST(ItemShowFXTest, PopsThenFliesToTheFindListEntry) {
  FlightScene s;
  // Finding the kind also scrolls the strip to it, so the landing point is read from the entry
  // after the flight and not fixed beforehand.
  s.FindKind(G::Cat1);
  ItemShowFX& fx = s.Spawn({300, 1200});
  EXPECT_TRUE(fx.layout->activeSelf());
  EXPECT_EQ(fx.imgItem->picture, engine::Pictures().Get("emoji:1f431"));
  float biggest = 0;
  for (int i = 0; i < 30; ++i) {  // the pop, in place
    s.ui.engine.Frame();
    // The scale is sampled every frame because the pop's peak passes between its start and its
    // end.
    biggest = std::max(biggest, fx.node().localScale.x);
  }
  EXPECT_GT(biggest, 1.5f);
  EXPECT_NEAR(s.ScreenOf(fx.node()).x, 300, 0.5);
  s.ui.engine.RunFor(0.25);
  const engine::Vec2 midway = s.ScreenOf(fx.node());
  EXPECT_LT(midway.y, 1200);
  EXPECT_TRUE(fx.layout->activeSelf());
  s.ui.engine.RunFor(0.85);
  // Landed where the kind's entry now sits, in the middle of the strip.
  const engine::Vec2 landed = s.ScreenOf(fx.node());
  EXPECT_NEAR(landed.x, s.EntryScreenX(G::Cat1), 0.5);
  EXPECT_NEAR(landed.y, s.scroll().ScreenPosition().y, 0.5);
  EXPECT_FALSE(fx.layout->activeSelf());
}

TEST(ItemShowFXTest, LandedPictureIsBackInThePoolAndReusedAtFullScale) {
  FlightScene s;
  ItemShowFX& fx = s.Spawn({300, 1200});
  EXPECT_EQ(s.ui.engine.pool().IdleCount(kItemShowFxTemplate), 0u);
  s.ui.engine.RunFor(1.6);
  EXPECT_EQ(s.ui.engine.pool().IdleCount(kItemShowFxTemplate), 1u);
  EXPECT_FALSE(fx.node().activeSelf());
  // The node keeps this scale while it waits in the pool, so a reused effect would appear at the
  // wrong size unless spawning and Setup restored it to 1.
  EXPECT_FLOAT_EQ(fx.node().localScale.x, item_flight::kPooledScale);
  ItemShowFX& again = s.Spawn({500, 900});
  EXPECT_EQ(&again, &fx);
  EXPECT_FLOAT_EQ(again.node().localScale.x, 1);
  EXPECT_NEAR(s.ScreenOf(again.node()).x, 500, 0.5);
}

// The second flight starts 0.8 s after the first. At 1.7 s the first has landed while the second
// is only 0.9 s old, and another 0.8 s brings the second to 1.7 s and into the pool as well.
TEST(ItemShowFXTest, SecondFindDuringAFlightStartsItsOwnFlight) {
  FlightScene s;
  ItemShowFX& first = s.Spawn({300, 1200});
  s.ui.engine.RunFor(0.8);
  ItemShowFX& second = s.Spawn({800, 1500});
  EXPECT_NE(&first, &second);
  s.ui.engine.RunFor(0.9);
  EXPECT_FALSE(first.node().activeSelf());  // landed on its own schedule
  EXPECT_TRUE(second.node().activeSelf());
  EXPECT_EQ(s.ui.engine.pool().IdleCount(kItemShowFxTemplate), 1u);
  s.ui.engine.RunFor(0.8);
  EXPECT_EQ(s.ui.engine.pool().IdleCount(kItemShowFxTemplate), 2u);
}

}  // namespace

namespace {

// The event item's flight is shorter; without a home button yet it lands where it popped.
TEST(EventSpecItemIngameFXTest, FliesForPointEightSecondsAfterThePopAndReturnsToThePool) {
  FlightScene s;
  engine::Node& n = s.ui.engine.pool().Spawn(*s.ui.engine.templates().Find(kEventSpecItemFxTemplate), {1, 2, 0});
  auto& fx = *n.GetComponent<EventSpecItemIngameFX>();
  fx.Setup("emoji:1f381");
  EXPECT_TRUE(fx.layout->activeSelf());
  // The pop takes 0.5 s and the flight 0.8 s, 1.3 s together. The node is checked at 1.2 s, still
  // flying, and at 1.4 s, already returned.
  s.ui.engine.RunFor(0.5 + 0.8 - 0.1);
  EXPECT_TRUE(n.activeSelf());
  s.ui.engine.RunFor(0.2);
  EXPECT_FALSE(n.activeSelf());
  EXPECT_EQ(s.ui.engine.pool().IdleCount(kEventSpecItemFxTemplate), 1u);
  EXPECT_FLOAT_EQ(n.localScale.x, item_flight::kPooledScale);
  EXPECT_NEAR(n.position().x, 1, 1e-4);
  EXPECT_NEAR(n.position().y, 2, 1e-4);
}

}  // namespace
