/*
 * Draws small scenes and checks them at two levels. DrawFrame and DrawWorld fill a Canvas whose
 * vertices tell which sprites were drawn, in what order and where, while RenderFrame gives a
 * bitmap whose pixels are read back. The canvas tests tint sprites through Red and read the tints
 * back through DrawnReds, so one list shows both order and presence. Pictures are made after the
 * DrawingScene, which empties the library when it is built.
 */
#include "platform/Drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DrawingSupport.h"
#include "platform/Physics.h"
#include "platform/Screenshot.h"

using namespace engine;
using testing_support::DrawingScene;
using testing_support::Solid;

namespace {

// Each sprite is tinted with its own red level, so a quad on the canvas names its drawer.
std::vector<int> DrawnReds(const Canvas& canvas) {
  // Reads the first vertex of each group of four, so it relies on the canvas holding nothing but
  // four-vertex quads.
  std::vector<int> reds;
  for (std::size_t i = 0; i < canvas.vertices().size(); i += 4) reds.push_back(canvas.vertices()[i].r);
  return reds;
}

// Level 60 becomes 60/255 here and is expected back as 60 in the vertex, given a white picture
// that leaves the tint as it is.
Color Red(int level) { return {level / 255.f, 0, 0, 1}; }

// The sorting layer outranks the order: red 10 has order 100 but lies on layer -1, so it comes
// first. Within layer 0 the order -2 of red 15 goes before the 5 of reds 20 and 21. Those two tie,
// as do 60 and 61, and the ties fall back to the order of enabling.
TEST(Drawing, OrderIsSortingLayerThenOrderThenEnableOrder) {
  DrawingScene scene;
  scene.AddCamera();
  const Picture white = Solid("w", 255, 255, 255);
  struct Row {
    int layer, order, red;
  };
  // Enabled in this order; the expected drawing order is by red level.
  const Row rows[] = {{2, 0, 60}, {0, 5, 20}, {1, -3, 30}, {0, 5, 21}, {-1, 100, 10}, {1, 7, 40}, {0, -2, 15}, {2, 0, 61}};
  for (const Row& r : rows) {
    SpriteRenderer& s = scene.AddSprite(white, {0, 0}, {1, 1});
    s.sortingLayer = r.layer;
    s.sortingOrder = r.order;
    s.color = Red(r.red);
  }
  Canvas canvas(100, 200);
  DrawFrame(canvas);
  EXPECT_EQ(DrawnReds(canvas), (std::vector<int>{10, 15, 20, 21, 30, 40, 60, 61}));
}

// Both sprites have the same layer and order, so only the time of enabling separates them.
TEST(Drawing, ReEnablingADrawerPutsItOnTopOfItsTiesAsThePointQueryDoes) {
  DrawingScene scene;
  scene.AddCamera();
  const Picture white = Solid("w", 255, 255, 255);
  SpriteRenderer& a = scene.AddSprite(white, {0, 0}, {1, 1}, "A");
  SpriteRenderer& b = scene.AddSprite(white, {0, 0}, {1, 1}, "B");
  a.color = Red(1);
  b.color = Red(2);
  a.node().AddComponent<BoxCollider2D>();
  b.node().AddComponent<BoxCollider2D>();
  // Switching the node off and on enables its renderer and its collider anew, which moves A behind
  // B in both enable orders. Drawing then gives 2, 1, and the point query has to agree or a tap
  // would hit the sprite underneath.
  a.node().SetActive(false);
  a.node().SetActive(true);
  Canvas canvas(100, 200);
  DrawFrame(canvas);
  EXPECT_EQ(DrawnReds(canvas), (std::vector<int>{2, 1}));
  // What is drawn last is what a tap there hits.
  const RaycastHit2D hit = scene.engine.physics().Raycast2D({0, 0}, {0, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->node(), &a.node());
}

// The size is half the view's height, so 5 on a 100 by 200 screen gives 10 units of height and 5
// of width. A unit sprite reaches 0.5 to each side: at x 2.9 its left edge is 2.4 and inside, at
// 3.1 it is 2.6 and outside. Turned by 45 degrees it reaches about 0.707, so from 3.1 it gets to
// 2.39 and is drawn.
TEST(Drawing, WhatIsOutsideTheViewIsCulled) {
  DrawingScene scene(100, 200);  // camera size 5: the view is x -2.5..2.5, y -5..5
  Camera& cam = scene.AddCamera({0, 0, -10}, 5);
  const Picture white = Solid("w", 255, 255, 255);
  struct Row {
    Vec2 at;
    float rotation;
    bool drawn;
  };
  const Row rows[] = {
      {{0, 0}, 0, true},        {{2.9f, 0}, 0, true},      // overlaps the right edge by 0.1
      {{3.1f, 0}, 0, false},    {{-3.1f, 0}, 0, false},    {{0, 5.6f}, 0, false}, {{0, -5.6f}, 0, false},
      {{3.1f, 0}, 45, true},    // turned, its corner reaches into view
      {{40, 40}, 0, false},
  };
  // Red levels count from 1 in row order, so the expected 1, 2, 7 are the first, second and
  // seventh rows.
  int red = 1;
  for (const Row& r : rows) {
    SpriteRenderer& s = scene.AddSprite(white, r.at, {1, 1});
    s.node().localRotation = r.rotation;
    s.color = Red(red++);
  }
  Canvas canvas(100, 200);
  DrawStats stats = DrawWorld(canvas, cam);
  EXPECT_EQ(stats.drawn, 3);
  EXPECT_EQ(stats.culled, 5);
  EXPECT_EQ(DrawnReds(canvas), (std::vector<int>{1, 2, 7}));

  // Panning brings a culled one into view.
  cam.node().localPosition = {40, 40, -10};
  // The canvas is emptied before it is used again; otherwise the quads of the first view would
  // still be in the list.
  canvas.Reset(100, 200);
  stats = DrawWorld(canvas, cam);
  EXPECT_EQ(stats.drawn, 1);
  EXPECT_EQ(DrawnReds(canvas), (std::vector<int>{8}));
}

// Each sprite but two has one reason of its own not to be drawn: inactive node, disabled
// component, pending destruction, zero alpha or no picture. The remaining two differ only by
// layer, and the camera's mask chooses between them.
TEST(Drawing, OnlyLiveDrawersOnTheCamerasLayersAreDrawn) {
  DrawingScene scene;
  Camera& cam = scene.AddCamera();
  const Picture white = Solid("w", 255, 255, 255);
  SpriteRenderer& shown = scene.AddSprite(white, {0, 0}, {1, 1});
  shown.color = Red(1);
  SpriteRenderer& inactive = scene.AddSprite(white, {0, 0}, {1, 1});
  inactive.node().SetActive(false);
  SpriteRenderer& disabled = scene.AddSprite(white, {0, 0}, {1, 1});
  disabled.SetEnabled(false);
  SpriteRenderer& destroyed = scene.AddSprite(white, {0, 0}, {1, 1});
  Destroy(destroyed.node());  // still there until the frame ends, but no longer drawn
  SpriteRenderer& effects = scene.AddSprite(white, {0, 0}, {1, 1});
  effects.node().layer = 5;
  effects.color = Red(5);
  SpriteRenderer& clear = scene.AddSprite(white, {0, 0}, {1, 1});
  clear.color = {1, 1, 1, 0};
  scene.AddSprite(Picture(), {0, 0}, {1, 1});  // no picture, nothing to draw

  // Everything but layer 5 is let through, so the sprite with red 1 is the only one left; the
  // second mask turns this round.
  cam.cullingMask = ~LayerBit(5);
  Canvas canvas(100, 200);
  EXPECT_EQ(DrawWorld(canvas, cam).drawn, 1);
  EXPECT_EQ(DrawnReds(canvas), (std::vector<int>{1}));
  cam.cullingMask = LayerBit(5);
  canvas.Reset(100, 200);
  DrawWorld(canvas, cam);
  EXPECT_EQ(DrawnReds(canvas), (std::vector<int>{5}));
}

// The parent scales unevenly and the child is turned inside it, which skews the quad. Adding up
// angles and multiplying scales would miss that skew, so the corners are compared with points
// carried through the full chain of transforms.
TEST(Drawing, CornersFollowTheWholeHierarchy) {
  DrawingScene scene(200, 200);
  Camera& cam = scene.AddCamera({1, 2, -10}, 4);
  Node& parent = scene.root().AddChild("Parent");
  parent.localPosition = {1.5f, -0.5f, 0};
  parent.localRotation = 30;
  parent.localScale = {2, 0.5f, 1};
  Node& child = parent.AddChild("Child");
  child.localPosition = {0.3f, 0.7f, 0};
  child.localRotation = -75;
  child.localScale = {1.5f, 1, 1};
  auto& s = child.AddComponent<SpriteRenderer>();
  s.picture = Solid("w", 255, 255, 255);
  s.size = {0.8f, 0.4f};
  Canvas canvas(200, 200);
  ASSERT_EQ(DrawWorld(canvas, cam).drawn, 1);
  // Half the size of 0.8 by 0.4 to each side, counter-clockwise from the bottom left. The canvas
  // must emit its vertices in this same order for the index i to match.
  const Vec2 local[] = {{-0.4f, -0.2f}, {0.4f, -0.2f}, {0.4f, 0.2f}, {-0.4f, 0.2f}};
  for (int i = 0; i < 4; ++i) {
    const Vec2 world = child.TransformPoint(local[i]);
    const Vec3 screen = cam.WorldToScreenPoint({world.x, world.y, 0});
    EXPECT_NEAR(canvas.vertices()[i].x, screen.x, 1e-3);
    // Screen points count y from the bottom and canvas vertices from the top, hence 200 minus y.
    EXPECT_NEAR(canvas.vertices()[i].y, 200 - screen.y, 1e-3);
  }
  // The quad is symmetric about the child's origin, so even when skewed its bounding box stays
  // centred on the child's position.
  const Rect b = s.bounds();
  EXPECT_NEAR(b.center().x, child.position().x, 1e-4);
  EXPECT_NEAR(b.center().y, child.position().y, 1e-4);
}

// The width 10 is doubled by the node's scale to 20, so around (3, 4) the box starts at 3 - 10 =
// -7 and 4 - 3 = 1. Neither zero alpha nor a disabled component may change it, since callers can
// ask for the bounds of something that isn't shown.
TEST(Drawing, BoundsDoNotDependOnVisibility) {
  DrawingScene scene;
  SpriteRenderer& clamp = scene.AddSprite(Solid("w", 255, 255, 255), {3, 4}, {10, 6});
  clamp.node().localScale = {2, 1, 1};
  clamp.color = {1, 1, 1, 0};
  EXPECT_EQ(clamp.bounds(), (Rect{-7, 1, 20, 6}));
  clamp.SetEnabled(false);
  EXPECT_EQ(clamp.bounds(), (Rect{-7, 1, 20, 6}));
}

// The view is 10 units high on 200 pixels, so a unit is 20 pixels. Red covers x 30 to 70 and blue
// 40 to 80: pixel 50 lies in both and pixel 75 in blue alone. Red is added first, so only its
// sorting order can put it on top.
TEST(Drawing, TheTopmostPictureIsWhatTheShotShows) {
  DrawingScene scene(100, 200);
  scene.AddCamera();
  SpriteRenderer& top = scene.AddSprite(Solid("r", 255, 0, 0), {0, 0}, {2, 2});
  top.sortingOrder = 1;
  scene.AddSprite(Solid("b", 0, 0, 255), {0.5f, 0}, {2, 2});
  std::string error;
  const Bitmap shot = RenderFrame(error);
  ASSERT_FALSE(shot.empty()) << error;
  ASSERT_EQ(shot.width, 100);
  ASSERT_EQ(shot.height, 200);
  EXPECT_EQ(shot.at(50, 100) & 0xffffff, 0xff0000u);  // the overlap: red is on top
  EXPECT_EQ(shot.at(75, 100) & 0xffffff, 0x0000ffu);  // only blue there
  const Color bg = Camera::main()->backgroundColor;
  // The corner pixel lies outside both sprites and must show the camera's background, rounded to
  // the nearest byte.
  EXPECT_EQ(RedOf(shot.at(2, 2)), static_cast<int>(bg.r * 255 + 0.5f));
}

TEST(Drawing, APictureManyTimesLargerThanTheScreenIsDrawnWhole) {
  // A close camera on the ground: a picture of a left and a right half, far larger than the
  // screen and mostly outside it.
  DrawingScene scene(1080, 1920);
  // The view is only 0.1 units high on 1920 pixels, so the 40 unit picture spans 768000 pixels and
  // nearly all of it falls off the screen.
  scene.AddCamera({0, 0, -10}, 0.05f);
  Bitmap halves(16, 16, Argb(255, 255, 0, 0));
  for (int y = 0; y < 16; ++y)
    for (int x = 8; x < 16; ++x) halves.pixels[static_cast<std::size_t>(y * 16 + x)] = Argb(255, 0, 0, 255);
  scene.AddSprite(Pictures().Add("halves", halves), {0, 0}, {40, 40});
  std::string error;
  const Bitmap shot = RenderFrame(error);
  ASSERT_FALSE(shot.empty()) << error;
  // The halves meet at the middle column, 540, so x 100 is red and x 980 blue. The last two
  // samples, near the top and bottom, show that the fill reaches the edges as well.
  EXPECT_EQ(shot.at(100, 960) & 0xffffff, 0xff0000u);
  EXPECT_EQ(shot.at(980, 960) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(shot.at(100, 10) & 0xffffff, 0xff0000u);
  EXPECT_EQ(shot.at(980, 1910) & 0xffffff, 0x0000ffu);
}

TEST(Drawing, APageThatGrewDrawsWhatItHeldBeforeAndAfter) {
  DrawingScene scene(100, 200);  // 20 pixels a unit
  scene.AddCamera();
  const int family = PictureLibrary::kMapFamily;
  const Picture red = Pictures().Add("grown:red", Bitmap(40, 40, Argb(255, 255, 0, 0)), 40, family);
  // One unit left of the centre is pixel 50 - 20 = 30; the blue sprite added later sits at pixel
  // 70.
  scene.AddSprite(red, {-1, 0}, {1, 1});
  std::string error;
  // This first frame has to come before the page grows, so that the renderer has already taken the
  // page at its old height.
  ASSERT_EQ(RenderFrame(error).at(30, 100) & 0xffffff, 0xff0000u) << error;
  // Enough cells for the maps' page to add rows: every picture on it moves in texture
  // coordinates, and the renderer holding the shorter page must take the taller one.
  const int rows = Pictures().atlas().page(red.data()->region.page).color.height;
  Picture blue;
  for (int i = 0; i < 200; ++i)
    blue = Pictures().Add("grown:" + std::to_string(i), Bitmap(136, 128, i < 199 ? Argb(255, 0, 255, 0) : Argb(255, 0, 0, 255)), 128, family);
  // Checks the premise of the test: the last picture shares red's page, and that page really
  // became taller. Without both, the pixels below would prove nothing about growth.
  ASSERT_EQ(blue.data()->region.page, red.data()->region.page);
  ASSERT_GT(Pictures().atlas().page(red.data()->region.page).color.height, rows);
  scene.AddSprite(blue, {1, 0}, {1, 1});
  const Bitmap shot = RenderFrame(error);
  ASSERT_FALSE(shot.empty()) << error;
  EXPECT_EQ(shot.at(30, 100) & 0xffffff, 0xff0000u);
  EXPECT_EQ(shot.at(70, 100) & 0xffffff, 0x0000ffu);
}

}  // namespace

TEST(Drawing, TheViewFollowsEveryChangeToWhatItHolds) {
  // Drawers are kept by where they were drawn last; each change must show at the next frame.
  DrawingScene scene(100, 200);  // the view is x -2.5..2.5, y -5..5
  Camera& cam = scene.AddCamera({0, 0, -10}, 5);
  const Picture white = Solid("w", 255, 255, 255);
  Node& group = scene.root().AddChild("group");
  std::vector<SpriteRenderer*> s;
  for (int i = 0; i < 4; ++i) {
    SpriteRenderer& sprite = scene.AddSprite(white, {static_cast<float>(i) - 1.5f, 0}, {0.5f, 0.5f});
    sprite.color = Red(i + 1);
    s.push_back(&sprite);
  }
  // The third sprite gets a parent that the changes then move, so it must follow without any field
  // of its own being written.
  s[2]->node().SetParent(&group);
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::vector<int> drawn;  // by red level, in drawing order
  };
  // The changes pile up; each row starts from the state the one before left. A sprite at x -4 and
  // 0.5 wide ends at -3.75, outside the view; grown to 3.5 it reaches -2.25 and is back. The last
  // row pans the view to -6.5..-1.5, which leaves only that sprite.
  const Change changes[] = {
      {"as placed", [] {}, {1, 2, 3, 4}},
      {"a parent moved out of view by its field", [&] { group.localPosition = {10, 0, 0}; }, {1, 2, 4}},
      {"and back by the engine", [&] { group.SetPosition({0, 0, 0}); }, {1, 2, 3, 4}},
      {"one moved out of view", [&] { s[0]->node().localPosition = {-4, 0, 0}; }, {2, 3, 4}},
      {"one grown back into view", [&] { s[0]->size = {3.5f, 1}; }, {1, 2, 3, 4}},
      {"a drawing order raised", [&] { s[1]->sortingOrder = 5; }, {1, 3, 4, 2}},
      {"one switched off", [&] { s[3]->SetEnabled(false); }, {1, 3, 2}},
      {"its picture taken away", [&] { s[2]->picture = Picture(); }, {1, 2}},
      {"the camera panned", [&] { cam.node().localPosition = {-4, 0, -10}; }, {1}},
  };
  for (const Change& change : changes) {
    change.apply();
    // A whole engine frame runs between the change and the drawing, so the change has the chance
    // to be picked up before the view is drawn.
    scene.engine.Frame();
    Canvas canvas(100, 200);
    DrawWorld(canvas, cam);
    EXPECT_EQ(DrawnReds(canvas), change.drawn) << change.what;
  }
}
