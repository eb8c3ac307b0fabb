/*
 * Loads the showcase scene alone, under a build index chosen here, and lets it run for half a
 * second. It then gathers the texts and buttons under every root and holds them to the minimum
 * font and button sizes, with the log captured from before the engine starts.
 */
#include "scenes/ShowcaseScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

TEST(ShowcaseScene, EveryTextIsLegibleAndEveryButtonTakesAThumb) {
  Screen::SetSize(1080, 1920);
  Pictures().Clear();
  Log::SetEcho(false);
  Log::StartCapture();
  Log::TakeCaptured();
  {
    // Lives in an inner block, so the engine is gone before capturing stops and the echo is
    // switched back on.
    Engine engine;
    RegisterShowcaseScene(engine.scenes(), 3);
    engine.scenes().LoadScene(3);
    engine.RunFor(0.5);

    std::vector<Text*> texts;
    std::vector<Button*> buttons;
    for (const auto& root : engine.scenes().activeScene()->roots()) {
      root->GetComponentsInChildren(texts, true);
      root->GetComponentsInChildren(buttons, true);
    }
    // Guards the loops below, which would pass on an empty scene without checking anything.
    EXPECT_GE(texts.size(), 10u);
    EXPECT_GE(buttons.size(), 10u);
    for (const Text* t : texts) EXPECT_GE(t->fontSize, Text::kMinFontSize) << t->node().name;
    for (const Button* b : buttons) {
      const Vec2 size = b->node().GetComponent<RectTransform>()->size();
      EXPECT_GE(size.x, Button::kMinSize) << b->node().name;
      EXPECT_GE(size.y, Button::kMinSize) << b->node().name;
    }
    // Nothing was missing or raised: no picture placeholder, no font fallback, no warning.
    for (const LogLine& l : Log::TakeCaptured()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
  }
  Log::StopCapture();
  Log::SetEcho(true);
}
