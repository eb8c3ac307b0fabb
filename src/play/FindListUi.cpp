#include "play/FindListUi.h"

#include "platform/SpriteRenderer.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "play/ItemFoundPopup.h"
#include "play/ItemHunt.h"
#include "play/EventSpecItemIngameFX.h"
#include "play/ItemShowFX.h"
#include "play/ScrollControl.h"
#include "play/UIQuickProgress.h"

namespace kit = engine::kit;
using engine::Vec2;

namespace {

constexpr float kStripHeight = 340;
constexpr Vec2 kEntrySize{200, 200};  // leaves room in the strip for the content's lift
constexpr const char* kCompleteBadge = "emoji:2705";
constexpr float kFlightPictureSize = 0.8f;  // world units of the effects camera
constexpr int kFxSortingLayer = 20;         // above the map and its found items

void BuildStrip(engine::Node& parent, FindListUi& ui) {
  engine::Node& stripNode = parent.AddChild("ScrollControl");
  auto& strip = stripNode.AddComponent<engine::RectTransform>();
  strip.anchorMin = {0, 0};
  strip.anchorMax = {1, 0};
  strip.pivot = {0.5f, 0};
  strip.anchoredPosition = {0, 0};
  strip.sizeDelta = {0, kStripHeight};
  kit::Dress(stripNode.AddComponent<engine::Image>(), kit::Piece::Panel, kit::kCream);

  engine::Node& viewNode = stripNode.AddChild("myScrollRect");
  viewNode.AddComponent<engine::RectTransform>().Stretch(16, 16, 16, 16);
  auto& view = viewNode.AddComponent<engine::ScrollView>();
  view.horizontal = true;
  view.vertical = false;

  engine::Node& contentNode = viewNode.AddChild("contentPanel");
  auto& content = contentNode.AddComponent<engine::RectTransform>();
  content.anchorMin = content.anchorMax = {0, 0.5f};
  content.pivot = {0, 0.5f};
  content.sizeDelta = {0, kEntrySize.y};
  view.content = content;

  // Over the map above the strip: white with a dark edge, readable on any ground.
  engine::Text& name = kit::Label(stripNode, "txtItemName", "", {{0.5f, 1}, {0, 0}, {380, 72}}, 48, kit::kWhite);
  name.shadow = true;
  name.shadowColor = {0.1f, 0.08f, 0.2f, 0.85f};
  name.shadowOffset = {0, -4};
  name.node().SetActive(false);
  // Where to look, on a line of its own under the name, on a dark backing so that it reads
  // over any ground; ScrollControl sizes and places it.
  engine::Image& clueBack = kit::Panel(stripNode, "clueBack", {{0.5f, 1}, {0, 0}, {900, 64}});
  kit::Dress(clueBack, kit::Piece::Card, kit::kNavy);
  clueBack.color.a = 0.82f;
  engine::Text& clue = kit::Label(clueBack.node(), "txtItemClue", "", {{0.5f, 0.5f}, {0, 0}, {900, 48}}, 36, kit::kWhite);
  clueBack.node().SetActive(false);

  auto& scroll = stripNode.AddComponent<ScrollControl>();
  scroll.myScrollRect = view;
  scroll.contentPanel = content;
  scroll.txtItemName = name;
  scroll.txtItemClue = clue;
  scroll.clueBack = clueBack.node().GetComponent<engine::RectTransform>();
  scroll.rect = strip;
  ui.scroll = &scroll;
}

void BuildPopup(engine::Node& parent, FindListUi& ui) {
  engine::Image& panel = kit::Panel(parent, "objSpawn", {{0, 0}, {0, 0}, {380, 300}});
  engine::Node& node = panel.node();
  // It shows over the map where the player just tapped; the next tap goes through it (and hides it).
  node.AddComponent<engine::FadeGroup>().Set(1, false, false);
  auto& popup = node.AddComponent<ItemFoundPopup>();
  popup.imgItem = kit::Icon(node, "imgItem", "", {{0.5f, 1}, {0, -20}, {140, 140}});
  popup.txtName = kit::Label(node, "txtName", "", {{0.5f, 0}, {0, 90}, {340, 60}}, 40);
  popup.txtProgress = kit::Label(node, "txtProgress", "", {{0.5f, 0}, {0, 24}, {340, 60}}, 40);
  popup.imgComplete = kit::Icon(node, "imgComplete", kCompleteBadge, {{0.5f, 0}, {0, 20}, {72, 72}});
  popup.imgComplete->node().SetActive(false);
  node.SetActive(false);
  ui.popup = &popup;
}

void BuildQuickProgress(engine::Node& parent, FindListUi& ui) {
  engine::Node& node = kit::Box(parent, "UIQuickProgress", {{0.5f, 0}, {0, 40}, {720, 120}}).node();
  auto& cg = node.AddComponent<engine::FadeGroup>();
  cg.Set(0, false, false);  // it sits over the strip and must never take its fingers
  auto& quick = node.AddComponent<UIQuickProgress>();
  quick.cg = cg;
  quick.imgProgress = kit::ProgressBar(node, "progressTrack", {{0, 0.5f}, {20, 0}, {460, 56}});
  quick.imgProgress->node().name = "imgProgress";
  quick.txtProgress = kit::Label(node, "txtProgress", "", {{0, 0.5f}, {20, 0}, {460, 56}}, 36, kit::kWhite);
  engine::Node& timeBox = kit::Panel(node, "timeBox", {{1, 0.5f}, {-20, 0}, {200, 80}}).node();
  quick.txtTime = kit::Label(timeBox, "txtTime", "", {{0.5f, 0.5f}, {0, 0}, {180, 64}}, 40);
  // Untimed play moves the display here, to the middle where the time box would have been.
  quick.rectTranHideTime = kit::Box(parent, "rectTranHideTime", {{0.5f, 0}, {110, 40}, {1, 1}});
  ui.quick = &quick;
}

void BuildEntry(engine::Node& root) {
  auto& rect = root.AddComponent<engine::RectTransform>();
  rect.sizeDelta = kEntrySize;
  auto& hunt = root.AddComponent<ItemHunt>();
  kit::Panel(root, "bg", {{0.5f, 0.5f}, {0, 0}, kEntrySize}, kit::kWhite);  // first child: the card
  engine::Image& picture = kit::Icon(root, "bt", "", {{0.5f, 0.5f}, {0, 14}, {136, 136}});  // second: punched
  hunt.bt = picture.node().AddComponent<engine::Button>();
  hunt.txtItemProgress = kit::Label(root, "txtItemProgress", "", {{0.5f, 0}, {0, 6}, {180, 48}}, 34);
  hunt.foundAll = kit::Icon(root, "foundAll", kCompleteBadge, {{0.5f, 0}, {0, 6}, {54, 54}});
  hunt.foundAll->node().SetActive(false);
  hunt.highLightParent = kit::Box(root, "highLightParent", {{0.5f, 0.5f}, {0, 0}, kEntrySize}).node();
}

// Both flights share one look: a picture under `layout`, hidden until it flies.
template <class Fx>
void BuildFlight(engine::Node& root) {
  auto& fx = root.AddComponent<Fx>();
  engine::Node& layout = root.AddChild("layout");
  auto& sprite = layout.AddChild("imgItem").AddComponent<engine::SpriteRenderer>();
  sprite.size = {kFlightPictureSize, kFlightPictureSize};
  sprite.sortingLayer = kFxSortingLayer;
  layout.SetActive(false);
  fx.imgItem = sprite;
  fx.layout = layout;
}

}  // namespace

FindListUi BuildFindListUi(engine::Node& bottomPanel, engine::Node& screenRoot) {
  FindListUi ui;
  BuildStrip(bottomPanel, ui);
  BuildQuickProgress(screenRoot, ui);
  BuildPopup(screenRoot, ui);
  return ui;
}

void RegisterFindListTemplates(engine::Templates& templates) {
  templates.Register(kItemHuntTemplate, BuildEntry);
  templates.Register(kItemShowFxTemplate, BuildFlight<ItemShowFX>);
  templates.Register(kEventSpecItemFxTemplate, BuildFlight<EventSpecItemIngameFX>);
}
