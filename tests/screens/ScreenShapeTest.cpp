// UIGameScaleIpad and UIScaleIpad: the layout shifts by screen shape.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "TestEngine.h"
#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "scenes/HomeScaling.h"
#include "screens/UIGameScaleIpad.h"
#include "screens/UIScaleIpad.h"
#include "state/GameManager.h"

namespace {

// GameManager's delta in this file. It is negative while the lifts it leads to are positive: 40 on
// a phone, 80 on a tablet, and 12 for the home bar.
constexpr float kDelta = -40;

// A canvas and a game manager on a screen of the given size. The size is global to the process, so
// the destructor puts 1080x1920 back; without that, the last shape tried would leak into later
// tests.
struct ShapeScene {
  testing_support::EngineWithScene env;
  engine::Node* canvas = nullptr;
  ShapeScene(int width, int height) {
    engine::Screen::SetSize(width, height);
    env.scene().CreateRoot("GameManager").AddComponent<GameManager>().delta = kDelta;
    canvas = &env.scene().CreateRoot("Canvas");
    canvas->AddComponent<engine::UiCanvas>();
  }
  ~ShapeScene() { engine::Screen::SetSize(1080, 1920); }
  engine::RectTransform& Rect(const char* name, engine::Vec2 at, engine::Vec2 size) {
    return canvas->AddChild(name).AddComponent<engine::RectTransform>().Place({0.5f, 0}, at, size);
  }
};

TEST(UIGameScaleIpad, TabletsShiftTheBottomTwiceAndTakeTheTabletCutOut) {
  struct Case {
    int width, height;
    float shiftedY;  // where a bottom element at y 100 ends
    bool tabletCutOut;
  };
  // The first three shapes are narrow (1080/1920 is about 0.56, 1080/2400 is 0.45) and lift by 40,
  // so y 100 becomes 140. The last two are 3:4 and lift by twice that, so y 100 becomes 180.
  for (const Case c : {Case{1080, 1920, 140, false}, Case{750, 1334, 140, false}, Case{1080, 2400, 140, false},
                       Case{1536, 2048, 180, true}, Case{1200, 1600, 180, true}}) {
    ShapeScene s(c.width, c.height);
    auto& bottom = s.Rect("panelBot", {0, 100}, {1080, 340});
    auto& toggle = s.Rect("btHideBot", {30, 100}, {116, 116});
    auto& cut = s.Rect("tipStep1", {0, 1300}, {880, 230});
    auto& fit = s.canvas->AddComponent<UIGameScaleIpad>();
    // The references have to be in place before the first frame, because that is when the shift is
    // applied.
    fit.botTrans = {bottom, toggle};
    fit.cutOutRec = cut;
    fit.cutOutRecOnIpad = {{10, 1250}, {1040, 200}};
    s.env.engine.Frame();
    EXPECT_FLOAT_EQ(bottom.anchoredPosition.y, c.shiftedY) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(toggle.anchoredPosition.y, c.shiftedY);
    EXPECT_FLOAT_EQ(toggle.anchoredPosition.x, 30) << "only ever down";
    // A phone must leave the cut-out exactly as Rect placed it, so the untouched values serve as
    // the expectation there.
    const RectReference expected = c.tabletCutOut ? fit.cutOutRecOnIpad : RectReference{{0, 1300}, {880, 230}};
    EXPECT_EQ(cut.anchoredPosition, expected.anchoredPosition) << c.width << "x" << c.height;
    EXPECT_EQ(cut.sizeDelta, expected.sizeDelta);
    // BottomLift gives the offset alone, without touching a rect: 140 - 100 = 40 for a phone and
    // 180 - 100 = 80 for a tablet.
    EXPECT_FLOAT_EQ(UIGameScaleIpad::BottomLift(c.tabletCutOut, kDelta), c.shiftedY - 100);
    // A second frame shows that the shift does not add up; applied again, a phone's 140 would
    // become 180.
    s.env.engine.Frame();
    EXPECT_FLOAT_EQ(bottom.anchoredPosition.y, c.shiftedY) << "once, when the scene starts";
  }
}

TEST(UIGameScaleIpad, TheResetOperationsTakeTheReferenceSizesOnly) {
  ShapeScene s(1080, 1920);
  auto& bottom = s.Rect("panelBot", {0, 0}, {0, 340});
  auto& special = s.Rect("panelSpecial", {0, -24}, {640, 128});
  auto& fit = s.canvas->AddComponent<UIGameScaleIpad>();
  fit.rectPanelBot = bottom;
  fit.rectPanelSpecial = special;
  // The references carry a position of {5, 5} that differs from both panels' own, so a reset that
  // copied more than the size would show up in the last two checks.
  fit.rectBotIpad = {{5, 5}, {0, 300}};
  fit.rectSpecialIpad = {{5, 5}, {760, 120}};
  fit.rectBotOldIphone = {{5, 5}, {0, 320}};
  fit.rectSpecialOldIphone = {{5, 5}, {600, 110}};
  fit.rectBotTabs7 = {{5, 5}, {0, 310}};
  fit.ResetRectOnIpad();
  EXPECT_EQ(bottom.sizeDelta, (engine::Vec2{0, 300}));
  EXPECT_EQ(special.sizeDelta, (engine::Vec2{760, 120}));
  fit.ResetRectOnOldeIphone();
  EXPECT_EQ(bottom.sizeDelta, (engine::Vec2{0, 320}));
  EXPECT_EQ(special.sizeDelta, (engine::Vec2{600, 110}));
  // There is no S7 reference for the special panel, so it keeps the 600x110 left by the call
  // before.
  fit.ResetRectOnTabs7();
  EXPECT_EQ(bottom.sizeDelta, (engine::Vec2{0, 310}));
  EXPECT_EQ(special.sizeDelta, (engine::Vec2{600, 110})) << "the S7 reference is for the bottom panel only";
  EXPECT_EQ(bottom.anchoredPosition, (engine::Vec2{0, 0}));
  EXPECT_EQ(special.anchoredPosition, (engine::Vec2{0, -24}));
}

TEST(UIScaleIpad, MovesTheHomeBarByAThirdOfDeltaOnEveryShape) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}}) {
    ShapeScene s(w, h);
    auto& bar = s.Rect("panelBot", {0, 0}, {1080, 260});
    UIScaleIpad& scale = AttachHomeScaling(bar.node());
    s.env.engine.Frame();
    // With a delta of -40 this is 0.3 * 40 = 12, the same on a phone and on a tablet: the home bar
    // has no doubling.
    EXPECT_FLOAT_EQ(bar.anchoredPosition.y, 0.3f * -kDelta) << w << "x" << h;
    EXPECT_EQ(UIScaleIpad::instance.get(), &scale);
  }
}

// The in-game screen wires its bottom strip, and tells the camera what the strip will cover.
TEST(UIGameScaleIpad, TheInGameScreenShiftsItsBottomStrip) {
  for (const auto& [w, h, lift] : {std::tuple{1080, 1920, 40.f}, std::tuple{1536, 2048, 80.f}}) {
    testing_support::HudOptions o;
    o.width = w;
    o.height = h;
    // Delta is set through the hook, ahead of the game scene, so the strip finds it when it takes
    // its shift.
    o.beforeGame = [] { GameManager::instance->delta = kDelta; };
    testing_support::HudScene hud(o);
    const auto* strip = hud.Find("panelBot")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(strip->anchoredPosition.y, lift) << w << "x" << h;
  }
}

}  // namespace
