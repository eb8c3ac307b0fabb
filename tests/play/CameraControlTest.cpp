/*
 * Checks where the camera may go and how it gets there: the rectangle that mode, level number and
 * stored area select, panning and zooming, the flight to a newly opened area, the hint shot, the
 * special framing and the comfort settings. CameraScene builds a small scene whose pieces share
 * one MapDocument; a test then stores an area if it needs one, calls UpdateClamp or Init, feeds
 * touches through the global engine::Input(), runs frames and reads the camera back. The area has
 * to be stored before UpdateClamp or Init for the test to see its effect. Several tests first run
 * 70 frames so that the opening zoom no longer changes the size.
 */
#include "play/CameraControl.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Announce.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "play/CloudsControl.h"
#include "play/LevelEvents.h"
#include "play/MapBuilder.h"
#include "play/MapComponents.h"
#include "play/PointConfig.h"
#include "records/ComfortSettings.h"
#include "records/GameMode.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"

using engine::Rect;
using engine::Vec3;
using testing_support::EngineWithScene;

namespace {

// Four areas opening left to right over a 40 x 24 map, as the generated maps have them.
MapDocument Map(bool withSpecialFrame = false) {
  MapDocument doc;
  doc.lvName = "Town";
  doc.backdrop.rect = {-20, -12, 40, 24};
  // The rectangles are x, y, width, height. All four start at x -20 and each is 10 wider than the
  // one before, so their right edges are -10, 0, 10 and 20. The posts below stand at the middle of
  // the strip each area adds: -15, -5, 5 and 15. Their differing heights, 0 to 3, keep the posts
  // distinct in y as well.
  doc.clamps = {{-20, -12, 10, 24}, {-20, -12, 20, 24}, {-20, -12, 30, 24}, {-20, -12, 40, 24}};
  doc.camPost = {{-15, 0, -10}, {-5, 1, -10}, {5, 2, -10}, {15, 3, -10}};
  doc.centerCampost = {0, 0, -10};
  doc.minCamSize = 3;
  doc.maxCamSize = 12;
  doc.clouds.resize(4);
  for (CloudsDoc& c : doc.clouds) c.otherCloud.resize(1);
  // The special frame is one unit inside the backdrop on every side, x -19 to 19 and y -11 to 11,
  // so its limits cannot be mistaken for those of the last clamp.
  if (withSpecialFrame) doc.clampSpecial = {-19, -11, 38, 22};
  return doc;
}

// A play scene reduced to what the camera reads: the game manager's situation, the scene
// configuration's rectangles, the progress store's key and, when asked, the map itself.
struct CameraScene {
  // Declared first and therefore destroyed last: the raw pointers below refer to nodes and
  // components that belong to this scene.
  EngineWithScene env;
  MapDocument doc;
  GameManager* gm = nullptr;
  GameConfig* config = nullptr;
  DataManager* dm = nullptr;
  CameraControl* control = nullptr;
  engine::Camera* camera = nullptr;
  engine::Node* map = nullptr;

  // Builds the scene in dependency order: the manager and configuration first, then the optional
  // map, and the camera last, so that what the camera reads is in place when its node is switched
  // on. The closing frame lets the new components run once before the test body starts.
  explicit CameraScene(GameMode mode, int levelNumber = 1, bool withMap = false, MapDocument document = Map())
      : doc(std::move(document)) {
    engine::AttachTouch(env.engine);
    engine::Input().isOverUi = nullptr;  // no interface here, whatever an earlier test left
    gm = &env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
    // The manager gets its first frame before mode and level number are written, so nothing it
    // does in that frame can replace the test's values.
    env.engine.Frame();
    gm->currentMode = mode;
    gm->lvMapComplete = levelNumber;
    config = &env.scene().CreateRoot("GameConfig").AddComponent<GameConfig>();
    config->clamps = doc.clamps;

    // Only its key is needed: it must not place a map of its own.
    engine::Node& dmNode = env.scene().CreateRoot("DataManager");
    // The node is inactive while the component is added, which leaves a moment to disable it; when
    // the node is switched on again the component stays disabled.
    dmNode.SetActive(false);
    dm = &dmNode.AddComponent<DataManager>();
    dm->SetEnabled(false);
    dmNode.SetActive(true);
    dm->currentLevel = doc.lvName + ToString(mode);

    if (withMap) {
      engine::Node& holder = env.scene().CreateRoot("Map");
      // The holder stays inactive until the components are attached, so the map comes alive as a
      // whole rather than half built.
      holder.SetActive(false);
      map = &BuildMapNodes(doc, holder, {.itemVisuals = false});
      AttachMapComponents(doc, *map);
      holder.SetActive(true);
    }

    engine::Node& camNode = env.scene().CreateRoot("Main Camera");
    camNode.SetActive(false);
    camNode.localPosition = {0, 0, -10};
    camera = &camNode.AddComponent<engine::Camera>();
    control = &camNode.AddComponent<CameraControl>();
    // The document's values go in while the node is still inactive, so the control already has
    // them when it is activated.
    control->Author(doc);
    camNode.SetActive(true);
    env.engine.Frame();
  }
  // Input is global to the process. A hook or a pressed finger left here would carry over into the
  // next test.
  ~CameraScene() {
    engine::Input().isOverUi = nullptr;
    engine::Input().Reset();
  }

  // Stores the opened area under the level key plus a suffix, for example "TownCLASSIClvProgress".
  // The key holds the mode, so progress in one mode is separate from another's.
  void SetArea(int area) { engine::Prefs().SetInt(dm->currentLevel + "lvProgress", area); }
  Vec3 Position() const { return camera->node().position(); }
  float HalfWidth() const { return camera->orthographicSize * camera->aspect(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) env.engine.Frame();
  }
};

struct AreaCase {
  GameMode mode;
  int levelNumber;
  int area;
  std::size_t rect;  // the clamps entry that must apply
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// a failure, in place of a dump of the struct's bytes.
void PrintTo(const AreaCase& c, std::ostream* os) {
  *os << ToString(c.mode) << " level " << c.levelNumber << " area " << c.area;
}

class CameraClampAtArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(CameraClampAtArea, KeepsTheViewInsideThatAreasRectangle) {
  const AreaCase c = GetParam();
  CameraScene s(c.mode, c.levelNumber);
  s.SetArea(c.area);
  s.control->UpdateClamp();
  const Rect r = s.doc.clamps[c.rect];
  EXPECT_EQ(s.control->mapMinX, r.x);
  EXPECT_EQ(s.control->mapMaxX, r.xMax());
  EXPECT_EQ(s.control->mapMinY, r.y);
  EXPECT_EQ(s.control->mapMaxY, r.yMax());

  const float h = s.camera->orthographicSize, w = s.HalfWidth();
  // Both targets lie far outside every rectangle, so each result is the limit itself: the edge
  // moved inwards by half the view. The z of 7 must not come back, because the clamp works in x
  // and y only.
  const Vec3 low = s.control->ClampCamera({-100, -100, 7});
  const Vec3 high = s.control->ClampCamera({100, 100, 7});
  EXPECT_FLOAT_EQ(low.x, r.x + w);
  EXPECT_FLOAT_EQ(low.y, r.y + h);
  EXPECT_FLOAT_EQ(high.x, r.xMax() - w);
  EXPECT_FLOAT_EQ(high.y, r.yMax() - h);
  EXPECT_EQ(low.z, -10) << "the camera keeps its own depth";
  // The middle of the rectangle is a legal position, and a legal position has to come back
  // unchanged, not merely close.
  const Vec3 inside{r.center().x, r.center().y, -10};
  EXPECT_EQ(s.control->ClampCamera(inside), inside);
}

INSTANTIATE_TEST_SUITE_P(Areas, CameraClampAtArea,
                         ::testing::Values(AreaCase{GameMode::CLASSIC, 1, 0, 0}, AreaCase{GameMode::CLASSIC, 1, 1, 1},
                                           AreaCase{GameMode::CLASSIC, 1, 2, 2}, AreaCase{GameMode::CLASSIC, 1, 3, 3},
                                           // past the last area (the level is complete): the whole map
                                           AreaCase{GameMode::CLASSIC, 1, 4, 3},
                                           // later level numbers and other modes open the whole map at once
                                           AreaCase{GameMode::CLASSIC, 2, 0, 3}, AreaCase{GameMode::PAIR, 1, 0, 3},
                                           AreaCase{GameMode::TIME, 1, 1, 3}));

TEST(CameraControl, AViewLargerThanTheRectangleSitsOnItsLowerEdge) {
  CameraScene s(GameMode::CLASSIC);
  s.control->UpdateClamp();
  s.camera->orthographicSize = 12;  // 13.5 units wide: more than the first area's 10
  const Vec3 p = s.control->ClampCamera({-15, 0, 0});
  // The two limits cross when the view is too wide: the left one is -20 + 6.75 = -13.25, the right
  // one -10 - 6.75 = -16.75, and the left one wins. In height the view's 24 units fit exactly,
  // which leaves 0 as the only y.
  EXPECT_FLOAT_EQ(p.x, -20 + s.HalfWidth());
  EXPECT_FLOAT_EQ(p.y, -12 + 12);
}

TEST(CameraControl, TheViewRunsUnderTheBarsButNeverPastThePaintedGround) {
  // At half-height 6 on the 1920-pixel reference screen a world unit is 160 pixels: the top
  // bar's 240 units cover 1.5 of them and the bottom strip's 320, while up, cover 2.
  struct Case {
    const char* what;
    float groundBeyond;  // painted past the rectangle's top and bottom; negative: no ground known
    float coveredTop;
    bool stripUp;
    float above, below;  // how far the view may run past the top and the bottom
  };
  const Case cases[] = {
      {"both edges covered", 6, 240, true, 1.5f, 2},
      {"the strip slid away", 6, 240, false, 1.5f, 0},
      {"nothing covers the top", 6, 0, true, 0, 2},
      {"little ground past the edges", 0.5f, 240, true, 0.5f, 0.5f},
      {"no ground past the edges", 0, 240, true, 0, 0},
      {"no ground known", -1, 240, true, 0, 0},
  };
  engine::Screen::SetSize(1080, 1920);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraScene s(GameMode::CLASSIC, 2);
    engine::Node& canvas = s.env.scene().CreateRoot("Canvas");
    canvas.AddComponent<engine::UiCanvas>();
    auto& strip = canvas.AddChild("panelBot").AddComponent<engine::RectTransform>();
    strip.anchorMin = {0, 0};
    strip.anchorMax = {1, 0};
    strip.pivot = {0.5f, 0};
    strip.sizeDelta = {0, 320};
    // The shift of 330 is more than the strip's own 320 units of height, so it no longer covers
    // any map and the allowance below falls to 0.
    if (!c.stripUp) strip.node().localPosition = {0, -330, 0};  // as the strip's hide button leaves it
    s.control->bottomBar = strip;
    s.control->coveredTop = c.coveredTop;
    const Rect r = s.doc.clamps.back();
    // An empty rectangle stands for unknown ground. Otherwise the ground is the clamp grown by the
    // same amount above and below, which is why the height gains twice that amount. The width is
    // not changed, as the test looks at y only.
    s.control->ground = c.groundBeyond < 0 ? Rect{} : Rect{r.x, r.y - c.groundBeyond, r.width, r.height + 2 * c.groundBeyond};
    s.control->UpdateClamp();
    s.camera->orthographicSize = 6;
    // The allowance is the smaller of what the bar covers and what ground is painted. With both
    // edges covered the highest centre is 12 - 6 + 1.5 = 7.5 and the lowest -12 + 6 - 2 = -8; with
    // only 0.5 of ground they are 6.5 and -6.5.
    EXPECT_FLOAT_EQ(s.control->ClampCamera({0, 100, 0}).y, r.yMax() - 6 + c.above);
    EXPECT_FLOAT_EQ(s.control->ClampCamera({0, -100, 0}).y, r.y + 6 - c.below);
  }
}

TEST(CameraControl, DraggingNeverLeavesTheFirstArea) {
  CameraScene s(GameMode::CLASSIC);
  s.control->UpdateClamp();
  s.Frames(70);  // the opening zoom is over
  ASSERT_FLOAT_EQ(s.camera->orthographicSize, 5.3f);
  s.camera->node().SetPosition(s.doc.camPost[0]);
  engine::Input().FingerDown(0, {540, 960});
  s.Frames(1);
  float x = 900;
  // The finger is moved 40 pixels a frame for 90 frames, well past the screen's edge. That is far
  // more than the view can follow: at size 5.3 its half width is about 2.98, so its centre has
  // only some 4 units of room in an area 10 wide.
  for (int i = 0; i < 90; ++i) {
    x -= 40;  // the finger goes left, so the view goes right
    engine::Input().FingerMove(0, {x, 960});
    s.Frames(1);
    // The limit is checked after every frame, since a view that overshot and was pulled back later
    // would pass a check at the end. The small margin allows for float rounding.
    ASSERT_LE(s.Position().x, -10 - s.HalfWidth() + 1e-4f) << "frame " << i;
  }
  EXPECT_NEAR(s.Position().x, -10 - s.HalfWidth(), 1e-3f);
  EXPECT_EQ(s.Position().z, -10);
}

TEST(CameraControl, ADragMovesTheMapWithTheFinger) {
  CameraScene s(GameMode::CLASSIC, 2);  // the whole map is open
  s.control->UpdateClamp();
  s.Frames(70);
  engine::Input().FingerDown(0, {540, 960});
  s.Frames(1);
  const Vec3 before = s.Position();
  // The finger goes right and down, so the camera must go left and up; the opposite signs in the
  // two expectations below come from this.
  engine::Input().FingerMove(0, {540 + 100, 960 - 50});
  s.Frames(1);
  const float units = 1 / s.camera->pixelsPerUnit();
  const Vec3 after = s.Position();
  // Halfway to a target `speed` times the finger's movement in world units, against it.
  EXPECT_NEAR(after.x - before.x, -100 * units * s.control->speed / 2, 1e-4f);
  EXPECT_NEAR(after.y - before.y, 50 * units * s.control->speed / 2, 1e-4f);
}

TEST(CameraControl, AStillFingerLeavesTheCameraExactlyWhereItIs) {
  CameraScene s(GameMode::CLASSIC);
  s.control->UpdateClamp();  // area 0: the camera at x 0 is outside the rectangle
  s.Frames(70);
  // The camera stands at x 0 while the first area ends at -10. Any clamp during the 20 frames
  // would therefore move it, and the exact comparison would show that.
  const Vec3 start = s.Position();
  engine::Input().FingerDown(0, {300, 300});
  s.Frames(20);
  EXPECT_EQ(s.Position(), start) << "no pan input, no clamp";
}

TEST(CameraControl, NoPanOrZoomWhileLockedOrFromTheInterface) {
  // Each pass has exactly one obstacle: first the lock with no interface, then an interface
  // covering everything with the lock open. So neither can hide a failure of the other.
  for (bool overUi : {false, true}) {
    CameraScene s(GameMode::CLASSIC, 2);
    s.control->UpdateClamp();
    s.Frames(70);
    s.control->isLock = !overUi;
    if (overUi) engine::Input().isOverUi = [](engine::Vec2) { return true; };
    const Vec3 start = s.Position();
    const float size = s.camera->orthographicSize;
    engine::Input().FingerDown(0, {540, 960});
    s.Frames(1);
    engine::Input().FingerMove(0, {100, 400});
    engine::Input().Wheel(3, {540, 960});
    s.Frames(1);
    EXPECT_EQ(s.Position(), start) << (overUi ? "started over the interface" : "locked");
    EXPECT_EQ(s.camera->orthographicSize, size) << (overUi ? "wheel over the interface" : "locked");
  }
}

struct ZoomCase {
  GameMode mode;
  float notches;  // per frame; positive zooms in
  float limit;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << ToString(c.mode) << " notches " << c.notches; }

class CameraZoomLimit : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(CameraZoomLimit, StopsAtTheLimit) {
  const ZoomCase c = GetParam();
  CameraScene s(c.mode, 2);
  // A notch outwards multiplies the size by 1.1, so two a frame give 1.21. Going from 3 to 12
  // takes about 8 frames at that rate, and the rest of the 40 push against the limit.
  for (int i = 0; i < 40; ++i) {
    engine::Input().Wheel(c.notches, {540, 960});
    s.Frames(1);
    ASSERT_GE(s.camera->orthographicSize, s.control->minCamSize);
    ASSERT_LE(s.camera->orthographicSize, s.control->maxCamSize);
  }
  EXPECT_FLOAT_EQ(s.camera->orthographicSize, c.limit);
}

// The document allows 12 in every case, yet SPECIAL, DARK, DAILY and EVENT_DAILY are expected to
// stop at 10. The mode therefore lowers the farthest zoom on its own.
INSTANTIATE_TEST_SUITE_P(Limits, CameraZoomLimit,
                         ::testing::Values(ZoomCase{GameMode::CLASSIC, 2, 3}, ZoomCase{GameMode::CLASSIC, -2, 12},
                                           ZoomCase{GameMode::PAIR, -2, 12}, ZoomCase{GameMode::SPECIAL, -2, 10},
                                           ZoomCase{GameMode::DARK, -2, 10}, ZoomCase{GameMode::DAILY, -2, 10},
                                           ZoomCase{GameMode::EVENT_DAILY, -2, 10}));

TEST(CameraControl, TheAreaFlyOverEndsOnTheAreasPostAndClearsItsClouds) {
  CameraScene s(GameMode::CLASSIC, 1, true);
  s.SetArea(1);
  s.control->isLock = true;  // the new-area panel held the camera
  s.control->Init();
  s.env.engine.RunFor(0.5);
  // Half a second in, the camera must still be on its way; a jump straight to the post would pass
  // the checks that follow, but not this one.
  EXPECT_NE(s.Position(), s.doc.camPost[1]);
  s.env.engine.RunFor(3.0);
  EXPECT_EQ(s.Position(), s.doc.camPost[1]);
  EXPECT_EQ(s.camera->orthographicSize, 8);
  EXPECT_FALSE(s.control->isLock);
  EXPECT_EQ(s.control->mapMaxX, s.doc.clamps[1].xMax());

  // The clouds get time of their own after the flight. Only the group with the opened area's
  // number is switched off, while its neighbours and the parent node stay on.
  s.env.engine.RunFor(3.0);
  engine::Node* clouds = s.map->Find("Clouds");
  ASSERT_NE(clouds, nullptr);
  EXPECT_TRUE(clouds->activeSelf()) << "two areas still have clouds";
  EXPECT_TRUE(clouds->Find("Clouds0")->activeSelf());
  EXPECT_FALSE(clouds->Find("Clouds1")->activeSelf());
  EXPECT_TRUE(clouds->Find("Clouds2")->activeSelf());
}

TEST(CameraControl, OutsideClassicTheFlyOverLeavesTheLockToItsOwner) {
  // Area number and mode act separately here: the stored 2 picks the post at (5, 2), while PAIR
  // picks the whole map, whose right edge is 20.
  CameraScene s(GameMode::PAIR, 1, true);
  s.SetArea(2);
  s.control->isLock = true;
  s.control->UpdateClamp();
  s.env.engine.RunFor(3.5);
  EXPECT_EQ(s.Position(), s.doc.camPost[2]);
  EXPECT_EQ(s.camera->orthographicSize, 8) << "the slow zoom after the pause";
  EXPECT_TRUE(s.control->isLock);
  EXPECT_EQ(s.control->mapMaxX, s.doc.clamps.back().xMax());
}

TEST(CameraControl, WithoutRectanglesTheViewIsNotLimited) {
  CameraScene s(GameMode::CLASSIC);
  // The list is emptied after the scene is built, so UpdateClamp meets a configuration with no
  // rectangle. The position then passes through as given, apart from the camera's own depth of
  // -10.
  s.config->clamps.clear();
  s.control->UpdateClamp();
  EXPECT_EQ(s.control->ClampCamera({500, -500, 0}), (Vec3{500, -500, -10}));
}

TEST(CameraControl, TheEndOfDarkShotPullsBackOverTheFraming) {
  CameraScene s(GameMode::DARK, 1, true, Map(true));
  s.control->Init();
  s.env.engine.RunFor(1.0);
  s.control->MoveCameraEndDark();
  s.env.engine.RunFor(1.1);
  const engine::Vec2 c = s.doc.clampSpecial.center();
  // The frame's centre is (0, 0), so the shot ends at (0, -0.6). It also changes the depth from
  // -10 to -1, unlike the clamped moves.
  EXPECT_EQ(s.Position(), (Vec3{c.x, c.y - 0.6f, -1}));
  EXPECT_EQ(s.camera->orthographicSize, 11.5f);
}

TEST(CameraControl, OutsideClassicEveryCloudGoes) {
  CameraScene s(GameMode::TIME, 1, true);
  s.control->Init();
  // The parent goes dark within Init, before any frame. The areas below it are read through
  // activeSelf, which is their own switch, so the later checks do not pass merely because the
  // parent is off.
  EXPECT_FALSE(s.map->Find("Clouds")->activeSelf());
  s.env.engine.RunFor(3.0);
  for (const char* area : {"Clouds1", "Clouds2", "Clouds3"})
    EXPECT_FALSE(s.map->Find("Clouds")->Find(area)->activeSelf()) << area;
}

TEST(CameraControl, SpecialMapsAreFramedByTheirOwnRectangle) {
  CameraScene s(GameMode::DARK, 1, true, Map(true));
  s.control->Init();
  s.env.engine.RunFor(1.0);
  const Rect frame = s.doc.clampSpecial;
  EXPECT_FLOAT_EQ(s.control->mapMinX, frame.x);
  EXPECT_FLOAT_EQ(s.control->mapMaxX, frame.xMax());
  EXPECT_FLOAT_EQ(s.control->mapMinY, frame.y);
  EXPECT_FLOAT_EQ(s.control->mapMaxY, frame.yMax());
  EXPECT_EQ(s.Position(), (Vec3{frame.center().x, frame.center().y, -10}));
}

TEST(CameraControl, TheHintZoomsInOnTheItemWithinTheArea) {
  CameraScene s(GameMode::CLASSIC);
  s.control->UpdateClamp();
  s.Frames(70);
  engine::Node& spot = s.env.scene().CreateRoot("SpotLight");
  spot.localPosition = {0, 0, 4};
  // The spotlight starts switched off at a depth of its own. The hint has to switch it on and take
  // only x and y from the item, leaving z at 4.
  spot.SetActive(false);
  s.config->SpotLight = &spot;
  engine::Node& pointNode = s.env.scene().CreateRoot("point0");
  pointNode.localPosition = {-19.5f, 11.5f, 0};  // in the corner of the first area
  PointConfig& point = pointNode.AddComponent<PointConfig>();

  s.control->MoveCameraHint(point);
  s.env.engine.RunFor(2.5);
  EXPECT_EQ(s.camera->orthographicSize, CameraControl::kHintCamSize);
  // Clamped at the final size: as close to the corner as a view of height 6 allows.
  EXPECT_NEAR(s.Position().x, -20 + 3 * s.camera->aspect(), 1e-4f);
  EXPECT_NEAR(s.Position().y, 12 - 3, 1e-4f);
  EXPECT_TRUE(spot.activeSelf());
  EXPECT_EQ(spot.position(), (Vec3{-19.5f, 11.5f, 4}));
}

}  // namespace

// ---- Comfort settings ----

// Drag and pinch sensitivity scale the camera's answer; the cap stops the zoom-out at its
// share of the map's farthest, never closer than the nearest.
struct ComfortCase {
  const char* what;
  int32_t pan, pinch, cap;
  float panShare;       // of the default drag's move
  float zoomAfterOne;   // after one wheel notch out from size 6
  float farthest;
  // It has a default so that only the last case needs to name it. There the cap gives 55% of 12 =
  // 6.6, which is nearer than 8, so 8 becomes the farthest zoom as well.
  float nearest = 3;  // the map's own nearest zoom
};

class CameraComfort : public ::testing::TestWithParam<ComfortCase> {};

TEST_P(CameraComfort, ScalesTheAnswerAndCapsTheZoom) {
  const ComfortCase c = GetParam();
  CameraScene s(GameMode::CLASSIC, 2);
  s.control->UpdateClamp();
  s.Frames(70);
  // Set before the comfort settings arrive, because the farthest zoom checked below depends on
  // both the cap and this value.
  s.control->minCamSize = c.nearest;
  ComfortSettings comfort;
  comfort.panSensitivity = c.pan;
  comfort.pinchSensitivity = c.pinch;
  comfort.zoomOutCap = c.cap;
  s.gm->SetComfort(comfort);
  EXPECT_EQ(s.control->comfort, comfort) << "heard from the game manager";
  EXPECT_FLOAT_EQ(s.control->FarthestZoom(), c.farthest);

  engine::Input().FingerDown(0, {540, 960});
  s.Frames(1);
  const Vec3 before = s.Position();
  engine::Input().FingerMove(0, {540 + 100, 960});
  s.Frames(1);
  const float units = 1 / s.camera->pixelsPerUnit();
  EXPECT_NEAR(s.Position().x - before.x, -100 * units * s.control->speed / 2 * c.panShare, 1e-4f);
  // The finger is lifted before the wheel turns, so the zoom is measured without a drag going on.
  engine::Input().FingerUp(0, {640, 960});
  s.Frames(1);

  // A fixed start makes one notch predictable. Pinch sensitivity acts as an exponent on the factor
  // 1.1: 200 gives 6 * 1.21 = 7.26, and 50 gives 6 * 1.0488, about 6.29.
  s.camera->orthographicSize = 6;
  engine::Input().Wheel(-1, {540, 960});
  s.Frames(1);
  EXPECT_NEAR(s.camera->orthographicSize, c.zoomAfterOne, 1e-4f);
  for (int i = 0; i < 40; ++i) {
    engine::Input().Wheel(-2, {540, 960});
    s.Frames(1);
  }
  EXPECT_FLOAT_EQ(s.camera->orthographicSize, c.farthest);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CameraComfort,
    ::testing::Values(ComfortCase{"defaults", 100, 100, 100, 1, 6 * 1.1f, 12},
                      ComfortCase{"half drag, double pinch", 50, 200, 100, 0.5f, 6 * 1.1f * 1.1f, 12},
                      ComfortCase{"double drag, half pinch", 200, 50, 100, 2, 6 * std::sqrt(1.1f), 12},
                      ComfortCase{"capped", 100, 100, 55, 1, 6 * 1.1f, 6.6f},
                      ComfortCase{"a cap under the nearest", 100, 100, 55, 1, 8, 8, 8}),
    [](const ::testing::TestParamInfo<ComfortCase>& info) {
      std::string name = info.param.what;
      // Test names may hold only letters, digits and underscores, so "half drag, double pinch"
      // becomes "half_drag__double_pinch". The cast matters because isalnum is undefined for
      // negative values other than EOF, and char may be signed.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST(CameraControl, WithReducedMotionAnAreaOpensWithoutTheFlyOver) {
  CameraScene s(GameMode::CLASSIC, 1, true);
  ComfortSettings comfort;
  comfort.reducedMotion = true;
  s.gm->SetComfort(comfort);
  s.SetArea(1);
  s.control->isLock = true;
  bool ended = false;
  engine::Listening heard;
  heard.To<AreaFlyOverEnded>([&](const AreaFlyOverEnded&) { ended = true; });
  // No frame runs between this call and the checks on position, size, event and lock, so all four
  // have to be settled inside Init itself.
  s.control->Init();
  EXPECT_EQ(s.Position(), s.doc.camPost[1]) << "put there at once";
  EXPECT_EQ(s.camera->orthographicSize, 8);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(s.control->isLock);
  s.env.engine.RunFor(1.0);  // the clouds' fade, shortened
  EXPECT_FALSE(s.map->Find("Clouds")->Find("Clouds1")->activeSelf());
  EXPECT_EQ(s.Position(), s.doc.camPost[1]);
}
