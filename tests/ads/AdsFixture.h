/*
 * Builds a running game around the advert services, with the advert network replaced by a scripted
 * one. AdsWorld sets the clock, the provider, the stored preferences and the announcement
 * listeners first, and only then loads the boot scene, because the services act on these as they
 * start. Load and show requests end in ScriptedKit, which records them and stays silent until the
 * test calls Loaded, Displayed, Hidden and the like, which run the callbacks the services
 * registered. Entering the play scene starts StandInLevel, which reports to the orchestrator and
 * zeroes its interstitial timer, so tests can count seconds from Play.
 */
#pragma once
// A run with the advert services as the boot scene makes them (orchestrator, adapter,
// app-open object and their views), a home scene and a play scene holding a stand-in level,
// over a provider the test scripts: it answers only when told to, so every callback can be
// sent in any order.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdEvents.h"
#include "ads/AdsManager.h"
#include "ads/MaxManager.h"
#include "platform/AdProvider.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Picture.h"
#include "platform/Scene.h"
#include "scenes/AdvertServices.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace testing_support {

using engine::AdUnitKind;

// Records what the services ask for and answers only through the methods at the end. An answer for
// a kind with no callbacks registered does nothing, since the empty function is tested before the
// call.
class ScriptedKit final : public engine::AdProvider {
public:
  struct Shown {
    AdUnitKind kind;
    std::string unit, placement;
  };

  bool initialized = false;
  // Both full-screen kinds are entered up front because IsReady uses at(), which throws for a kind
  // that is not in the map.
  std::map<AdUnitKind, bool> ready{{AdUnitKind::Interstitial, false}, {AdUnitKind::Rewarded, false}};
  std::map<AdUnitKind, int> loads{{AdUnitKind::Interstitial, 0}, {AdUnitKind::Rewarded, 0}};
  std::vector<double> loadTimes;  // of interstitial loads, in game seconds
  std::vector<Shown> shows;
  bool bannerCreated = false, bannerShown = false;
  engine::AdKitConfiguration configuration{"VN", engine::ConsentGeography::Other};
  std::map<AdUnitKind, engine::AdUnitCallbacks> callbacks;

  void SetUserId(const std::string&) override {}
  void SetSdkKey(const std::string&) override {}
  void Initialize(std::function<void()> done) override {
    // Posted rather than called here, so the caller of Initialize returns before done runs and
    // requests can arrive while the kit is still down.
    engine::Engine::Current().Post([this, done = std::move(done)] {
      initialized = true;
      done();
    });
  }
  bool IsInitialized() const override { return initialized; }
  void SetCallbacks(AdUnitKind kind, engine::AdUnitCallbacks c) override { callbacks[kind] = std::move(c); }
  void Load(AdUnitKind kind, const std::string&) override {
    // Only counted: readiness changes when the test answers with Loaded or LoadFailed.
    ++loads[kind];
    if (kind == AdUnitKind::Interstitial) loadTimes.push_back(engine::Time().time());
  }
  bool IsReady(AdUnitKind kind, const std::string&) const override { return ready.at(kind); }
  void Show(AdUnitKind kind, const std::string& unit, const std::string& placement) override {
    shows.push_back({kind, unit, placement});
    // Showing uses up the advert, so the kind needs another Loaded before it is ready again.
    ready[kind] = false;
  }
  void CreateBanner(const std::string&) override { bannerCreated = true; }
  void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
  void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
  void ShowBanner(const std::string&) override { bannerShown = true; }
  void HideBanner(const std::string&) override { bannerShown = false; }
  engine::AdKitConfiguration Configuration() const override { return configuration; }
  void ShowConsentFormForExistingUser(std::function<void(const std::string&)>) override {}

  // What the network answers.
  void Loaded(AdUnitKind kind) {
    // Set before the callback, so code that runs inside it already finds the advert ready.
    ready[kind] = true;
    if (auto& f = callbacks[kind].loaded) f("unit");
  }
  void LoadFailed(AdUnitKind kind, const std::string& error = "no fill") {
    ready[kind] = false;
    if (auto& f = callbacks[kind].loadFailed) f("unit", error);
  }
  void DisplayFailed(AdUnitKind kind, const std::string& error = "broken") {
    if (auto& f = callbacks[kind].displayFailed) f("unit", error);
  }
  void Displayed(AdUnitKind kind) {
    if (auto& f = callbacks[kind].displayed) f("unit");
  }
  // Pays out without closing the advert; Hidden is sent separately, so a test can choose the order
  // or leave one out.
  void Reward() {
    if (auto& f = callbacks[AdUnitKind::Rewarded].rewardReceived) f("unit");
  }
  void Hidden(AdUnitKind kind) {
    if (auto& f = callbacks[kind].hidden) f("unit");
  }
  void Paid(AdUnitKind kind, const std::string& placement) {
    // A kind that is neither banner nor rewarded is reported as INTER, always with zero revenue.
    const char* format = kind == AdUnitKind::Banner ? "BANNER" : kind == AdUnitKind::Rewarded ? "REWARDED" : "INTER";
    if (auto& f = callbacks[kind].revenuePaid) f("unit", {"house", "unit", placement, format, 0});
  }
  int ShowsOf(AdUnitKind kind) const {
    int n = 0;
    for (const Shown& s : shows) n += s.kind == kind;
    return n;
  }
};

// The level the play scene runs: the orchestrator hears of it as of a level controller.
class StandInLevel : public engine::Component {
public:
  bool isWin = false;
  void Start() override {
    if (AdsManager::Exists()) {
      // The orchestrator gets a function, not a value, so a test that sets isWin later changes the
      // answer from then on.
      AdsManager::instance->LevelStarted(*this, [this] { return isWin; });
      // The timer starts at the act capping at launch; from here it counts this level's seconds.
      AdsManager::instance->_timeWatchAdsInter = 0;
      AdsManager::instance->UpdateDefaultCapping();
    }
  }
};

struct AdsWorldOptions {
  GameMode mode = GameMode::CLASSIC;
  bool tutorialsDone = true;   // the compass and highlight introductions are behind the player
  bool scripted = true;        // false: the house adverts
  bool mkt = false;
  std::function<void(GameManager&)> author;  // before the services start
};

struct AdsWorld {
  engine::Engine engine;
  // Not owned: the engine holds the provider. Null when the house adverts are in use.
  ScriptedKit* kit = nullptr;
  // Null until the play scene is first built and set anew each time it is; use it only while that
  // scene runs.
  StandInLevel* level = nullptr;
  std::vector<AdReported> reports;
  std::vector<AdImpressionPaid> impressions;
  std::vector<RewardedRevenuePaid> revenues;
  int resumes = 0;

  explicit AdsWorld(AdsWorldOptions o = {}) {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    // On a whole second, so the start-up frames never carry the clock into the next one
    // between a stored time and the check that reads it back.
    engine::Time().SetDeviceTime("2026-12-24T10:00:00Z");
    engine::Pictures().SetContentRoot(SPYGLASS_SOURCE_DIR "/content");
    if (o.scripted) {
      auto scripted = std::make_unique<ScriptedKit>();
      // The pointer has to be taken before the move, which leaves the unique_ptr empty.
      kit = scripted.get();
      engine::SetAdProvider(std::move(scripted));
    }
    if (o.tutorialsDone) {
      engine::Prefs().SetString(MyConst::KEY_1st_COMPASS, "done");
      engine::Prefs().SetInt(MyConst::KEY_SECOND_HIGHLIGHT_CD, 0);
    }
    // Subscribed before any scene loads, so announcements made during start-up are recorded too.
    engine::Announcements<AdReported>().Subscribe([this](const AdReported& e) { reports.push_back(e); });
    engine::Announcements<AdImpressionPaid>().Subscribe([this](const AdImpressionPaid& e) { impressions.push_back(e); });
    engine::Announcements<RewardedRevenuePaid>().Subscribe([this](const RewardedRevenuePaid& e) { revenues.push_back(e); });
    engine::Announcements<CappingResumed>().Subscribe([this](const CappingResumed&) { ++resumes; });

    engine::SceneManager& scenes = engine.scenes();
    scenes.Register(MyConst::SCENE_LOAD, "Boot", [o](engine::Scene& s) {
      // Kept across scene loads, like the game manager, since the play and home scenes do not
      // create their own.
      s.CreateRoot("DataManager2").AddComponent<DataManager2>().isDontDestroy = true;
      auto& gm = s.CreateRoot("GameManager").AddComponent<GameManager>();
      gm.isDontDestroy = true;
      // Special and dark levels take their capping from this: 300 - 40 = 260 seconds in the tests.
      gm.specialTime = 300;
      gm.currentMode = o.mode;
      // Runs after the defaults, so it may override them, and before the services exist, so they
      // find the preferences it writes.
      if (o.author) o.author(gm);
      BuildAdvertServices(s);
      // The orchestrator's node exists only once the services are built, so the flag cannot be set
      // earlier.
      s.FindRoot("AdsManager")->GetComponent<AdsManager>()->isMkt = o.mkt;
    });
    scenes.Register(MyConst::SCENE_HOME, "Home", [](engine::Scene& s) { s.CreateRoot("Home"); });
    scenes.Register(MyConst::SCENE_GAME, "Game", [this](engine::Scene& s) {
      level = &s.CreateRoot("Level").AddComponent<StandInLevel>();
    });
    scenes.LoadScene(MyConst::SCENE_LOAD);
    engine.RunFor(0.1);  // the services have started and the kit is up
  }
  ~AdsWorld() {
    engine::Log::StopCapture();
    // Empties the capture, so the next world does not find this one's lines.
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }

  AdsManager& ads() { return *AdsManager::instance; }
  MaxManager& max() { return *MaxManager::instance; }
  GameManager& gm() { return *GameManager::instance; }
  void Run(double seconds) { engine.RunFor(seconds); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  // Into the play scene, with both units loaded; the level's clock starts at 0.
  void Play(GameMode mode = GameMode::CLASSIC) {
    // Set before the scene loads, because the level's Start asks for the capping of the current
    // mode.
    gm().currentMode = mode;
    engine.scenes().LoadScene(MyConst::SCENE_GAME);
    Frames(2);
    if (kit) {
      kit->Loaded(AdUnitKind::Interstitial);
      kit->Loaded(AdUnitKind::Rewarded);
    }
  }
  void Home() {
    engine.scenes().LoadScene(MyConst::SCENE_HOME);
    Frames(2);
  }
  // An empty handle counts as not shown.
  bool Shown(const engine::Weak<engine::Node>& view) const { return view && view->activeInHierarchy(); }
  int Reports(AdReportKind kind) const {
    int n = 0;
    for (const AdReported& r : reports) n += r.kind == kind;
    return n;
  }
  // Matches a whole line, not a part. Every call takes all captured lines, found or not, so a
  // second call sees only what was logged since.
  bool Logged(const std::string& text) {
    for (const engine::LogLine& line : engine::Log::TakeCaptured())
      if (line.text == text) return true;
    return false;
  }
};

}  // namespace testing_support
