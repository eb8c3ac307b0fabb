#include <gtest/gtest.h>

#include "UiSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEvents.h"

using namespace engine;
using testing_support::UiScene;

namespace {

// A strip 800 units wide at the middle of the reference screen (x 140..940), over content
// `contentWidth` wide hung from its left edge, with a button 200 units into the content.
struct Strip : UiScene {
  ScrollView& view;
  RectTransform& content;
  Button& button;
  int clicks = 0;

  explicit Strip(float contentWidth = 2000)
      : view(Add("Strip", {0.5f, 0.5f}, {0, 0}, {800, 200}).node().AddComponent<ScrollView>()),
        content(Add(view.node(), "Content", {0, 0.5f}, {0, 0}, {contentWidth, 200})),
        button(Add(content.node(), "Entry", {0, 0.5f}, {150, 0}, {100, 100}).node().AddComponent<Button>()) {
    view.content = content;
    button.AddListener([this] { ++clicks; });
  }
  float left() const { return content.anchoredPosition.x; }
};

}  // namespace

TEST(UiScrollView, AFingerDragsTheContentAlongAndClampsAtTheEnds) {
  Strip s;
  s.Drag({340, 960}, {40, 960});  // from the entry, and on past the strip's edge
  EXPECT_FLOAT_EQ(s.left(), -300);
  EXPECT_FLOAT_EQ(s.view.horizontalNormalizedPosition(), 0.25f);

  s.Drag({900, 960}, {150, 960}, 5);
  s.Drag({900, 960}, {150, 960}, 5);
  EXPECT_FLOAT_EQ(s.left(), -1200);  // the content's right edge at the strip's
  EXPECT_FLOAT_EQ(s.view.horizontalNormalizedPosition(), 1);
  s.Drag({200, 960}, {900, 960}, 5);
  s.Drag({200, 960}, {900, 960}, 5);
  EXPECT_FLOAT_EQ(s.left(), 0);
  EXPECT_EQ(s.clicks, 0);  // drags that began on the entry never clicked it
  s.Drag({200, 960}, {200, 1500}, 5);  // it scrolls sideways only
  EXPECT_FLOAT_EQ(s.content.anchoredPosition.y, 0);
}

TEST(UiScrollView, NormalizedPositionMovesTheContentAndClamps) {
  struct Case {
    float set, left, reads;
  };
  const Case cases[] = {{0, 0, 0}, {0.5f, -600, 0.5f}, {1, -1200, 1}, {2, -1200, 1}, {-1, 0, 0}};
  for (const Case& c : cases) {
    Strip s;
    s.view.SetHorizontalNormalizedPosition(c.set);
    EXPECT_FLOAT_EQ(s.left(), c.left) << c.set;
    EXPECT_FLOAT_EQ(s.view.horizontalNormalizedPosition(), c.reads) << c.set;
  }
  // Pushed past the end (a tween would), the next frame brings it back.
  Strip s;
  s.content.anchoredPosition.x = 300;
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.left(), 0);
  s.content.anchoredPosition.x = -5000;
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.left(), -1200);
}

TEST(UiScrollView, ContentNarrowerThanTheStripRestsAtItsLeft) {
  Strip s(500);
  s.content.anchoredPosition.x = 120;
  s.engine.Frame();
  EXPECT_FLOAT_EQ(s.left(), 0);
  s.Drag({800, 960}, {300, 960});
  EXPECT_FLOAT_EQ(s.left(), 0);
  EXPECT_FLOAT_EQ(s.view.horizontalNormalizedPosition(), 0);
}

TEST(UiScrollView, WhatIsScrolledOutOfTheStripCannotBeTouched) {
  Strip s;
  s.Tap({140 + 200, 960});  // the entry's middle
  EXPECT_EQ(s.clicks, 1);
  s.content.anchoredPosition.x = -260;  // the entry now lies left of the strip
  s.engine.Frame();
  EXPECT_EQ(s.button.node().GetComponent<RectTransform>()->screenRect().center().x, 80);
  EXPECT_FALSE(IsPointerOverUi({80, 960}));
  s.Tap({80, 960});
  EXPECT_EQ(s.clicks, 1);
  EXPECT_TRUE(IsPointerOverUi({300, 960}));  // the strip itself takes fingers
}
