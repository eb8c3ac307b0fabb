/*
 * Draws a small overview of the open part of the map, with optional dots for found items and an
 * outline of the camera's view, and lets a finger on it move the camera. Start fixes the map's
 * rectangle and finds a picture, or has one drawn a frame later. After that, Update and DrawUi
 * both go through Shown and Fit, so the place a finger touches and the place drawn there agree.
 * World positions become fractions of the shown rectangle and then pixels; a drag takes the same
 * path backwards.
 */
#include "screens/ingame/MiniMap.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Touch.h"
#include "platform/ui/RectTransform.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/GameContent.h"
#include "play/LookRecorder.h"
#include "play/MapManager.h"
#include "play/MapThumbnail.h"
#include "play/PointConfig.h"
#include "records/ContentLibrary.h"
#include "records/GameMode.h"
#include "state/GameManager.h"

namespace {

constexpr engine::Color kGround{0.55f, 0.75f, 0.45f, 1};
constexpr engine::Color kViewEdge{1, 1, 1, 0.95f};
constexpr engine::Color kDot{1, 0.85f, 0.2f, 1};
constexpr float kEdgePixels = 2;
constexpr float kDotPixels = 5;
constexpr float kGapUnderMenu = 12;

engine::Camera* MapCamera() {
  return CameraControl::Exists() ? CameraControl::instance->camera.get() : nullptr;
}

}  // namespace

MiniMapPlaces PlaceMiniMap(bool boostersOnLeft) {
  // Anchored at the top corner of the free side; x runs inwards from that side.
  const float side = boostersOnLeft ? 1.f : 0.f;
  // Offsets are positive rightwards, so a right-hand anchor needs negative ones to move into the
  // screen.
  const float inwards = boostersOnLeft ? -1.f : 1.f;
  MiniMapPlaces p;
  p.menuButton = {{side, 1},
                  {inwards * MiniMap::kSideMargin, -(MiniMap::kTopBarCover + 14)},
                  {MiniMap::kMenuSize, MiniMap::kMenuSize}};
  const float menuLower = MiniMap::kTopBarCover + 14 + MiniMap::kMenuSize;
  // The mini-map clears whichever reaches lower, the menu button or the timer. With edges 200 and
  // 230 down it starts at 242, while the list starts at 212 and so opens across it.
  const float top = std::max(menuLower, MiniMap::kTimerLowerEdge) + kGapUnderMenu;
  p.miniMap = {{side, 1}, {inwards * MiniMap::kSideMargin, -top}, MiniMap::kSize};
  p.menuList = {{side, 1}, {inwards * MiniMap::kSideMargin, -(menuLower + kGapUnderMenu)}, MiniMap::kMenuListSize};
  return p;
}

void MiniMap::Start() {
  if (MapManager::Exists()) mapRect = MapManager::instance->backdrop;
  // A picture set beforehand is kept.
  if (picture || !GameManager::Exists()) return;
  const auto entry = GameManager::instance->CurrentLevel(true);
  if (!entry || entry->lvMap.empty()) return;
  GameContent& content = GameContent::Current();
  const std::filesystem::path file = content.root() / content_files::kMapsFolder / (entry->lvMap + ".json");
  const bool grey = GameManager::instance->currentMode == GameMode::DARK;
  // Usually drawn already for the level card; drawn soon (once, then cached) otherwise.
  picture = content.thumbnails().Cached(file, entry->lvMap, grey);
  std::error_code missing;
  // The error code overload makes a failed file check count as no file instead of throwing.
  // Without a picture, DrawUi falls back to a plain fill.
  if (!picture && std::filesystem::exists(file, missing)) StartRoutine(DrawThumbnail(file, entry->lvMap, grey));
}

// The path and name are taken by value because the routine resumes after Start has returned and
// its locals are gone.
engine::Routine MiniMap::DrawThumbnail(std::filesystem::path mapFile, std::string lvMap, bool grey) {
  // Drawing it is a whole map's drawing: not in the frame that opens the level, which has its own.
  co_await engine::NextFrame();
  picture = GameContent::Current().thumbnails().Get(mapFile, lvMap, grey);
}

// With no open rectangle recorded the whole map is shown. If that is empty too, Fit returns zero
// size and both drawing and dragging stop there.
engine::Rect MiniMap::Shown() const {
  const engine::Rect open = LookRecorder::OpenRect();
  if (open.width > 0 && open.height > 0) return mapRect.width > 0 ? engine::Intersect(open, mapRect) : open;
  return mapRect;
}

// Largest centred rectangle of the world's shape inside the box. A 40 by 20 world in a 100 by 100
// box scales by 2.5 to 100 by 50, with 25 left above and below.
engine::Rect MiniMap::Fit(engine::Rect world, engine::Rect box) {
  if (world.width <= 0 || world.height <= 0 || box.width <= 0 || box.height <= 0) return {box.x, box.y, 0, 0};
  const float k = std::min(box.width / world.width, box.height / world.height);
  const float w = world.width * k, h = world.height * k;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// The frame hugs the open part's shape within its full size, its corner kept, so a narrow
// first area shows no empty bands beside it.
void MiniMap::FitFrame(engine::Rect world) {
  engine::Node* frame = node().parent();
  auto* rect = frame ? frame->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::Vec2 inner{kSize.x - 2 * kFramePadding, kSize.y - 2 * kFramePadding};
  const engine::Rect fitted = Fit(world, {0, 0, inner.x, inner.y});
  // The padding taken off before fitting is added back here. An empty world gives the full size.
  rect->sizeDelta = fitted.width > 0 ? engine::Vec2{fitted.width + 2 * kFramePadding, fitted.height + 2 * kFramePadding} : kSize;
}

// A finger that went down on the overview drags the view's centre along with it.
void MiniMap::Update() {
  const engine::Rect world = Shown();
  // Done before the early returns, so the frame follows a newly opened area even while the camera
  // is locked.
  FitFrame(world);
  engine::Camera* cam = MapCamera();
  const auto* rect = node().GetComponent<engine::RectTransform>();
  if (!cam || !rect || !CameraControl::Exists()) return;
  const CameraControl& control = *CameraControl::instance;
  if (control.isLock || (CoreGameManager::Exists() && CoreGameManager::instance->isWin)) return;
  const engine::Rect drawn = Fit(world, rect->screenRect());
  if (drawn.width <= 0) return;
  for (const engine::Finger& finger : engine::Input().fingers()) {
    // The test uses where the finger went down: a drag may leave the overview and keep steering,
    // and one begun on the map does not take over when it crosses.
    if (finger.up || !rect->ContainsScreenPoint(finger.startScreenPosition)) continue;
    // With the picture starting at 100 and 200 wide, a finger at 150 gives 0.25, a quarter of the
    // way across the world. Beyond the edge it stays at 0 or 1.
    const float u = engine::Clamp01((finger.screenPosition.x - drawn.x) / drawn.width);
    const float v = engine::Clamp01((finger.screenPosition.y - drawn.y) / drawn.height);
    const engine::Vec3 target{world.x + u * world.width, world.y + v * world.height, cam->node().position().z};
    // The camera keeps its own depth, and ClampCamera decides the final position. The first
    // matching finger wins, so two cannot pull the view apart in one frame.
    cam->node().SetPosition(control.ClampCamera(target));
    return;
  }
}

void MiniMap::DrawUi(engine::Canvas& canvas, const engine::UiFrame& frame, engine::Color tint, float pixelsPerUnit) {
  const engine::Rect world = Shown();
  const engine::Rect drawn = Fit(world, frame.ScreenBounds());
  if (drawn.width <= 0 || drawn.height <= 0) return;
  const engine::Color ground = engine::Multiply(kGround, tint);
  if (picture && mapRect.width > 0 && mapRect.height > 0) {
    // The picture spans the whole map, so the crop is given in fractions of it. An open part
    // starting 25 into a 100-wide map and 50 wide gives 0.25 and 0.5.
    const engine::Rect crop{(world.x - mapRect.x) / mapRect.width, (world.y - mapRect.y) / mapRect.height,
                            world.width / mapRect.width, world.height / mapRect.height};
    const std::array<engine::Vec2, 4> corners{engine::Vec2{drawn.x, drawn.y}, engine::Vec2{drawn.xMax(), drawn.y},
                                              engine::Vec2{drawn.xMax(), drawn.yMax()},
                                              engine::Vec2{drawn.x, drawn.yMax()}};
    canvas.DrawQuad(picture, corners, crop, engine::Multiply(engine::Color{1, 1, 1, 1}, tint), 0);
  } else {
    canvas.FillRect(drawn, ground);
  }
  // The world's sizes are above zero here, since Fit returns an empty rectangle otherwise and the
  // method has already left.
  const float kx = drawn.width / world.width, ky = drawn.height / world.height;
  auto toScreen = [&](engine::Vec2 p) { return engine::Vec2{drawn.x + (p.x - world.x) * kx, drawn.y + (p.y - world.y) * ky}; };

  // The floor keeps marks visible at small scales: a dot is at least 1.25 pixels across.
  const float scale = std::max(pixelsPerUnit, 0.25f);
  if (showDots && MapManager::Exists()) {
    const float d = kDotPixels * scale;
    const engine::Color dot = engine::Multiply(kDot, tint);
    for (const auto& point : MapManager::instance->allPoints) {
      if (!point || !point->itemInfo.isFound) continue;
      const engine::Vec3 at = point->node().position();
      // Found items outside the shown part would land outside the picture.
      if (!world.Contains({at.x, at.y})) continue;
      const engine::Vec2 s = toScreen({at.x, at.y});
      canvas.FillRect({s.x - d / 2, s.y - d / 2, d, d}, dot);
    }
  }

  if (const engine::Camera* cam = MapCamera()) {
    // Cutting the view to the shown part keeps the outline within the picture; a view wholly
    // outside draws none.
    const engine::Rect view = engine::Intersect(cam->viewRect(), world);
    if (view.width > 0 && view.height > 0) {
      const engine::Vec2 a = toScreen({view.x, view.y}), b = toScreen({view.xMax(), view.yMax()});
      const float e = kEdgePixels * scale;
      const engine::Color edge = engine::Multiply(kViewEdge, tint);
      // Four thin bars form the outline, each lying inwards from its edge so that none sticks out
      // of the view's rectangle.
      canvas.FillRect({a.x, a.y, b.x - a.x, e}, edge);
      canvas.FillRect({a.x, b.y - e, b.x - a.x, e}, edge);
      canvas.FillRect({a.x, a.y, e, b.y - a.y}, edge);
      canvas.FillRect({b.x - e, a.y, e, b.y - a.y}, edge);
    }
  }
}
