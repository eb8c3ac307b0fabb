#pragma once
// The map's camera: the player drags to pan and pinches (or turns the wheel) to zoom, the
// view stays inside the open part of the map, and the scripted moves fly it around: the
// fly-over when an area opens, the booster moves, the special framing and the end-of-dark
// shot.
#include <limits>
#include <vector>

#include "platform/Announce.h"
#include "platform/Camera.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/Touch.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "records/ComfortSettings.h"
#include "records/MapDocument.h"

class CloudsControl;
class PointConfig;

class CameraControl : public engine::SceneSingleton<CameraControl> {
public:
  static constexpr float kSpecialMaxCamSize = 10;
  static constexpr float kHintCamSize = 3;

  // Authored with the scene (the map's values through Author).
  engine::Weak<engine::Camera> camera;  // taken from this node when left unset
  float minCamSize = 3, maxCamSize = 12;
  std::vector<engine::Vec3> camPost;  // camera position per area progress
  engine::Vec3 centerCampost{};       // the whole-map view the fly-over starts from
  engine::Weak<engine::Node> clouds;  // the cloud layer; from the map when left unset
  std::vector<engine::Weak<CloudsControl>> cloudControls;  // index = area; from the map when left empty

  float speed = 3;
  // The player's comfort settings: drag and pinch sensitivity, the zoom-out cap, reduced
  // motion. Taken from the game manager when enabled and whenever they change.
  ComfortSettings comfort{};
  engine::FingerFilter Use{true};

  // The rectangle the view is kept in; nothing limits it until the first UpdateClamp.
  engine::Rect clamp{};
  float mapMinX = -std::numeric_limits<float>::infinity(), mapMaxX = std::numeric_limits<float>::infinity();
  float mapMinY = -std::numeric_limits<float>::infinity(), mapMaxY = std::numeric_limits<float>::infinity();
  bool isLock = false;
  // Where the in-game screen covers the top or bottom edge of the view, the view may run past
  // the rectangle as far as the cover reaches, so that nothing near that edge of the map stays
  // under the interface; where nothing covers the edge, it stops at the rectangle. The top bar
  // stays put: its cover is in interface units (of the UiCanvas reference). The find list's
  // strip slides away on its button, so its cover is measured where it is.
  float coveredTop = 0;
  engine::Weak<engine::RectTransform> bottomBar;
  // The map's painted ground (from Author): however far the interface covers, the view never
  // shows past it. Empty: nothing is painted beyond the rectangle.
  engine::Rect ground{};

  // Takes the map's camera positions, zoom limits and painted ground (its rectangles go to
  // GameConfig.clamps).
  void Author(const MapDocument& map);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Start of play, once the map's progress is loaded.
  void Init();
  // Chooses the rectangle for the current area progress and plays the area fly-over.
  void UpdateClamp();
  // `target` moved just far enough that the view at the current size stays in the rectangle.
  engine::Vec3 ClampCamera(engine::Vec3 target) const;

  void MoveCameraHint(PointConfig& point);
  void MoveCameraHint_Higlight(PointConfig& point);
  // The highlight's overview: to the point, clamped, while the view widens to `size`.
  void MoveCameraHighlightOut(PointConfig& point, float size, float seconds);
  void MoveCameraEndDark();
  void MoveCameraSpecial();
  void SetupSpecialMap() { MoveCameraSpecial(); }
  void LockCamera() { isLock = true; }
  void UnlockCamera() { isLock = false; }

  // The farthest the player's pinch zooms out: the map's own limit, or less under the
  // comfort cap, never closer than the nearest zoom.
  float FarthestZoom() const;

  // The stored number of areas opened beyond the first.
  int AreaProgress() const;

private:
  engine::Tween& ZoomTo(float size, float seconds);
  void SetEdges(engine::Rect rect);
  void BindMapClouds();
  void FadeClouds(int area);
  void ShowSpotLight(const engine::Weak<PointConfig>& point);
  engine::Routine FrameSpecial();
  // The area's opening without the fly-over: the view is put there and the clouds fade.
  void OpenAreaStill(int area, GameMode mode);

  bool IsLevelWon() const;
  bool IsMarketingBuild() const;

  bool warnedNoClamps_ = false;
  engine::Listening listening_;
};
