/*
 * Checks that a DontDestroyOnLoad component on a child moves its whole root into the persistent
 * scene, so that root survives the next scene load while an unmarked one is destroyed.
 */
#include "screens/DontDestroyOnLoad.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"

TEST(DontDestroyOnLoad, AMarkedObjectOutlivesTheSceneItStartedIn) {
  engine::Engine engine;
  engine.scenes().Register(0, "A", [](engine::Scene& s) {
    s.CreateRoot("Kept").AddChild("child").AddComponent<DontDestroyOnLoad>();
    s.CreateRoot("Dropped");
  });
  engine.scenes().Register(1, "B", [](engine::Scene& s) { s.CreateRoot("B"); });
  engine.scenes().LoadScene(0);
  engine.Frame();  // the scene starts, and with it the marker
  // Looked up in the persistent scene because the move happens in the first frame, before scene B
  // is loaded. A Weak handle turns empty once its node is destroyed.
  engine::Weak<engine::Node> kept(engine.scenes().persistentScene().FindRoot("Kept"));
  engine::Weak<engine::Node> dropped(engine.scenes().activeScene()->FindRoot("Dropped"));
  ASSERT_TRUE(dropped);
  engine.scenes().LoadScene(1);
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
  ASSERT_TRUE(kept) << "its whole root is kept";
  EXPECT_EQ(kept->scene(), &engine.scenes().persistentScene());
  EXPECT_NE(kept->Find("child"), nullptr);
  EXPECT_FALSE(dropped);
}
