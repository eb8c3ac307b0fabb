/*
 * Presses buttons with simulated fingers and checks when a click is counted and when it is not.
 * The tests send finger events to the shared Input(), step the engine a frame so the button can
 * react, then read isPressed() or a counter that a listener bumps. A click needs the press to
 * begin on the button and the lift to land on it, with the button usable all the while. A UiScene
 * resets Input() when it is destroyed, so a finger left down in one test does not reach the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"

using namespace engine;
using testing_support::UiScene;

namespace {

// The button spans x 390 to 690 and y 860 to 1060, so (560, 980) and (680, 960) are on it and
// (900, 960) is off. The listener captures this, so a scene must stay where it was built.
struct ButtonScene : UiScene {
  Button& button;
  int clicks = 0;
  // A 300 × 200 button whose middle is at (540, 960) on the reference screen.
  ButtonScene() : button(Add("Button", {0.5f, 0.5f}, {0, 0}, {300, 200}).node().AddComponent<Button>()) {
    button.AddListener([this] { ++clicks; });
  }
};

}  // namespace

TEST(UiButton, AFingerDownAndUpOnItClicksOnce) {
  ButtonScene s;
  Input().FingerDown(0, {540, 960});
  s.engine.Frame();
  EXPECT_TRUE(s.button.isPressed());
  EXPECT_EQ(s.clicks, 0);  // not on the way down
  Input().FingerUp(0, {560, 980});
  s.engine.Frame();
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(s.button.isPressed());
  s.engine.RunFor(0.5);
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, NoClickWhereItCannotBeClicked) {
  struct Case {
    const char* what;
    // Null marks the case whose change has to come after the finger is down.
    void (*arrange)(ButtonScene&);
    Vec2 down, up;
  };
  const Case cases[] = {
      {"not interactable", [](ButtonScene& s) { s.button.interactable = false; }, {540, 960}, {540, 960}},
      {"under a fade group that is not interactable",
       [](ButtonScene& s) { s.canvasNode.AddComponent<FadeGroup>().interactable = false; }, {540, 960}, {540, 960}},
      {"disabled", [](ButtonScene& s) { s.button.SetEnabled(false); }, {540, 960}, {540, 960}},
      {"inactive", [](ButtonScene& s) { s.button.node().SetActive(false); }, {540, 960}, {540, 960}},
      {"lifted off it", [](ButtonScene&) {}, {540, 960}, {900, 960}},
      {"went down elsewhere", [](ButtonScene&) {}, {900, 960}, {540, 960}},
      {"made not interactable while held", nullptr, {540, 960}, {540, 960}},
  };
  for (const Case& c : cases) {
    ButtonScene s;
    if (c.arrange) c.arrange(s);
    Input().FingerDown(0, c.down);
    s.engine.Frame();
    if (!c.arrange) s.button.interactable = false;
    Input().FingerMove(0, c.up);
    s.engine.Frame();
    Input().FingerUp(0, c.up);
    s.engine.Frame();
    EXPECT_EQ(s.clicks, 0) << c.what;
  }
}

TEST(UiButton, RemovedListenersAreNotCalled) {
  ButtonScene s;
  std::vector<std::string> calls;
  const ListenerToken a = s.button.AddListener([&] { calls.push_back("a"); });
  s.button.AddListener([&] { calls.push_back("b"); });
  s.button.RemoveListener(a);
  s.Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
  // The scene's own counter was still attached: taking off one token leaves the other listeners.
  EXPECT_EQ(s.clicks, 1);

  s.button.RemoveAllListeners();
  EXPECT_EQ(s.button.listenerCount(), 0u);
  s.button.AddListener([&] { calls.push_back("c"); });
  s.Tap({540, 960});
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
  // The counter went with the rest, so the second tap no longer reaches it.
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, AListenerMayDestroyItsButton) {
  ButtonScene s;
  s.button.AddListener([&] { Destroy(s.button.node()); });
  s.Tap({540, 960});
  EXPECT_EQ(s.clicks, 1);
  s.Tap({540, 960});  // gone: nothing to click, nothing crashes
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, OnlyTheTopmostOfOverlappingButtonsClicks) {
  ButtonScene s;
  int top = 0;
  // Added after the first button under the same canvas, so it lies on top. It spans x 440 to 640,
  // which leaves 680 to the lower one.
  Button& over = s.Add("Over", {0.5f, 0.5f}, {0, 0}, {200, 200}).node().AddComponent<Button>();
  over.AddListener([&] { ++top; });
  s.Tap({540, 960});
  EXPECT_EQ(top, 1);
  EXPECT_EQ(s.clicks, 0);
  s.Tap({680, 960});  // only the lower one reaches out there
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, ASmallButtonStillTakesAThumb) {
  UiScene s;
  Button& b = s.Add("Tiny", {0.5f, 0.5f}, {0, 0}, {40, 40}).node().AddComponent<Button>();
  int clicks = 0;
  b.AddListener([&] { ++clicks; });
  // The touch area is 96 wide about the middle, x 492 to 588: 585 hits and 590 misses.
  s.Tap({540 + 45, 960});  // outside its 40 units, inside the 96 of a thumb
  EXPECT_EQ(clicks, 1);
  s.Tap({540 + 50, 960});
  EXPECT_EQ(clicks, 1);
  const auto lines = Log::TakeCaptured();
  int warnings = 0;
  for (const auto& l : lines) warnings += l.level == LogLevel::Warning && l.text.find("\"Tiny\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(b.TouchArea({0, 0, 120, 100}), (Rect{0, 0, 120, 100}));
  // A side under 96 grows evenly about its middle: 96 - 40 = 56, so 28 more on each side, while
  // the height of 200 stays.
  EXPECT_EQ(b.TouchArea({0, 0, 40, 200}), (Rect{-28, 0, 96, 200}));
}

TEST(UiButton, ThePressedLookFollowsTheFinger) {
  ButtonScene s;
  Input().FingerDown(0, {540, 960});
  s.engine.Frame();
  EXPECT_TRUE(s.button.isPressed());
  Input().FingerMove(0, {900, 960});
  s.engine.Frame();
  EXPECT_FALSE(s.button.isPressed());
  // Leaving the button does not cancel the press: a finger that comes back and lifts there still
  // clicks.
  Input().FingerMove(0, {550, 960});
  s.engine.Frame();
  EXPECT_TRUE(s.button.isPressed());
  Input().FingerUp(0, {550, 960});
  s.engine.Frame();
  EXPECT_FALSE(s.button.isPressed());
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiButton, IsPointerOverUiIsTrueOnAPanelAndFalseOffIt) {
  UiScene s;
  RectTransform& panel = s.Add("Panel", {0, 0}, {100, 100}, {400, 300});
  panel.node().AddComponent<Image>();
  s.Add("Label", {0, 1}, {0, 0}, {400, 100}).node().AddComponent<Image>().raycastTarget = false;
  EXPECT_TRUE(IsPointerOverUi({200, 200}));
  EXPECT_FALSE(IsPointerOverUi({600, 200}));
  EXPECT_FALSE(IsPointerOverUi({100, 1880}));  // an image that lets fingers through
  EXPECT_TRUE(Input().IsOverUi({200, 200}));   // the touch input asks the interface

  // A finger that starts on the panel belongs to the interface, not to the map.
  Input().FingerDown(0, {200, 200});
  Input().FingerDown(1, {700, 700});
  s.engine.Frame();
  const FingerFilter map;
  ASSERT_EQ(map.Fingers().size(), 1u);
  EXPECT_EQ(map.Fingers()[0].index, 1);

  panel.node().SetActive(false);
  // No frame has run since the panel was switched off: the query reads the tree as it is now.
  EXPECT_FALSE(IsPointerOverUi({200, 200}));
}

TEST(UiButton, APanelThatAFingerDownOpensIsNotPressedByTheSameFingersLift) {
  // As a find on the map opens a panel whose button lies under the finger.
  ButtonScene s;
  s.button.node().SetActive(false);
  const ListenerToken token = Input().fingerDown.Subscribe([&](const Finger&) { s.button.node().SetActive(true); });
  s.Tap({540, 960});
  EXPECT_TRUE(s.button.node().activeInHierarchy());
  EXPECT_EQ(s.clicks, 0);
  Input().fingerDown.Unsubscribe(token);
  // The button stays active from here, so the second tap begins on it and clicks.
  s.Tap({540, 960});
  EXPECT_EQ(s.clicks, 1);
}
