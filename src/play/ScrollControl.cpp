/*
 * Builds the find list's entries from the progress counts, places them in a row by hand and runs
 * the timed reactions to a find. The progress event leads to Init, which fills dicRectItems; a
 * later find looks its entry up there, centres it, punches it and, once the kind is complete,
 * moves it last among its siblings, whose order is the row's order. The other scroll shows a name
 * label and clue, which LateUpdate keeps over the entry. Delayed steps hold entries weakly,
 * because a rebuild can destroy them in between.
 */
#include "play/ScrollControl.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Tween.h"
#include "platform/ui/UiTweens.h"
#include "play/ItemHunt.h"
#include "play/MapManager.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameManager.h"
#include "state/ProgressEvents.h"

void ScrollControl::Awake() {
  if (!rect) rect = node().GetComponent<engine::RectTransform>();
}

// The entries are built when the progress store has the map's counts.
void ScrollControl::OnEnable() {
  listening_.To<MapProgressLoaded>([this](const MapProgressLoaded&) {
    if (DataManager::Exists()) Init(DataManager::instance->progressGame);
  });
}

void ScrollControl::OnDisable() { listening_.Clear(); }

void ScrollControl::Start() { Highlight(); }

// Takes the node from the configuration on first use, and again if the one held here has been
// destroyed.
engine::Node* ScrollControl::Highlight() {
  if (!scrollHighLight && GameConfig::Exists()) scrollHighLight = GameConfig::instance->scrollHighLight;
  return scrollHighLight.get();
}

void ScrollControl::Init(const std::vector<GameProgress>& gameProgress) {
  // These checks and the template lookup come before anything is destroyed, so a failed call
  // leaves the present entries alone and does not count as the first build.
  if (!contentPanel || !DataManager::Exists() || !GameConfig::Exists()) {
    engine::Log::Error("ScrollControl: no content panel, progress store or configuration");
    return;
  }
  const engine::Template* entryTemplate = engine::Engine::Current().templates().Find(GameConfig::instance->itemHunt);
  if (!entryTemplate) {
    engine::Log::Error("ScrollControl: no list entry template \"" + GameConfig::instance->itemHunt + "\"");
    return;
  }
  // Building again replaces the entries (and lifts the content only once).
  const bool firstBuild = !built_;
  built_ = true;
  for (auto& [kind, rect] : dicRectItems)
    if (rect) engine::Destroy(rect->node());
  dicRectItems.clear();

  const DataManager& store = *DataManager::instance;
  for (const GameProgress& progress : gameProgress) {
    if (store.ProgressMaxItem(progress.itemGroup) <= 0) continue;
    engine::Node& entry = engine::Instantiate(*entryTemplate, &contentPanel->node());
    auto* hunt = entry.GetComponent<ItemHunt>();
    auto* entryRect = entry.GetComponent<engine::RectTransform>();
    assert(hunt && entryRect && "the list entry template needs an ItemHunt and a RectTransform on its root");
    hunt->Setup_2(progress.itemGroup);
    dicRectItems[progress.itemGroup] = entryRect;
  }
  // Entries() returns its own list, so moving siblings inside the loop does not upset it. Complete
  // kinds keep their order behind the open ones: A, B, C with A and C complete becomes B, C, A and
  // then B, A, C.
  for (ItemHunt* hunt : Entries())
    if (store.IsFoundAll(hunt->itemInfo.itemGroup)) MoveToEnd(*hunt);
  LayoutEntries();

  contentPanel->anchoredPosition.x = 0;
  if (myScrollRect) myScrollRect->SetHorizontalNormalizedPosition(0);
  const bool isDailyEvent = GameManager::Exists() && GameManager::instance->currentMode == GameMode::EVENT_DAILY;
  // The lift is added to the present height, so without the firstBuild test a second build would
  // raise the content by 100 instead of 50.
  if (!isDailyEvent && firstBuild) contentPanel->anchoredPosition.y += kContentLift;
}

std::vector<ItemHunt*> ScrollControl::Entries() const {
  std::vector<ItemHunt*> entries;
  if (!contentPanel) return entries;
  // Entries that Init has just destroyed can still be children here; counting them would leave
  // gaps in the row.
  for (const auto& child : contentPanel->node().children())
    if (auto* hunt = child->GetComponent<ItemHunt>(); hunt && !child->IsPendingDestroy()) entries.push_back(hunt);
  return entries;
}

// The strip has no layout group: entries are placed in a row here, in sibling order, and
// the content is sized to hold them.
void ScrollControl::LayoutEntries() {
  if (!contentPanel) return;
  // x is the left edge of the next entry. With padding 20, spacing 16 and two entries 100 wide,
  // the middles fall at 70 and 186 and the content becomes 252 - 16 + 20 = 256 wide.
  float x = padding;
  for (ItemHunt* hunt : Entries()) {
    auto* entry = hunt->node().GetComponent<engine::RectTransform>();
    const float width = entry->sizeDelta.x;
    entry->anchorMin = entry->anchorMax = {0, 0.5f};
    entry->pivot = {0.5f, 0.5f};
    entry->anchoredPosition = {x + width / 2, 0};
    x += width + spacing;
  }
  contentPanel->sizeDelta.x = x - spacing + padding;
}

// Shifts the content so that the entry's middle meets the strip's middle; the content's
// height stays where Init lifted it.
void ScrollControl::CentreOn(engine::RectTransform& entry) {
  if (!contentPanel || !myScrollRect) return;
  engine::UiFrame view, entryFrame;
  if (!engine::FrameOf(myScrollRect->node(), view) || !engine::FrameOf(entry.node(), entryFrame)) return;
  engine::Vec2 entryLocal;
  if (!view.ScreenToLocal(entryFrame.LocalToScreen(entryFrame.rect.center()), entryLocal)) return;
  const float viewMiddle = view.rect.center().x;
  // Both middles are in the view's units, so their difference is the distance to move: content at
  // -100 with the entry at 250 and the view's middle at 0 goes to -350.
  const engine::Vec2 to{contentPanel->anchoredPosition.x + viewMiddle - entryLocal.x, contentPanel->anchoredPosition.y};
  engine::AnchorMove(*contentPanel, to, kScrollTime).SetLink(*this);
}

void ScrollControl::ScroolTo(ItemGroup kind, bool isPair) {
  // CentreOn measures where the entry stands now, so the row has to be in its final order and
  // spacing first.
  LayoutEntries();
  const auto it = dicRectItems.find(kind);
  if (it == dicRectItems.end() || !it->second) return;
  engine::RectTransform& entry = *it->second;
  target = entry;
  CentreOn(entry);
  auto* hunt = entry.node().GetComponent<ItemHunt>();
  hunt->UpdateProgress();
  // Timed apart from the scroll tween, so that a newer scroll taking the content over does
  // not cancel this entry's punch and its move to the end.
  engine::Weak<ItemHunt> weak(hunt);
  engine::Tweens().DelayedCall(kScrollTime, [this, weak, isPair] { AfterScroll(weak, isPair); }).SetLink(*this);
}

// Runs 0.5 s after the find's scroll began; the punch follows at 1.45 s and the completeness check
// at 1.95 s. The entry is tested again at each stage, since a rebuild may have removed it while
// the timer ran.
void ScrollControl::AfterScroll(engine::Weak<ItemHunt> hunt, bool isPair) {
  if (!hunt) return;
  if (isPair) ShowPairHighlight(*hunt);
  engine::Tweens()
      .DelayedCall(kPauseBeforePunch,
                   [this, hunt] {
                     if (!hunt) return;
                     if (hunt->node().childCount() > 1)
                       engine::Tweens().PunchScale(hunt->node().child(1), {kPunch, kPunch, kPunch}, kPunchTime, 1,
                                                   kPunchElasticity);
                     engine::Tweens()
                         .DelayedCall(kPunchTime,
                                      [this, hunt] {
                                        // Completeness is read from the store now, after the
                                        // punch, so the entry stays under the player's eye until
                                        // its animation has ended.
                                        if (hunt && DataManager::Exists() &&
                                            DataManager::instance->IsFoundAll(hunt->itemInfo.itemGroup))
                                          MoveToEnd(*hunt);
                                      })
                         .SetLink(*this);
                   })
      .SetLink(*this);
}

// There is a single highlight node, so giving it to this entry takes it away from the one that had
// it.
void ScrollControl::ShowPairHighlight(ItemHunt& hunt) {
  engine::Node* highlight = Highlight();
  if (!highlight || !hunt.highLightParent) return;
  highlight->SetActive(true);
  highlight->SetParent(hunt.highLightParent.get(), false);
  auto* hr = highlight->GetComponent<engine::RectTransform>();
  if (!hr) hr = &highlight->AddComponent<engine::RectTransform>();
  hr->anchorMin = hr->anchorMax = {0.5f, 0.5f};
  hr->anchoredPosition = {0, 0};
  hr->sizeDelta = {kHighlightSize, kHighlightSize};
}

// The sibling order must change before the layout, which reads it; FoundAll then gives the entry
// its complete look. Init uses this too, for kinds already complete when the list is built.
void ScrollControl::MoveToEnd(ItemHunt& hunt) {
  hunt.node().SetAsLastSibling();
  LayoutEntries();
  hunt.FoundAll();
}

void ScrollControl::ScroolTo(engine::RectTransform& entry, const std::string& itemName) {
  LayoutEntries();
  target = entry;
  CentreOn(entry);
  engine::Weak<engine::RectTransform> weak(entry);
  engine::Tweens()
      .DelayedCall(kScrollTime,
                   [this, weak, itemName] {
                     if (!weak || !txtItemName) return;
                     txtItemName->node().SetActive(true);
                     txtItemName->text = itemName;
                     // Kept apart from target, which changes as soon as a scroll starts: the label
                     // stays with its old entry until the new scroll has ended.
                     nameEntry_ = weak;
                     const auto* hunt = weak->node().GetComponent<ItemHunt>();
                     // An empty clue still has to be passed on, because it hides the clue of the
                     // entry shown before.
                     ShowClue(hunt && MapManager::Exists() ? MapManager::instance->ClueFor(hunt->itemInfo.itemGroup)
                                                           : std::string());
                     PlaceName();
                   })
      .SetLink(*this);
}

void ScrollControl::LateUpdate() {
  if (txtItemName && txtItemName->node().activeSelf()) PlaceName();
}

// Over the entry as the list scrolls, kept within the strip's width.
void ScrollControl::PlaceName() {
  engine::Text* label = txtItemName.get();
  engine::RectTransform* entry = nameEntry_.get();
  engine::Node* strip = label ? label->node().parent() : nullptr;
  auto* lr = label ? label->node().GetComponent<engine::RectTransform>() : nullptr;
  engine::UiFrame frame;
  engine::Vec2 local;
  // If the entry is gone or a frame cannot be measured, the label keeps its last position.
  if (!entry || !strip || !lr || !engine::FrameOf(*strip, frame) || !frame.ScreenToLocal(entry->screenRect().center(), local))
    return;
  const engine::Rect& r = frame.rect;
  // Positions count from the strip's middle. For a strip 1000 wide, a left margin of 100 and a
  // label 200 wide, the label's middle may range from -300 to 400. A label too wide for that space
  // would put highest below lowest, which std::clamp does not allow; the max below then holds it
  // at the left limit.
  const float half = r.width / 2, lowest = -half + nameLeftMargin + lr->sizeDelta.x / 2, highest = half - lr->sizeDelta.x / 2;
  const float x = std::clamp(local.x - (r.x + half), lowest, std::max(lowest, highest));
  lr->anchorMin = lr->anchorMax = {0.5f, 1};
  lr->pivot = {0.5f, 0};
  // The clue line sits between the name and the strip, so the name stands above it.
  const float clue = PlaceClue(r, x);
  // A clue 60 high starts at 12 and ends at 72, exactly where the name's lower edge goes; without
  // a clue the name sits at 12.
  lr->anchoredPosition = {x, kNameGap + clue};
}

// The node that is shown, hidden and placed as the clue: the backing when there is one, otherwise
// the text itself.
engine::Node* ScrollControl::ClueNode() const {
  if (clueBack) return &clueBack->node();
  return txtItemClue ? &txtItemClue->node() : nullptr;
}

// Under the name, as wide as its text needs and never wider than the strip leaves clear,
// wrapping onto a second line rather than running off the screen.
float ScrollControl::PlaceClue(const engine::Rect& strip, float nameX) {
  engine::Text* clue = txtItemClue.get();
  engine::Node* node = ClueNode();
  auto* box = node ? node->GetComponent<engine::RectTransform>() : nullptr;
  // A height of 0 lets the name drop back to the strip. The whole hierarchy is tested because
  // HideClue may switch off the backing and leave the text's own flag set.
  if (!clue || !box || !clue->node().activeInHierarchy()) return 0;
  const engine::Vec2 pad = clueBack ? kCluePadding : engine::Vec2{};
  const float left = -strip.width / 2 + nameLeftMargin + kClueMargin, right = strip.width / 2 - kClueMargin;
  const float widest = std::max(1.f, right - left);
  box->anchorMin = box->anchorMax = {0.5f, 1};
  box->pivot = {0.5f, 0};
  // The box takes its greatest width before measuring, so that wrapped text is measured against
  // the width it may really use.
  box->sizeDelta.x = widest;
  if (clueBack) clue->node().GetComponent<engine::RectTransform>()->Stretch(pad.x, pad.y, pad.x, pad.y);
  // One line when it fits, else wrapped at the widest the strip allows.
  clue->wrap = false;
  engine::Vec2 text = clue->PreferredSize();
  if (text.x + 2 * pad.x > widest) {
    clue->wrap = true;
    text = clue->PreferredSize();
  }
  // Text measuring 300 by 40 gets a backing of 344 by 56 with the padding of 22 and 8 on both
  // sides.
  box->sizeDelta = {std::min(widest, text.x + 2 * pad.x), text.y + 2 * pad.y};
  const float halfWidth = box->sizeDelta.x / 2;
  // The clue follows the name's middle but has limits of its own, as its width differs; if the two
  // limits cross, the left one wins.
  box->anchoredPosition = {std::clamp(nameX, left + halfWidth, std::max(left + halfWidth, right - halfWidth)), kNameGap};
  return box->sizeDelta.y;
}

void ScrollControl::ShowClue(const std::string& clue) {
  if (!txtItemClue) return;
  if (clue.empty()) {
    HideClue();
    return;
  }
  txtItemClue->text = clue;
  txtItemClue->node().SetActive(true);
  ClueNode()->SetActive(true);
  // A clue shown at 0 s takes number 1 and another at 3 s takes number 2. The first timer ends at
  // 4 s, finds 2 and does nothing, so the second clue lasts until 7 s.
  const int showing = ++clueShowing_;
  engine::Tweens()
      .DelayedCall(kClueSeconds,
                   [this, showing] {
                     if (showing != clueShowing_) return;
                     HideClue();
                     PlaceName();  // the name comes back down to the strip
                   })
      .SetLink(*this);
}

void ScrollControl::HideClue() {
  // Changing the number here makes the timer of the clue being hidden do nothing when it ends.
  ++clueShowing_;
  if (engine::Node* node = ClueNode()) node->SetActive(false);
}

void ScrollControl::HideItemNameScroll() {
  if (txtItemName) txtItemName->node().SetActive(false);
  HideClue();
}

engine::Vec2 ScrollControl::ScreenPosition() const {
  if (!rect) return {};
  return rect->screenRect().center();
}
