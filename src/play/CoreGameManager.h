#pragma once
// The controller of the level being played: turns touches on the map into finds, wrong
// taps or nothing, runs the select-then-match protocol of PAIR play, counts finds and
// wrong taps towards capping adverts and records every mode's win. What the screens and
// the events above must show or count is announced (play/LevelEvents.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Announce.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Notification.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SceneSingleton.h"
#include "platform/Touch.h"
#include "platform/Tween.h"
#include "play/HighlightSettings.h"
#include "records/GameMode.h"
#include "records/ItemGroup.h"
#include "records/LevelMapData.h"
#include "records/SpecialType.h"

class DataManager;
class GameManager;
class HighlighPair;
class MapManager;
class PointConfig;

class CoreGameManager : public engine::SceneSingleton<CoreGameManager> {
public:
  static constexpr float kRayDistance = 100;
  // A touch on empty map that lifts sooner than this is a wrong tap; anything longer is a pan.
  static constexpr float kWrongTapSeconds = 0.1f;
  static constexpr float kPairMarkerSeconds = 0.2f;
  static constexpr float kScrollHighlightSeconds = 0.6f;
  static constexpr float kDarkRevealSeconds = 3.5f;
  static constexpr float kCompassShakeSeconds = 0.5f;
  static constexpr float kNeedleViewSize = 8;  // the orthographic size the needle is drawn for
  static constexpr float kHighlightZoomSeconds = 1;
  static constexpr int32_t kMaxLevelNumber = 3;

  // Set in the scene.
  std::uint32_t layerSelect = 0;  // tap targets and blockers
  std::vector<int32_t> limitFound{1};  // finds per "foundCapping" advert, used from the back
  std::vector<int32_t> limitWrong{1};  // wrong taps per "failCapping" advert, likewise
  float compassTime = 10;
  float disShake = 0.65f;
  float shakeStreng = 0.05f;
  int32_t shakeVi = 10;
  int32_t shakeRandom = 68;

  // Level state.
  bool isWin = false;
  GameMode currentMode = GameMode::NONE;
  bool isVibOn = false;
  bool isTut = false;          // the classic first-game tutorial runs
  bool isBoosterTut = false;   // a booster tutorial is on screen: the map takes no taps
  int32_t countFound = 0, countWrong = 0;
  int32_t countFoundIndex = 0, countWrongIndex = 0;
  bool isWrongClick = false;
  engine::Weak<PointConfig> pointClick;
  // The comfort choice of finding on lift rather than on touch (from the game manager at
  // the level's start and whenever it changes).
  bool findOnRelease = false;
  engine::Weak<PointConfig> pointTut;  // the first-play tutorial's target; the screen sets it
  engine::Weak<PointConfig> point1;  // the PAIR selection
  engine::Weak<HighlighPair> hlPair1, hlPair2;

  // Booster state.
  // The needle, at the centre of the view (every booster search measures from it); its
  // picture points along its local negative x axis. The scene sets it, else the map's is taken.
  engine::Weak<engine::Node> compass;
  bool activeCompass = false;
  engine::Weak<PointConfig> targetPoint;
  bool isCompasShaking = false;
  std::vector<engine::Weak<PointConfig>> listAllPoint_Highlight;
  std::vector<engine::Weak<engine::Node>> listAllEffect;

  // Cached managers.
  engine::Weak<MapManager> mapManager;
  engine::Weak<GameManager> gameManager;
  engine::Weak<DataManager> dataManager;
  // The in-game screen introduces itself here: it sits above level play and hears the
  // controller's announcements (play/LevelEvents.h).
  engine::Weak<engine::Component> screenController;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The compass needle follows its target while the compass runs.
  void Update() override;

  void OnFingerDown(const engine::Finger& finger);
  void OnFingerUp(const engine::Finger& finger);
  // Whether the interface has an element under this screen point.
  static bool IsPointerOverUIObject(engine::Vec2 screen);
  bool IsBlock(const PointConfig& point) const;

  void OnFound();
  void OnWrong();
  void ShowHighlightPair(PointConfig& point, bool isFirst);
  void HideHighlightPair();

  void OnClassicGameWin();
  void OnPairModeGameWin();
  void OnTimeModeGameWin();
  void OnSpecialGameWin();
  void OnDarkGameWin();
  void OnDailyGameWin();
  void OnEventDailyGameWin();

  // Booster actions, run by the in-game buttons once they have taken their price.
  // The hint flies the camera to the nearest unfound item (in PAIR, to the selection's twin).
  void ActiveHint();
  // The item the hint would fly to now; null when none is left.
  PointConfig* HintTarget();
  // The needle shows for compassTime seconds and turns towards the nearest unfound item.
  void ActiveCompass();
  // Zooms out, marks up to `settings.amountHighlight` nearby items for a few seconds, then
  // flies to the first; the cooldown is stored first.
  void ActiveHighlight(const HighlightSettings& settings);

  bool IsInitOk() const;
  void FixNull();
  void ActiveFixNull();
  void ResetCountFound() { countFound = 0; }
  void ResetLastPointCompass() { targetPoint.reset(); }

  // "Map3_Level1_CLASSIC": map index + 1, level number, mode name.
  std::string LevelLabel() const;
  // "Daily_Day5_Month12" for the calendar day being played.
  std::string DailyLabel() const;

private:
  void FetchManagers();
  engine::Routine RepairUntilReady();
  void FoundTap(PointConfig& point, engine::Vec2 screen);
  void PairTap(PointConfig& point, engine::Vec2 screen);
  void CommonFindSteps(PointConfig& point, engine::Vec2 screen);
  // Common start of every win handler (`mode` is the handler's): false when the level was
  // already won.
  bool BeginWin(GameMode mode);
  // The entry being played (the base catalogue's for CLASSIC, PAIR and TIME); empty, and
  // logged, without a game manager or an entry.
  std::optional<LevelMapData> CurrentEntry();
  void MarkDailyWon();
  void DeleteMapProgress(const LevelMapData& entry);
  void RaiseLevelNumber(const LevelMapData& entry);
  void SaveCappingPositions();
  void AskCappingAdvert(const std::string& placement);
  // The sound manager, the find list and the camera, each when the scene has one.
  void PlaySoundTrue();
  void PlaySoundWrong();
  void PlaySoundWin();
  void PlaySoundPick();
  void ScrollFindListTo(ItemGroup kind, bool withHighlight);
  void MoveCameraEndDark();

  void ReportLevelEnd(const std::string& label);

  // The compass.
  void EndCompass();
  void TrackNearest(engine::Node& needle);
  void TrackPair(engine::Node& needle);
  void TurnAndShake(engine::Node& needle, const PointConfig& target);
  // The highlight, after the zoom-out and after the marks' time.
  void MarkHighlights(const std::vector<engine::Weak<PointConfig>>& candidates, const HighlightSettings& settings);
  void EndHighlight();
  void ClearHighlightMarks();

  // Find on lift: the item under a finger that went down, kept until that finger lifts;
  // dropped once it drags past the tap distance or a second finger makes it a pinch.
  struct PendingFind {
    engine::Weak<PointConfig> point;
    int finger = 0;
    engine::Vec2 start{};
  };
  std::optional<PendingFind> pending_;
  void FindOnTouch(PointConfig& point, engine::Vec2 screen);
  void WatchPendingFind();

  engine::ListenerToken downToken_ = 0, upToken_ = 0;
  engine::Listening listening_;
  engine::Weak<engine::Tween> compassTimer_;
  engine::Weak<engine::Tween> highlightStep_;  // the zoom-out's end, then the marks' end
};

// The scene's level controller, or null.
inline CoreGameManager* Core() { return CoreGameManager::Exists() ? CoreGameManager::instance.get() : nullptr; }
