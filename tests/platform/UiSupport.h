#pragma once
// Shared scaffolding of the interface tests: a running scene with a canvas on a known
// screen, touch input attached, and fingers to press with.
#include <string>

#include "DrawingSupport.h"
#include "platform/Node.h"
#include "platform/Touch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"

namespace testing_support {

struct UiScene : DrawingScene {
  explicit UiScene(int width = 1080, int height = 1920)
      : DrawingScene(width, height), canvasNode(root().AddChild("Canvas")) {
    engine::AttachTouch(engine);
    canvas = &canvasNode.AddComponent<engine::UiCanvas>();
  }
  ~UiScene() { engine::Input().Reset(); }

  engine::Node& canvasNode;
  engine::UiCanvas* canvas = nullptr;

  // A child of `parent` anchored and pivoted at `anchor`, `position` from there.
  engine::RectTransform& Add(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    return parent.AddChild(std::move(name)).AddComponent<engine::RectTransform>().Place(anchor, position, size);
  }
  engine::RectTransform& Add(std::string name, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    return Add(canvasNode, std::move(name), anchor, position, size);
  }

  // A finger down, a frame, up, a frame: as the driver's tap.
  void Tap(engine::Vec2 screen, int finger = 0) {
    engine::Input().FingerDown(finger, screen);
    engine.Frame();
    engine::Input().FingerUp(finger, screen);
    engine.Frame();
  }
  // One finger from `from` to `to` in `steps` frames, then lifted.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
    engine::Input().FingerDown(0, from);
    engine.Frame();
    for (int i = 1; i <= steps; ++i) {
      engine::Input().FingerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      engine.Frame();
    }
    engine::Input().FingerUp(0, to);
    engine.Frame();
  }
};

}  // namespace testing_support
