// The mini-map and the map aids' menu button on the in-game screen as BuildInGameScreen makes
// it: at every screen shape the game supports they cover neither the find list, the booster
// column nor the top bar, nor the clock of timed maps; with the boosters mirrored they take
// the other side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/ui/RectTransform.h"
#include "screens/ingame/MapAids.h"

namespace {

using testing_support::HudOptions;
using testing_support::HudScene;

bool Overlap(engine::Rect a, engine::Rect b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

engine::Rect ScreenRectOf(HudScene& s, const std::string& name) {
  engine::Node* n = s.Find(name);
  const auto* rect = n ? n->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? rect->screenRect() : engine::Rect{};
}

void ExpectClear(HudScene& s, const std::string& shape) {
  const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  for (const char* aid : {"MiniMap", "btMore"}) {
    const engine::Rect r = ScreenRectOf(s, aid);
    ASSERT_GT(r.width, 0) << aid << " at " << shape;
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= screen.width && r.yMax() <= screen.height) << aid << " at " << shape;
    for (const char* control : {"topBar", "btHint", "btCompass", "btHighlight", "panelBot", "btHideBot", "panelTime"})
      EXPECT_FALSE(Overlap(r, ScreenRectOf(s, control))) << aid << " covers " << control << " at " << shape;
  }
  EXPECT_FALSE(Overlap(ScreenRectOf(s, "MiniMap"), ScreenRectOf(s, "btMore"))) << shape;
  // The ladder's words sit over the map, clear of the strip and its tab.
  for (const char* control : {"panelBot", "btHideBot", "btHint", "btCompass", "btHighlight", "MiniMap"})
    EXPECT_FALSE(Overlap(ScreenRectOf(s, "panelHintLadder"), ScreenRectOf(s, control))) << control << " at " << shape;
}

struct Shape {
  int width, height;
};
// Phones old and new, tall phones, tablets, a 7-inch tablet.
const std::vector<Shape> kShapes{{1080, 1920}, {750, 1334}, {640, 1136}, {1242, 2688}, {1080, 2400},
                                 {1536, 2048}, {2048, 2732}, {1200, 1920}, {600, 1024}};

TEST(MiniMapLayout, CoversNoControlAtAnyScreenShape) {
  for (const Shape shape : kShapes) {
    HudOptions o;
    o.width = shape.width;
    o.height = shape.height;
    HudScene s(o);
    // The clock's panel is laid out even where it is hidden; shown, it must stay clear too.
    if (engine::Node* timer = s.Find("panelTime")) timer->SetActive(true);
    if (engine::Node* words = s.Find("panelHintLadder")) words->SetActive(true);
    s.Run(0.1);
    ExpectClear(s, std::to_string(shape.width) + "x" + std::to_string(shape.height));
    engine::Screen::SetSize(1080, 1920);
  }
}

TEST(MiniMapLayout, TakesTheOtherSideWhenTheBoostersAreMirrored) {
  for (const Shape shape : {kShapes[0], kShapes[1], kShapes[5]}) {
    HudOptions o;
    o.width = shape.width;
    o.height = shape.height;
    HudScene s(o);
    for (const char* name : {"btHint", "btCompass", "btHighlight"}) {
      auto* rect = s.Find(name)->GetComponent<engine::RectTransform>();
      rect->Place({0, 1}, {-rect->anchoredPosition.x, rect->anchoredPosition.y}, rect->sizeDelta);
    }
    s.Find("UIManager")->GetComponent<MapAids>()->PlaceOnSide(true);
    if (engine::Node* timer = s.Find("panelTime")) timer->SetActive(true);
    s.Run(0.1);
    const std::string name = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " mirrored";
    ExpectClear(s, name);
    EXPECT_GT(ScreenRectOf(s, "MiniMap").x, ScreenRectOf(s, "btHint").xMax()) << name;
    engine::Screen::SetSize(1080, 1920);
  }
}

}  // namespace
