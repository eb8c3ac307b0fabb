/*
 * Checks how an area's clouds are found by child name and faded away in steps: cloud1 first, then
 * cloud2, then the rest, after which the area's node is switched off. The fade runs on engine
 * frames, so the test steps one at a time and notes the alpha values at each hand-over.
 */
#include "play/CloudsControl.h"

#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/SpriteRenderer.h"

namespace {

struct Area {
  testing_support::EngineWithScene env;
  engine::Node* node = nullptr;
  CloudsControl* control = nullptr;

  Area() {
    node = &env.root().AddChild("Clouds1");
    for (const char* name : {"cloud1", "cloud2", "cloud3", "puff", "wisp"}) node->AddChild(name).AddComponent<engine::SpriteRenderer>();
    control = &AttachCloudsControl(*node);
  }
  float Alpha(const char* name) const { return node->Find(name)->GetComponent<engine::SpriteRenderer>()->color.a; }
};

TEST(CloudsControl, FindsTheAreasCloudsByName) {
  Area a;
  EXPECT_EQ(a.control->cloud1.get(), a.node->Find("cloud1")->GetComponent<engine::SpriteRenderer>());
  EXPECT_EQ(a.control->cloud3.get(), a.node->Find("cloud3")->GetComponent<engine::SpriteRenderer>());
  EXPECT_EQ(a.control->otherCloud.size(), 2u);
  EXPECT_EQ(&AttachCloudsControl(*a.node), a.control) << "attached once";
}

TEST(CloudsControl, FadesInStepsThenSwitchesTheAreaOff) {
  Area a;
  a.control->CloudActive();
  // Negative values mean "not seen yet", which no real alpha or time can be, so each moment is
  // recorded only once.
  float cloud1WhenCloud2Moved = -1, cloud2WhenCloud3Moved = -1;
  double off = -1;
  // The limit of 240 frames is 4 seconds at 60 a second, enough for the expected 2.5 and still an
  // end to the loop if the node never goes off.
  for (int frame = 1; frame <= 240 && off < 0; ++frame) {
    const float cloud2Before = a.Alpha("cloud2");
    a.env.engine.Frame();
    if (cloud1WhenCloud2Moved < 0 && a.Alpha("cloud2") != 1) cloud1WhenCloud2Moved = a.Alpha("cloud1");
    // cloud3 starts together with cloud2's next fade, so look at cloud2 just before.
    if (cloud2WhenCloud3Moved < 0 && a.Alpha("cloud3") != 1) cloud2WhenCloud3Moved = cloud2Before;
    if (!a.node->activeSelf()) off = frame / 60.0;
  }
  EXPECT_FLOAT_EQ(cloud1WhenCloud2Moved, 0.4f) << "cloud2 waits for cloud1";
  EXPECT_FLOAT_EQ(cloud2WhenCloud3Moved, 0.5f) << "the rest wait for cloud2";
  // 1.3 + 0.6 + 0.3 + 0.3 seconds, and a frame per step for each tween to begin.
  EXPECT_GE(off, 2.5);
  EXPECT_LE(off, 2.6);
  for (const char* name : {"cloud1", "cloud2", "cloud3"}) EXPECT_EQ(a.Alpha(name), 0) << name;
  EXPECT_FLOAT_EQ(a.Alpha("puff"), 0.1f) << "the small clouds go with the area";
  EXPECT_FLOAT_EQ(a.Alpha("wisp"), 0.1f);
}

}  // namespace
