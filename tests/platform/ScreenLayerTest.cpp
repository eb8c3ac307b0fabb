/*
 * Checks that screen layers are painted over the world, in pixels counted from the bottom left and
 * by rising order. Panels fill rectangles through Draw, and the test reads pixels back from a
 * rendered frame, whose rows run from the top down. Deactivating the node takes its layers off the
 * list, so the world shows again.
 */
#include "platform/ScreenLayer.h"

#include <gtest/gtest.h>

#include "DrawingSupport.h"
#include "platform/Canvas.h"
#include "platform/Screenshot.h"

using namespace engine;
using testing_support::DrawingScene;
using testing_support::Solid;

namespace {

class Panel : public ScreenLayer {
public:
  Panel(Rect r, Color c) : rect(r), color(c) {}
  void Draw(Canvas& canvas) override { canvas.FillRect(rect, color); }
  Rect rect;
  Color color;
};

TEST(ScreenLayer, DrawsOverTheWorldInScreenPixelsInItsOrder) {
  DrawingScene scene(100, 200);
  scene.AddCamera();
  // Even a sorting order of 1000 keeps the sprite under the layers.
  scene.AddSprite(Solid("world", 0, 0, 255), {0, 0}, {100, 100}).sortingOrder = 1000;
  Node& ui = scene.root().AddChild("UI");
  // Bottom-left 50 × 20 pixels: green over red (higher order), red alone above it.
  ui.AddComponent<Panel>(Rect{0, 0, 50, 20}, Color{0, 1, 0, 1}).order = 2;
  ui.AddComponent<Panel>(Rect{0, 0, 50, 40}, Color{1, 0, 0, 1}).order = 1;
  std::string error;
  const Bitmap shot = RenderFrame(error);
  ASSERT_FALSE(shot.empty()) << error;
  EXPECT_EQ(shot.at(10, 195) & 0xffffff, 0x00ff00u);  // 5 pixels up from the bottom
  EXPECT_EQ(shot.at(10, 170) & 0xffffff, 0xff0000u);  // 30 up
  EXPECT_EQ(shot.at(80, 100) & 0xffffff, 0x0000ffu);  // the world shows elsewhere

  ui.SetActive(false);
  EXPECT_TRUE(ScreenLayer::allLayers().empty());
  EXPECT_EQ(RenderFrame(error).at(10, 195) & 0xffffff, 0x0000ffu);
}

}  // namespace
