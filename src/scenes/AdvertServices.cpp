#include "scenes/AdvertServices.h"

#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "ads/AdDeployment.h"
#include "ads/AdsManager.h"
#include "ads/AppOpenAdsManager.h"
#include "ads/MaxManager.h"
#include "platform/Engine.h"
#include "platform/HouseAds.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "play/GameContent.h"
#include "play/MapThumbnail.h"
#include "records/ContentLibrary.h"
#include "scenes/PopupLook.h"
#include "screens/UIGameScaleIpad.h"
#include "state/GameManager.h"

namespace kit = engine::kit;

namespace {

constexpr int kCoverOrder = 2000;  // over every screen, under the adverts themselves

engine::Node& Hidden(engine::Node& node) {
  node.SetActive(false);
  return node;
}

void BuildViews(engine::Node& root, AdsManager& ads) {
  root.AddComponent<engine::UiCanvas>().order = kCoverOrder;

  // Before an advert: the screen goes dark and says why.
  engine::Node& before = look::Overlay(root, "panelSmoothInter", {0.03f, 0.04f, 0.1f, 0.9f});
  kit::Icon(before, "imgAdvert", "emoji:1f3ac", {{0.5f, 0.5f}, {0, 140}, {200, 200}});
  kit::Label(before, "txtSmoothInter", "An advert is coming up…", {{0.5f, 0.5f}, {0, -40}, {900, 100}}, 60, kit::kWhite)
      .wrap = false;
  ads.panelSmoothInter = Hidden(before);

  // After one: a veil while the game comes back, so a finger meant for the advert lands nowhere.
  ads.smoothResume = Hidden(look::Overlay(root, "smoothResume", {0.03f, 0.04f, 0.1f, 0.45f}));

  engine::Node& waiting = look::Overlay(root, "panelCheckInternet");
  ads.panelCheckInternetGroup = waiting.AddComponent<engine::FadeGroup>();
  engine::Image& dialog = look::Dialog(waiting, "dialog", {860, 620});
  kit::Icon(dialog.node(), "imgNoInternet", "emoji:1f4f6", {{0.5f, 1}, {0, -50}, {160, 160}});
  kit::Label(dialog.node(), "txtTitle", "Waiting for internet", {{0.5f, 1}, {0, -250}, {780, 90}}, 64).wrap = false;
  look::Body(dialog.node(), "txtMessage", "Connect to the internet to go on playing.", {{0.5f, 0}, {0, 90}, {760, 180}});
  ads.panelCheckInternet = Hidden(waiting);

  // No video ready: a note that takes no finger and goes by itself.
  engine::Image& toast = kit::Panel(root, "adsToast", {{0.5f, 0}, {0, 520}, {860, 130}}, kit::kNavy);
  toast.raycastTarget = false;
  toast.node().AddComponent<engine::FadeGroup>().Set(1, false, false);
  kit::Label(toast.node(), "txtAdsToast", "No video is ready yet. Try again soon!", {{0.5f, 0.5f}, {0, 0}, {820, 100}},
             46, kit::kWhite);
  ads.adsToast = Hidden(toast.node());

  // Takes every finger while it is up; drawn over the rest.
  engine::Node& block = look::Layer(root, "panelBlockControl");
  block.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  ads.panelBlockControl = Hidden(block);
}

struct Promotable {
  LevelMapData entry;
  const char* line = "";
  bool dark = false;
};

std::vector<Promotable> Promotables(const ContentPack& pack) {
  std::vector<Promotable> out;
  auto add = [&](const LevelMapDataScriptable& catalogue, const char* line, bool dark) {
    for (const LevelMapData& entry : catalogue.allMap) out.push_back({entry, line, dark});
  };
  const LevelCatalogues& l = pack.levels;
  add(l.classicLevelData, "A new map to explore, area by area", false);
  add(l.pairLevelData, "Pair mode: find every item's twin", false);
  add(l.timeLevelData, "Time mode: find them all against the clock", false);
  add(l.specialLevelData, "A special map with a challenge of its own", false);
  add(l.hardLevelData, "A dark map: light it up one find at a time", true);
  return out;
}

}  // namespace

void ProvideHousePromotions(engine::HouseAds& house) {
  GameContent& content = GameContent::Current();
  auto choices = std::make_shared<std::vector<Promotable>>(Promotables(content.pack()));
  // Its own sequence, so an advert never moves the game's random choices.
  auto rng = std::make_shared<std::mt19937>(20261222u);
  const std::filesystem::path maps = content.root() / content_files::kMapsFolder;
  house.SetPromotions([choices, rng, maps]() -> engine::HousePromotion {
    if (choices->empty()) return {"Spyglass", "Find every hidden item", engine::Pictures().Get("emoji:1f50e")};
    // Only a picture at hand: drawing a map here would stall the frame. So from a random
    // start the first map whose thumbnail the level cards have made is promoted, and when
    // none has one yet, the one drawn with its card's sprite.
    const std::size_t n = choices->size();
    const std::size_t first = std::uniform_int_distribution<std::size_t>(0, n - 1)(*rng);
    for (std::size_t i = 0; i < n && engine::Engine::HasCurrent(); ++i) {
      const Promotable& p = (*choices)[(first + i) % n];
      if (p.entry.lvMap.empty()) continue;
      engine::Picture picture =
          GameContent::Current().thumbnails().Cached(maps / (p.entry.lvMap + ".json"), p.entry.lvMap, p.dark);
      if (picture) return {p.entry.lvName, p.line, picture};
    }
    const Promotable& p = (*choices)[first];
    engine::HousePromotion promotion{p.entry.lvName, p.line, {}};
    if (!p.entry.lvSprite.empty()) promotion.picture = engine::Pictures().Get(p.entry.lvSprite);
    return promotion;
  });
}

void BuildAdvertServices(engine::Scene& scene) {
  engine::Node& root = scene.CreateRoot("AdsManager");
  AdsManager& ads = root.AddComponent<AdsManager>();
  BuildViews(root, ads);
  scene.CreateRoot("MaxManager").AddComponent<MaxManager>();
  auto& appOpen = scene.CreateRoot("AppOpenAdsManager").AddComponent<AppOpenAdsManager>();
  if (const AdDeployment* d = engine::Engine::Current().Find<AdDeployment>()) appOpen.AD_UNIT_ID = d->appOpenUnit;

  if (engine::HouseAds* house = engine::HouseAdKit()) {
    ProvideHousePromotions(*house);
    // The banner fills exactly the room the screens leave along the bottom edge.
    const float delta = GameManager::Exists() ? GameManager::instance->delta : 0;
    const float room = UIGameScaleIpad::BottomLift(GameManager::isIpad(engine::Screen::width(), engine::Screen::height()), delta);
    if (room > 0) house->settings.bannerHeight = room;
  }
}
