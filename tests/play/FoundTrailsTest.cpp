#include "play/FoundTrails.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FindListFixture.h"
#include "platform/ObjectPool.h"
#include "play/FindListUi.h"
#include "play/ItemShowFX.h"

using testing_support::FindListScene;

namespace {

struct TrailScene : FindListScene {
  TrailScene() : FindListScene(GameMode::CLASSIC) {
    trails = RegisterFoundTrailTemplates(ui.engine.templates(), kItemShowFxTemplate);
    Start();
  }
  ItemShowFX& Spawn(const std::string& name, engine::Vec3 at) {
    engine::Node& n = ui.engine.pool().Spawn(*ui.engine.templates().Find(name), at);
    auto& fx = *n.GetComponent<ItemShowFX>();
    fx.Setup("emoji:1f431");
    return fx;
  }
  static FlightTrail* TrailOf(ItemShowFX& fx) {
    engine::Node* n = fx.node().Find("layout/trail");
    return n ? n->GetComponent<FlightTrail>() : nullptr;
  }
  static int Shown(const FlightTrail& t) {
    int n = 0;
    for (const auto& g : t.ghosts) n += g->isActiveAndEnabled();
    return n;
  }
  FoundTrailTemplates trails;
};

float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every owned trail streaks behind the picture while it travels (none while it pops in
// place), nearest copies closest and on the way it came, and is gone once it lands; a pooled
// flight starts its streak afresh at its new spot.
TEST(FoundTrailsTest, OwnedTrailsStreakBehindTheFlightAndStartAfreshFromThePool) {
  TrailScene s;
  for (const std::string& name :
       {s.trails.daily, s.trails.christmas, s.trails.newYear, s.trails.ocean, s.trails.zoo, s.trails.newYork}) {
    SCOPED_TRACE(name);
    const engine::Vec3 from{-2, 3, 0};
    ItemShowFX& fx = s.Spawn(name, from);
    FlightTrail* trail = TrailScene::TrailOf(fx);
    ASSERT_NE(trail, nullptr);
    s.ui.engine.RunFor(0.4);  // still popping where it was found
    EXPECT_EQ(TrailScene::Shown(*trail), 0);
    s.ui.engine.RunFor(0.5);  // travelling
    ASSERT_GE(TrailScene::Shown(*trail), 3);
    const engine::Vec3 head = fx.imgItem->node().position();
    float last = 0;
    for (const auto& ghost : trail->ghosts) {
      if (!ghost->isActiveAndEnabled()) continue;
      const engine::Vec3 at = ghost->node().position();
      EXPECT_GT(Distance(at, head), last);
      EXPECT_LT(Distance(at, from), Distance(head, from));  // behind, not ahead
      last = Distance(at, head);
      EXPECT_LT(ghost->color.a, 1);
      EXPECT_LT(ghost->sortingOrder, fx.imgItem->sortingOrder);
      EXPECT_NE(ghost->picture, fx.imgItem->picture);
    }
    s.ui.engine.RunFor(1);
    EXPECT_FALSE(fx.node().activeSelf());
    ItemShowFX& again = s.Spawn(name, {2, -1, 0});
    EXPECT_EQ(&again, &fx);
    s.ui.engine.Frame();
    EXPECT_EQ(TrailScene::Shown(*trail), 0);  // no streak from where it last landed
    s.ui.engine.RunFor(2);
  }
}

TEST(FoundTrailsTest, ThePlainFlightHasNoTrail) {
  TrailScene s;
  ItemShowFX& plain = s.Spawn(kItemShowFxTemplate, {0, 0, 0});
  EXPECT_EQ(TrailScene::TrailOf(plain), nullptr);
}

}  // namespace
