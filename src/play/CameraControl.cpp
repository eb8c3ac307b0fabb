/*
 * Moves and zooms the map camera, by the player's fingers in Update and by tweens for the scripted
 * moves, and owns the map edges that ClampCamera holds a position to. OnEnable subscribes the
 * events: MapStarted runs Init, which binds the clouds and then calls UpdateClamp, while closing
 * the area panel calls UpdateClamp alone. UpdateClamp starts the area opening and picks the edges
 * from GameConfig; on a special map a routine replaces those edges at least a frame later. Tween
 * callbacks hold the control weakly and test it and its camera again, because either may be gone
 * when they run.
 */
#include "play/CameraControl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "ads/AdsManager.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/ui/UiCanvas.h"
#include "play/CloudsControl.h"
#include "play/CoreGameManager.h"
#include "play/LevelEvents.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"
#include "records/GameMode.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"
#include "state/ComfortStore.h"
#include "state/ProgressEvents.h"

namespace {

// These are orthographic sizes, half the height of the view in world units: 5.3 shows 10.6 units
// from top to bottom, so a larger number is farther out.
constexpr float kAreaZoom = 5.3f;       // the view of a freshly opened map
constexpr float kOverviewZoom = 27.5f;  // the whole map, where the fly-over starts
constexpr float kAreaCloseZoom = 8;     // the opened area, where the fly-over ends
constexpr float kEndDarkZoom = 11.5f, kEndDarkZoomMkt = 22.5f;

// Awake caps the zoom for these modes, and UpdateClamp starts the special framing for them even
// when the map has not supplied its frame node yet.
bool FramedMode(GameMode mode) {
  return mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY ||
         mode == GameMode::EVENT_DAILY;
}

// Without a game manager this counts as level 1, so a classic map then uses the rectangle of its
// area progress.
int LevelNumber() { return GameManager::Exists() ? GameManager::instance->lvMapComplete : 1; }

// An index past the end of a per-area list reads its last entry: the last area covers the map.
template <class T>
const T* AtArea(const std::vector<T>& list, int area) {
  // The empty test must come first, as size() - 1 would wrap round on an empty list. With three
  // entries, area 5 reads index 2 and area -1 reads index 0. The result points into the list and
  // lasts only as long as the list is unchanged.
  if (list.empty()) return nullptr;
  return &list[std::min(static_cast<std::size_t>(std::max(area, 0)), list.size() - 1)];
}

// The framing of a special map, as the rectangle its drawer covers.
bool SpecialFrame(engine::Rect& out) {
  if (!MapManager::Exists()) return false;
  engine::Node* frame = MapManager::instance->clampSpecial.get();
  if (!frame) return false;
  const engine::Vec3 p = frame->position();
  // A frame node without a sprite drawer keeps this zero size, and the call still succeeds with a
  // rectangle that is just the node's position.
  engine::Vec2 s{};
  if (auto* drawer = frame->GetComponent<engine::SpriteRenderer>()) {
    const engine::Rect b = drawer->bounds();
    s = {b.width, b.height};
  }
  // The node's position is taken as the centre and turned into the lower corner: centre (10, 4)
  // with size (8, 6) gives corner (6, 1).
  out = {p.x - s.x / 2, p.y - s.y / 2, s.x, s.y};
  return true;
}

}  // namespace

// Run after Awake, this would put the map's own maxCamSize back over the cap that Awake sets for
// the framed modes.
void CameraControl::Author(const MapDocument& map) {
  minCamSize = map.minCamSize;
  maxCamSize = map.maxCamSize;
  camPost = map.camPost;
  centerCampost = map.centerCampost;
  ground = map.backdrop.rect;
}

void CameraControl::Awake() {
  if (!camera) camera = node().GetComponent<engine::Camera>();
  if (!camera) engine::Log::Error("CameraControl: no camera on " + node().name + "; the view stays put");
  if (FramedMode(Mode())) maxCamSize = kSpecialMaxCamSize;
}

// The camera takes the map when the progress store has placed it, and renews its limits
// when the player closes the new-area panel.
void CameraControl::OnEnable() {
  // Read once here, because ComfortChanged reports only changes made after the subscription.
  if (GameManager::Exists()) comfort = GameManager::instance->Comfort();
  listening_.To<ComfortChanged>([this](const ComfortChanged& e) { comfort = e.settings; });
  listening_.To<MapStarted>([this](const MapStarted&) { Init(); });
  listening_.To<AreaPanelClosed>([this](const AreaPanelClosed&) { UpdateClamp(); });
}

void CameraControl::OnDisable() { listening_.Clear(); }

void CameraControl::Update() {
  engine::Camera* cam = camera.get();
  // A locked camera or a won level ignores drags and pinches, but running tweens still move the
  // view.
  if (!cam || isLock || IsLevelWon()) return;

  const engine::Vec2 delta = Use.ScreenDelta();
  // Compares squared lengths, so movement shorter than 0.00001 counts as no drag.
  if (delta.x * delta.x + delta.y * delta.y >= 1e-10f) {
    // The finger's movement in world units, so the map travels with the finger.
    const float unitsPerPixel = static_cast<float>(comfort.panSensitivity) / 100 / cam->pixelsPerUnit();
    const engine::Vec3 here = cam->node().position();
    engine::Vec3 target = here;
    // The camera goes against the finger, and covers half of the way to the clamped target in one
    // frame. At sensitivity 100, 50 pixels per unit and speed 3, a drag of 10 pixels sets a target
    // 0.6 units away and moves the camera 0.3.
    target.x -= delta.x * unitsPerPixel * speed;
    target.y -= delta.y * unitsPerPixel * speed;
    cam->node().SetPosition(engine::Lerp(here, ClampCamera(target), 0.5f));
  }

  const float pinch = Use.PinchScale(true);
  // A ratio of 1 is no pinch; zero or a negative ratio would give an infinite or undefined size in
  // the division below.
  if (pinch != 1 && pinch > 0) {
    // Sensitivity works on the pinch's ratio, so opening and closing stay symmetric.
    const float scale = std::pow(pinch, static_cast<float>(comfort.pinchSensitivity) / 100);
    // Sensitivity 50 turns a ratio of 4 into 2, so a size of 8 becomes 4: spreading the fingers
    // brings the view closer.
    cam->orthographicSize = engine::Clamp(cam->orthographicSize / scale, minCamSize, FarthestZoom());
  }
}

float CameraControl::FarthestZoom() const {
  // With a maxCamSize of 12, a cap of 50 gives 6. A cap of 10 gives 1.2, which is raised to
  // minCamSize, so the range passed to Clamp in Update is never reversed.
  const float capped = maxCamSize * static_cast<float>(std::clamp(comfort.zoomOutCap, 1, 100)) / 100;
  return std::max(minCamSize, capped);
}

// The camera's centre may roam the rectangle shrunk by half the view on each side. With edges 0
// and 20 and a half width of 4, x stays within 4 to 16, so a target of 2 becomes 4.
engine::Vec3 CameraControl::ClampCamera(engine::Vec3 target) const {
  engine::Camera* cam = camera.get();
  if (!cam) return target;
  const float h = cam->orthographicSize, w = h * cam->aspect();
  const float screenHeight = static_cast<float>(engine::Screen::height());
  const float worldPerPixel = 2 * h / screenHeight;
  // The top cover goes from interface units to pixels through the canvas scale, then to world
  // units. At size 5 on a screen 1000 pixels high, one pixel is 0.01 units.
  const float coverTop = coveredTop * engine::UiCanvas::ScaleFor(engine::Screen::width(), engine::Screen::height()) * worldPerPixel;
  float coverBottom = 0;
  if (const engine::RectTransform* bar = bottomBar.get(); bar && bar->node().activeInHierarchy())
    coverBottom = engine::Clamp(bar->screenRect().yMax(), 0, screenHeight) * worldPerPixel;
  // Under the cover, but never past the painted ground.
  const bool painted = ground.width > 0 && ground.height > 0;
  // The extra reach is the smaller of the cover and the painted strip beyond the edge: a cover of
  // 5 units over a strip of 3 allows 3. With no painted ground it is 0.
  const float above = painted ? engine::Clamp(ground.yMax() - mapMaxY, 0, coverTop) : 0;
  const float below = painted ? engine::Clamp(mapMinY - ground.y, 0, coverBottom) : 0;
  // While the edges still have their infinite starting values, none of the comparisons below hold
  // and x and y pass unchanged.
  engine::Vec3 out = target;
  // When the view is wider than the rectangle the lower edge wins.
  if (target.x < mapMinX + w) {
    out.x = mapMinX + w;
  } else if (target.x > mapMaxX - w) {
    out.x = mapMaxX - w;
  }
  if (target.y < mapMinY + h - below) {
    out.y = mapMinY + h - below;
  } else if (target.y > mapMaxY - h + above) {
    out.y = mapMaxY - h + above;
  }
  // The camera keeps its own depth, so the z of a caller's target has no effect.
  out.z = cam->node().position().z;
  return out;
}

int CameraControl::AreaProgress() const {
  if (!DataManager::Exists()) return 0;
  return engine::Prefs().GetInt(DataManager::instance->currentLevel + MyConst::LEVEL_PROGRESS, 0);
}

// Reads the camera without testing it, so callers must do that first. The tween is registered on
// the camera's size property, and the returned reference lets a caller add a delay or callbacks.
engine::Tween& CameraControl::ZoomTo(float size, float seconds) {
  engine::Camera* cam = camera.get();
  return engine::Tweens()
      .To(
          *cam, engine::property::kOrthographicSize, [cam] { return cam->orthographicSize; },
          [cam](float s) { cam->orthographicSize = s; }, size, seconds)
      .SetLink(*this);
}

// ClampCamera reads the four edges and not `clamp`, so the two must be written together, here.
void CameraControl::SetEdges(engine::Rect rect) {
  clamp = rect;
  mapMinX = rect.x;
  mapMaxX = rect.xMax();
  mapMinY = rect.y;
  mapMaxY = rect.yMax();
}

void CameraControl::Init() {
  // The clouds come first: UpdateClamp may fade them at once, and FadeClouds ignores an area that
  // has no entry in the list.
  BindMapClouds();
  const int area = AreaProgress();
  UpdateClamp();

  const GameMode mode = Mode();
  const bool classicStart = mode == GameMode::CLASSIC && LevelNumber() <= 1;
  // On the first classic level, clouds 1 up to the stored progress fade, so progress 2 fades 1 and
  // 2. Everywhere else 1 to 3 fade, and FadeClouds skips those the map does not have.
  const int lastCleared = classicStart ? area : 3;
  for (int k = 1; k <= lastCleared; ++k) FadeClouds(k);
  if (engine::Node* layer = clouds.get(); layer && (area > 2 || mode != GameMode::CLASSIC)) layer->SetActive(false);
}

void CameraControl::UpdateClamp() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const int area = AreaProgress();
  const GameMode mode = Mode();
  engine::Announce(CameraLimitsUpdated{});
  if (comfort.reducedMotion) {
    // A zoom still running would overwrite the size set on the next line.
    engine::Tweens().Kill(*cam);
    cam->orthographicSize = area > 0 ? kAreaCloseZoom : kAreaZoom;
  } else {
    ZoomTo(kAreaZoom, 1);
  }

  if (area > 0 && comfort.reducedMotion) {
    OpenAreaStill(area, mode);
  } else if (area > 0) {
    ZoomTo(kOverviewZoom, 1);
    engine::Weak<CameraControl> self(this);
    // The opening runs in stages: one second out to the whole map, then one second to the area's
    // position while the zoom in starts 0.2 seconds late. `area` and `mode` are captured by value,
    // so progress stored during the flight does not change where it ends.
    engine::Tweens().Move(cam->node(), centerCampost, 1).SetLink(*this).OnComplete([self, area, mode] {
      if (!self || !self->camera) return;
      self->ZoomTo(kAreaCloseZoom, 1.9f).SetDelay(0.2f);
      const engine::Vec3* post = AtArea(self->camPost, area);
      // With no authored positions the camera stays where it is and only the zoom plays.
      const engine::Vec3 to = post ? *post : self->camera->node().position();
      engine::Tweens().Move(self->camera->node(), to, 1).SetLink(*self).OnComplete([self, area, mode] {
        if (!self || !self->camera) return;
        engine::Announce(AreaFlyOverEnded{});
        // Outside CLASSIC the flight ends here, with the clouds not faded and isLock left as it
        // was.
        if (mode != GameMode::CLASSIC) return;
        self->ZoomTo(kAreaCloseZoom, 1);
        self->FadeClouds(area);
        self->isLock = false;
      });
    });
  }

  const std::vector<engine::Rect>* clamps = GameConfig::Exists() ? &GameConfig::instance->clamps : nullptr;
  // Without rectangles the edges stay as they were, and the flag keeps the warning to once per
  // control although UpdateClamp runs again.
  if (!clamps || clamps->empty()) {
    if (!warnedNoClamps_) engine::Log::Warning("CameraControl: the scene has no camera rectangles; the view is not limited");
    warnedNoClamps_ = true;
  } else if (mode == GameMode::CLASSIC && LevelNumber() == 1) {
    // Only the first classic level opens the map area by area; any other level or mode gets the
    // last rectangle.
    SetEdges(*AtArea(*clamps, area));
  } else {
    SetEdges(clamps->back());
  }

  // The routine waits at least a frame, so its edges replace those set just above.
  if (FramedMode(mode) || (MapManager::Exists() && MapManager::instance->clampSpecial)) StartRoutine(FrameSpecial());
}

// Expects the caller to have tested the camera. It announces the same end of the opening as the
// fly-over does, so listeners need not know which of the two ran.
void CameraControl::OpenAreaStill(int area, GameMode mode) {
  engine::Camera* cam = camera.get();
  if (const engine::Vec3* post = AtArea(camPost, area)) cam->node().SetPosition(*post);
  engine::Announce(AreaFlyOverEnded{});
  if (mode != GameMode::CLASSIC) return;
  FadeClouds(area);
  isLock = false;
}

engine::Routine CameraControl::FrameSpecial() {
  co_await engine::NextFrame();
  co_await engine::Until([] { return MapManager::Exists(); });
  engine::Rect frame;
  // Without a frame node the edges chosen by UpdateClamp remain in force.
  if (!SpecialFrame(frame)) co_return;
  MoveCameraSpecial();
  SetEdges(frame);
}

void CameraControl::MoveCameraSpecial() {
  engine::Rect frame;
  engine::Camera* cam = camera.get();
  if (!cam || !SpecialFrame(frame)) return;
  const engine::Vec2 c = frame.center();
  engine::Tweens().Move(cam->node(), {c.x, c.y, cam->node().position().z}, 0.5f).SetLink(*this);
}

void CameraControl::MoveCameraEndDark() {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  if (IsMarketingBuild()) {
    ZoomTo(kEndDarkZoomMkt, 1.5f);
  } else {
    ZoomTo(kEndDarkZoom, 1);
  }
  if (!MapManager::Exists() || !MapManager::instance->clampSpecial) return;
  const engine::Vec3 p = MapManager::instance->clampSpecial->position();
  // Aims 0.6 units below the centre of the frame and sets the depth to -1 instead of keeping the
  // camera's own.
  engine::Tweens().Move(cam->node(), {p.x, p.y - 0.6f, -1}, 1).SetLink(*this);
}

void CameraControl::MoveCameraHint(PointConfig& point) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const engine::Vec3 p = point.node().position();
  const engine::Vec3 target{p.x, p.y, cam->node().position().z};
  engine::Weak<CameraControl> self(this);
  engine::Weak<PointConfig> spot(&point);
  // The unclamped target is kept for the second step. A point 4 units above the lower edge holds
  // the camera at 10 while the size is 10, but at size 3 it can go down to 4 and centre on the
  // point.
  engine::Tweens().Move(cam->node(), ClampCamera(target), 1.5f).SetLink(*this).OnComplete([self, spot, target] {
    if (!self || !self->camera) return;
    self->ShowSpotLight(spot);
    // The clamp tightens as the view shrinks, so the position follows the zoom.
    self->ZoomTo(kHintCamSize, 0.5f).OnUpdate([self, target] {
      if (self && self->camera) self->camera->node().SetPosition(self->ClampCamera(target));
    });
  });
}

void CameraControl::MoveCameraHint_Higlight(PointConfig& point) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const engine::Vec3 p = point.node().position();
  const engine::Vec3 target{p.x, p.y, cam->node().position().z};
  engine::Weak<CameraControl> self(this);
  engine::Weak<PointConfig> spot(&point);
  engine::Tweens().Move(cam->node(), target, 0.3f).SetLink(*this).OnComplete([self, spot, target] {
    if (!self || !self->camera) return;
    self->ShowSpotLight(spot);
    // This move is not clamped. The position is set again at the end because the player can still
    // drag the view during the zoom.
    self->ZoomTo(kHintCamSize, 0.5f).OnComplete([self, target] {
      if (self && self->camera) self->camera->node().SetPosition(target);
    });
  });
}

void CameraControl::MoveCameraHighlightOut(PointConfig& point, float size, float seconds) {
  engine::Camera* cam = camera.get();
  if (!cam) return;
  const engine::Vec3 p = point.node().position();
  engine::Tweens().Move(cam->node(), ClampCamera({p.x, p.y, cam->node().position().z}), seconds).SetLink(*this);
  ZoomTo(size, seconds);
}

void CameraControl::ShowSpotLight(const engine::Weak<PointConfig>& point) {
  if (!point || !GameConfig::Exists()) return;
  engine::Node* light = GameConfig::instance->SpotLight.get();
  if (!light) return;
  const engine::Vec3 p = point->node().position();
  light->SetActive(true);
  // Only x and y follow the point; the light keeps its own depth. It is placed before it is hung
  // under the visual, and without a visual it keeps its present parent.
  light->SetPosition({p.x, p.y, light->position().z});
  if (engine::Node* visual = point->Visual()) light->SetParent(visual, true);
}

void CameraControl::BindMapClouds() {
  if (!MapManager::Exists()) return;
  engine::Node* layer = MapManager::instance->node().Find("Clouds");
  if (!layer) return;
  if (!clouds) clouds = layer;
  if (!cloudControls.empty()) return;
  // The order of the layer's children gives the area index, so child 2 holds the clouds of area 2.
  // A list that is already filled is left alone above.
  for (std::size_t k = 0; k < layer->childCount(); ++k) cloudControls.emplace_back(&AttachCloudsControl(layer->child(k)));
}

void CameraControl::FadeClouds(int area) {
  if (area < 0 || static_cast<std::size_t>(area) >= cloudControls.size()) return;
  if (CloudsControl* c = cloudControls[static_cast<std::size_t>(area)].get()) c->CloudActive();
}

bool CameraControl::IsLevelWon() const { return CoreGameManager::Exists() && CoreGameManager::instance->isWin; }

// The advert orchestrator's marketing capture setting: the wide shot for store videos.
bool CameraControl::IsMarketingBuild() const { return AdsManager::Exists() && AdsManager::instance->isMkt; }
