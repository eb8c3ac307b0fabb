#include "scenes/GameScene.h"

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
#include "platform/ui/RectTransform.h"
#include "play/CameraControl.h"
#include "play/CoreGameManager.h"
#include "play/FindListUi.h"
#include "play/GameContent.h"
#include "play/HighlighPair.h"
#include "play/LevelIntro.h"
#include "play/MapBuilder.h"
#include "play/MapComponents.h"
#include "play/PanelFxShow.h"
#include "records/ContentLibrary.h"
#include "records/MapPlayCheck.h"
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
constexpr int kMarkerSortingLayer = 9;  // over the items, under the effects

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

engine::Node& AddMarker(engine::Node& parent, const std::string& name) {
  auto& node = parent.AddChild(name);
  node.SetActive(false);
  auto& marker = node.AddComponent<HighlighPair>();
  auto& ring = node.AddComponent<engine::SpriteRenderer>();
  ring.SetPicture("emoji:2b55");
  ring.size = {1.1f, 1.1f};
  ring.sortingLayer = kMarkerSortingLayer;
  marker.item = &ring;
  return node;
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
  config.sprComingSoon = "emoji:1f6a7";
  // One flight for now; the trails the player can own each get their own look later.
  for (std::string* fx : {&config.fxItemFound1, &config.fxItemFound, &config.fxItemFoundChristmas, &config.fxItemFoundNewYear,
                          &config.fxItemFoundOcean, &config.fxItemFoundZoo, &config.fxItemFoundNewYork})
    *fx = kItemShowFxTemplate;

  engine::Node& root = scene.CreateRoot("Markers");
  config.hlPair1 = &AddMarker(root, "hlPair1");
  config.hlPair2 = &AddMarker(root, "hlPair2");
  config.scrollHighLight = &root.AddChild("scrollHighLight");
  config.scrollHighLight->SetActive(false);
  config.SpotLight = &root.AddChild("SpotLight");
  config.SpotLight->SetActive(false);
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
  return control;
}

// The intro panel over the map: what to do, then it closes and first-time tutorials start.
void AddIntro(engine::Node& screen, const UIManager* ui, const LevelMapData& entry, GameMode mode) {
  engine::Image& panel = kit::Panel(screen, "PanelFxShow", {{0.5f, 0.5f}, {0, 120}, {820, 300}});
  panel.node().AddComponent<engine::FadeGroup>().Set(1, false, false);
  std::string title = mode == GameMode::PAIR ? "Find the pairs!" : "Find the hidden items!";
  kit::Label(panel.node(), "txtIntro", title, {{0.5f, 0.5f}, {0, 40}, {760, 110}}, 72);
  kit::Label(panel.node(), "txtIntroMap", entry.lvName, {{0.5f, 0.5f}, {0, -70}, {760, 80}}, 48);
  // The screen's mask holds the map until the intro is over.
  auto& intro = panel.node().AddComponent<PanelFxShow>();
  intro.OnComplete = [] {
    if (UIManager::Exists()) UIManager::instance->HidePanelMask();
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
  RegisterHudTemplates(templates);
  RegisterPopupTemplates(templates);

  CameraControl& camera = AddCamera(scene, *map);
  engine::Node& needle = camera.node().AddChild("compas");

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
  }
  camera.coveredTop = screen.coveredTop;
  if (screen.ui && screen.ui->refs.panelBot) camera.bottomBar = screen.ui->refs.panelBot->GetComponent<engine::RectTransform>();
  if (screen.root) AddIntro(*screen.root, screen.ui, *entry, gm->currentMode);
}
