#include "scenes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <memory>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Picture.h"
#include "platform/SpriteRenderer.h"
#include "platform/Touch.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Kit.h"
#include "platform/ui/MadePictures.h"
#include "platform/ui/RectTransform.h"
#include "play/CameraControl.h"
#include "play/LookRecorder.h"
#include "play/CoreGameManager.h"
#include "play/FindListUi.h"
#include "play/FoundTrails.h"
#include "play/GameContent.h"
#include "play/HighlighPair.h"
#include "play/LevelIntro.h"
#include "play/MapBuilder.h"
#include "play/MapComponents.h"
#include "play/PanelFxShow.h"
#include "play/PanelTime.h"
#include "play/SpecialClouds.h"
#include "records/ContentLibrary.h"
#include "records/MapPlayCheck.h"
#include "scenes/DailyPanels.h"
#include "scenes/InGameScreen.h"
#include "screens/UIManager.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace kit = engine::kit;

namespace {

// Whether the last map asked for could not be opened; the home screen of the same run says so.
struct MapOpening {
  bool refused = false;
};

constexpr float kCameraZ = -10;
constexpr int kMarkerSortingLayer = 9;      // over the items, under the effects
constexpr int kSpotLightSortingLayer = 12;  // over the highlight's marks
constexpr int kNeedleSortingLayer = 13;     // over everything on the map
constexpr float kPicturePixelsPerUnit = 128;

// Sends the player back home on the first frame: the map could not be opened.
class MapRefused : public engine::Component {
public:
  void Start() override { engine::Engine::Current().scenes().LoadScene(MyConst::SCENE_HOME); }
};

std::shared_ptr<const MapDocument> ReadMapForPlay(const ContentPack& pack, const LevelMapData& entry) {
  const std::string file = std::string(content_files::kMapsFolder) + "/" + entry.lvMap + ".json";
  auto doc = std::make_shared<MapDocument>();
  std::vector<ContentIssue> issues;
  if (ReadContentFile(pack.root / file, file, *doc, issues)) {
    auto faults = CheckMapForPlay(*doc, file);
    issues.insert(issues.end(), faults.begin(), faults.end());
  }
  for (const ContentIssue& issue : issues) {
    if (issue.isWarning) continue;
    engine::Log::Error("GameScene: the map " + entry.lvMap + " cannot be played: " + ToString(issue));
    return nullptr;
  }
  if (doc->lvsProgress.empty()) doc->lvsProgress = pack.settings.lvsProgress;
  // The view may run past the map's top and bottom under the screen's bars, and the bars leave
  // margins the map shows through. No bar covers a quarter of the screen, so the view runs
  // past by less than half its orthographic size: the ground is painted that much further at
  // the widest zoom, or the background would show beside the bars. A ground picture cannot be
  // stretched so; on such a map the camera keeps the view on the picture.
  if (doc->backdrop.groundPicture.empty() && doc->maxCamSize > 0) {
    const float further = doc->maxCamSize / 2;
    doc->backdrop.rect.y -= further;
    doc->backdrop.rect.height += 2 * further;
  }
  return doc;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.f + 0.5f); }

// The PAIR selection's ring: gold with a white core and a soft glow, so it reads on any
// ground. The kind's picture sits inside it, drawn over the item.
constexpr float kRingSide = 1.1f, kRingRadius = 0.46f, kRingWidth = 0.07f;  // world units
constexpr int kRingDashes = 12;

// `dashes` gaps cut through the ring (none: whole), so that with shape marks the
// selection reads by its broken outline as well as its gold.
engine::Bitmap RingBitmap(int dashes) {
  const int side = static_cast<int>(kRingSide * kPicturePixelsPerUnit);
  const float c = side / 2.f, radius = kRingRadius * kPicturePixelsPerUnit, half = kRingWidth * kPicturePixelsPerUnit / 2;
  engine::Bitmap b(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float d = std::abs(std::hypot(x + 0.5f - c, y + 0.5f - c) - radius);
      const float ring = engine::Clamp01(half + 0.75f - d);
      const float core = engine::Clamp01(half * 0.35f + 0.75f - d);
      const float glow = 0.5f * std::exp(-std::max(0.f, d - half) / (half * 1.2f));
      float a = std::max(ring, glow);
      if (dashes > 0) {
        const float turn = (std::atan2(y + 0.5f - c, x + 0.5f - c) / (2 * std::numbers::pi_v<float>) + 0.5f) * dashes;
        if (turn - std::floor(turn) > 0.62f) a = 0;
      }
      const float white = a > 0 ? core / a : 0;
      b.at(x, y) = engine::Argb(Byte(a), Byte(1.f), Byte(0.8f + 0.2f * white), Byte(0.2f + 0.8f * white));
    }
  }
  return b;
}

engine::Node& AddMarker(engine::Node& parent, const std::string& name) {
  auto& node = parent.AddChild(name);
  node.SetActive(false);
  auto& marker = node.AddComponent<HighlighPair>();
  auto& picture = node.AddComponent<engine::SpriteRenderer>();
  picture.sortingLayer = kMarkerSortingLayer;
  picture.sortingOrder = 1;
  marker.item = &picture;
  auto& ring = node.AddChild("ring").AddComponent<engine::SpriteRenderer>();
  marker.ring = &ring;
  marker.wholeRing = engine::MadePicture("game/pairring", [] { return RingBitmap(0); }, kPicturePixelsPerUnit);
  marker.dashedRing = engine::MadePicture("game/pairringdashed", [] { return RingBitmap(kRingDashes); }, kPicturePixelsPerUnit);
  ring.picture = marker.wholeRing;
  ring.size = {kRingSide, kRingSide};
  ring.sortingLayer = kMarkerSortingLayer;
  return node;
}

// The hint's spotlight: a clear round spot with a golden ring, the map dimmed around it.
constexpr float kSpotRadius = 0.75f, kSpotSide = 3;  // world units
constexpr engine::Color kSpotDim{0.04f, 0.06f, 0.14f, 0.6f};

engine::Bitmap SpotLightBitmap() {
  const int side = static_cast<int>(kSpotSide * kPicturePixelsPerUnit);
  const float c = side / 2.f, radius = kSpotRadius * kPicturePixelsPerUnit, ring = 0.07f * kPicturePixelsPerUnit;
  engine::Bitmap b(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - radius;
      const float ringA = engine::Clamp01(1 - std::abs(d) / (ring / 2));
      const float glowA = 0.45f * std::exp(-std::abs(d) / ring);
      const float dimA = engine::Clamp01(d / ring) * kSpotDim.a;
      // Gold over the dim: the ring and its glow, then the veil beyond.
      const float gold = std::max(ringA, glowA);
      const float a = gold + dimA * (1 - gold);
      const float r = a > 0 ? (1.f * gold + kSpotDim.r * dimA * (1 - gold)) / a : 0;
      const float g = a > 0 ? (0.84f * gold + kSpotDim.g * dimA * (1 - gold)) / a : 0;
      const float bl = a > 0 ? (0.3f * gold + kSpotDim.b * dimA * (1 - gold)) / a : 0;
      b.at(x, y) = engine::Argb(Byte(a), Byte(r), Byte(g), Byte(bl));
    }
  }
  return b;
}

engine::SpriteRenderer& WorldSprite(engine::Node& node, engine::Picture picture, engine::Vec2 size, int sortingLayer) {
  auto& sprite = node.AddComponent<engine::SpriteRenderer>();
  sprite.picture = picture;
  sprite.size = size;
  sprite.sortingLayer = sortingLayer;
  return sprite;
}

// The spot, and the veil carried on far past any view from its four sides.
engine::Node& AddSpotLight(engine::Node& parent) {
  engine::Node& light = parent.AddChild("SpotLight");
  WorldSprite(light, engine::MadePicture("game/spotlight", SpotLightBitmap, kPicturePixelsPerUnit), {kSpotSide, kSpotSide},
              kSpotLightSortingLayer);
  constexpr float kFar = 400;
  const float half = kSpotSide / 2;
  struct Side {
    const char* name;
    engine::Vec3 at;
    engine::Vec2 size;
  };
  for (const Side& side : {Side{"veilLeft", {-half - kFar / 2, 0, 0}, {kFar, 2 * kFar}},
                           Side{"veilRight", {half + kFar / 2, 0, 0}, {kFar, 2 * kFar}},
                           Side{"veilTop", {0, half + kFar / 2, 0}, {kSpotSide, kFar}},
                           Side{"veilBottom", {0, -half - kFar / 2, 0}, {kSpotSide, kFar}}}) {
    engine::Node& veil = light.AddChild(side.name);
    veil.localPosition = side.at;
    WorldSprite(veil, engine::Pictures().white(), side.size, kSpotLightSortingLayer).color = kSpotDim;
  }
  light.SetActive(false);
  return light;
}

// The compass needle: red towards its target, along its local negative x axis, on a gold hub.
constexpr float kNeedleLength = 1.6f, kNeedleWidth = 0.5f;

engine::Bitmap NeedleBitmap() {
  const int w = static_cast<int>(kNeedleLength * kPicturePixelsPerUnit), h = static_cast<int>(kNeedleWidth * kPicturePixelsPerUnit);
  const float cx = w / 2.f, cy = h / 2.f, hub = h * 0.22f;
  engine::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f - cx, py = y + 0.5f - cy;
      // A diamond: its half-width narrows linearly towards both tips.
      const float edge = (1 - std::abs(px) / cx) * cy * 0.8f - std::abs(py);
      const float body = engine::Clamp01(edge + 0.5f);
      const float hubA = engine::Clamp01(hub - std::hypot(px, py) + 0.5f);
      float r = px < 0 ? 0.9f : 0.92f, g = px < 0 ? 0.16f : 0.92f, bl = px < 0 ? 0.2f : 0.95f;
      // A darker rim reads on any ground.
      const float shade = 1 - 0.45f * engine::Clamp01((4 - edge) / 2);
      r *= shade, g *= shade, bl *= shade;
      if (hubA > 0) r = r * (1 - hubA) + 1.f * hubA, g = g * (1 - hubA) + 0.8f * hubA, bl = bl * (1 - hubA) + 0.2f * hubA;
      b.at(x, y) = engine::Argb(Byte(std::max(body, hubA)), Byte(r), Byte(g), Byte(bl));
    }
  }
  return b;
}

engine::Node& AddNeedle(engine::Node& camera) {
  engine::Node& needle = camera.AddChild("compass");
  WorldSprite(needle, engine::MadePicture("game/needle", NeedleBitmap, kPicturePixelsPerUnit), {kNeedleLength, kNeedleWidth},
              kNeedleSortingLayer);
  needle.SetActive(false);
  return needle;
}

bool IsTimed(GameMode mode) {
  return mode == GameMode::TIME || mode == GameMode::SPECIAL || mode == GameMode::DARK || mode == GameMode::DAILY;
}

GameConfig& AuthorConfig(engine::Scene& scene, const ContentPack& pack, const MapDocument& map) {
  auto& config = scene.CreateRoot("GameConfig").AddComponent<GameConfig>();
  const SceneSettings& s = pack.settings;
  config.allItemInfo = pack.itemGroupInfo;
  config.allLevel = pack.AllLevel();
  config.boosterInfos = s.boosterInfos;
  config.sprBoosterHint = s.sprBoosterHint;
  config.sprBoosterCompass = s.sprBoosterCompass;
  config.sprBoosterTime = s.sprBoosterTime;
  config.boosterTime = s.boosterTime;
  config.boosterTimeSpecial = s.boosterTimeSpecial;
  config.boosterTimeDaily = s.boosterTimeDaily;
  config.clamps = map.clamps;
  config.layerItem = engine::LayerBit(kGameItemLayer);
  config.itemHunt = kItemHuntTemplate;
  config.itemShowFX = kItemShowFxTemplate;
  config.popWinSpecial = "PopupWinSpecial";
  config.popHomeSpecial = "PopupHomeSpecial";
  config.popTutSpecial = "PopupTutSpecial";
  config.popWinDailyEvent = kPopupWinDailyEventTemplate;
  config.sprComingSoon = "emoji:1f6a7";
  config.fxItemFound1 = kItemShowFxTemplate;  // no trail owned: the plain flight

  engine::Node& root = scene.CreateRoot("Markers");
  config.hlPair1 = &AddMarker(root, "hlPair1");
  config.hlPair2 = &AddMarker(root, "hlPair2");
  config.scrollHighLight = &root.AddChild("scrollHighLight");
  config.scrollHighLight->SetActive(false);
  config.SpotLight = &AddSpotLight(root);
  return config;
}

CameraControl& AddCamera(engine::Scene& scene, const MapDocument& map) {
  engine::Node& node = scene.CreateRoot("Main Camera");
  const engine::Vec3 start = map.camPost.empty() ? map.centerCampost : map.camPost.front();
  node.localPosition = {start.x, start.y, kCameraZ};
  auto& camera = node.AddComponent<engine::Camera>();
  camera.orthographicSize = map.maxCamSize > 0 ? map.maxCamSize : 10;
  camera.backgroundColor = engine::Color{0.55f, 0.75f, 0.45f, 1};
  auto& control = node.AddComponent<CameraControl>();
  control.Author(map);
  node.AddComponent<LookRecorder>();
  return control;
}

// The intro panel over the map: what to do, then it closes and first-time tutorials start.
void AddIntro(engine::Node& screen, const UIManager* ui, const LevelMapData& entry, GameMode mode) {
  engine::Image& panel = kit::Panel(screen, "PanelFxShow", {{0.5f, 0.5f}, {0, 120}, {820, 300}});
  panel.node().AddComponent<engine::FadeGroup>().Set(1, false, false);
  std::string title = mode == GameMode::PAIR ? "Find the pairs!" : "Find the hidden items!";
  kit::Label(panel.node(), "txtIntro", title, {{0.5f, 0.5f}, {0, 40}, {760, 110}}, 72);
  kit::Label(panel.node(), "txtIntroMap", entry.lvName, {{0.5f, 0.5f}, {0, -70}, {760, 80}}, 48);
  // The screen's mask holds the map until the intro is over; the clock of a timed map starts
  // then, the map and its progress long in place.
  auto& intro = panel.node().AddComponent<PanelFxShow>();
  intro.OnComplete = [timed = IsTimed(mode)] {
    if (UIManager::Exists()) UIManager::instance->HidePanelMask();
    if (PanelTime* timer = LevelTimer(); timer && timed) timer->Init();
  };
  if (const Tutorials* tutorials = ui ? ui->tutorials() : nullptr) {
    intro.panelTutPair = tutorials->refs.panelTutPair;
    intro.panelTutClassic = tutorials->refs.panelTutClassic1;
  }
  panel.node().AddComponent<LevelIntro>();
}

}  // namespace

bool LastMapRefused() { return engine::Engine::Current().Shared<MapOpening>().refused; }

void BuildGameScene(engine::Scene& scene) {
  GameManager* gm = GameManager::Exists() ? GameManager::instance.get() : nullptr;
  const ContentPack& pack = GameContent::Current().pack();
  const auto entry = gm ? gm->CurrentLevel(true) : std::nullopt;
  const auto map = entry ? ReadMapForPlay(pack, *entry) : nullptr;
  if (!entry) engine::Log::Error("GameScene: no level is chosen; back home");
  engine::Engine::Current().Shared<MapOpening>().refused = !map;
  if (!map) {
    scene.CreateRoot("MapRefused").AddComponent<MapRefused>();
    return;
  }

  GameConfig& config = AuthorConfig(scene, pack, *map);
  engine::Templates& templates = engine::Engine::Current().templates();
  const ItemGroupInfo* kinds = &config.allItemInfo;
  templates.Register(entry->lvMap, [map, kinds](engine::Node& root) {
    MapBuildOptions options;
    options.itemVisuals = false;  // the points place their own
    options.kinds = kinds;
    engine::Node& mapRoot = BuildMapNodes(*map, root, options);
    AttachMapComponents(*map, mapRoot, kGameItemLayer);
  });
  RegisterFindListTemplates(templates);
  // Each trail the player can own flies with its own streak behind the found picture.
  const FoundTrailTemplates trails = RegisterFoundTrailTemplates(templates, kItemShowFxTemplate);
  config.fxItemFound = trails.daily;
  config.fxItemFoundChristmas = trails.christmas;
  config.fxItemFoundNewYear = trails.newYear;
  config.fxItemFoundOcean = trails.ocean;
  config.fxItemFoundZoo = trails.zoo;
  config.fxItemFoundNewYork = trails.newYork;
  RegisterSpecialCloudsTemplate(templates);
  RegisterHudTemplates(templates);
  RegisterPopupTemplates(templates);
  RegisterDailyEventTemplates(templates);

  CameraControl& camera = AddCamera(scene, *map);
  engine::Node& needle = AddNeedle(camera.node());

  const SceneSettings& s = pack.settings;
  auto& data = scene.CreateRoot("DataManager").AddComponent<DataManager>();
  data.delayCappingUnlock = s.delayCappingUnlock;
  data.numActiveBoosterTut = s.numActiveBoosterTut;
  data.numActiveBoosterTut_Highlight = s.numActiveBoosterTut_Highlight;
  data.allChestInfos = pack.chests.chestInfos;

  auto& core = scene.CreateRoot("CoreGameManager").AddComponent<CoreGameManager>();
  core.layerSelect = engine::LayerBit(kGameItemLayer) | engine::LayerBit(0);
  if (!s.limitFound.empty()) core.limitFound = s.limitFound;
  if (!s.limitWrong.empty()) core.limitWrong = s.limitWrong;
  core.compassTime = s.compassTime;
  core.disShake = s.disShake;
  core.shakeStreng = s.shakeStreng;
  core.shakeVi = s.shakeVi;
  core.shakeRandom = s.shakeRandom;
  core.compass = &needle;

  InGameScreen screen = BuildInGameScreen(scene);
  if (Boosters* boosters = screen.ui ? screen.ui->boosters() : nullptr) {
    boosters->highlightTime = s.highlightTime;
    boosters->amountHighlight = s.amountHighlight;
    boosters->secondCooldownHighlight = s.secondCooldownHighlight;
    boosters->zoomOutHighlight = s.zoomOutHighlight;
    boosters->effectHighlight = s.effectHighlight;
  }
  camera.coveredTop = screen.coveredTop;
  if (screen.ui && screen.ui->refs.panelBot) camera.bottomBar = screen.ui->refs.panelBot->GetComponent<engine::RectTransform>();
  if (screen.root) AddIntro(*screen.root, screen.ui, *entry, gm->currentMode);
}
