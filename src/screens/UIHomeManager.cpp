/*
 * Runs the home screen: Start builds the lists and opens a panel at once, and routines finish what
 * has to wait for a later frame. Cards come from the game manager's catalogues; their pictures are
 * set straight away when cached, else queued in pendingThumbnails_ for one drawing routine.
 * currentLevelContainer follows the visible list among classic, pair and time, and currentIndex
 * the open panel. asyncOperation is shared by the pre-load, which holds the game scene back, and
 * by LoadSceneRoutine, which lets it in or replaces it with another load.
 */
#include "screens/UIHomeManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiTweens.h"
#include "play/GameContent.h"
#include "play/MapThumbnail.h"
#include "records/ContentLibrary.h"
#include "screens/ButtonGameMode.h"
#include "screens/ButtonLevelMap.h"
#include "screens/HomeEvents.h"
#include "screens/PanelSetting.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

constexpr float kSelectedScale = 1.08f;
constexpr float kListTop = 30;       // the first card's distance from the list's top
constexpr float kResizeSeconds = 0.1f;
constexpr engine::Vec2 kSelectedTabSize{555, 168};  // the marked tab stands taller
constexpr float kSelectedTabLift = 15;


engine::Image* ImageOf(engine::Button& bt) { return bt.node().GetComponent<engine::Image>(); }

void Activate(const engine::Weak<engine::ScrollView>& scroll, bool on) {
  if (scroll) scroll->node().SetActive(on);
}

// Falls back to the reference width when the node has no canvas above it, so a list still gets a
// usable width.
float CanvasWidth(const engine::Node& node) {
  if (const engine::UiCanvas* canvas = engine::UiCanvas::Of(node)) return canvas->size().x;
  return engine::UiCanvas::kReference.x;
}

}  // namespace

void UIHomeManager::Start() {
  if (GameManager* gm = Game()) {
    // Panel 3 is not reopened from a stored index. The change is written back to the game manager
    // because Initialise and OnClickChangePanel read UIHomeIndex again later.
    if (gm->UIHomeIndex == 3) gm->UIHomeIndex = 2;
    currentIndex = gm->UIHomeIndex;
  }
  // Read before any slide starts: this is where the open panel comes to rest, and
  // OnClickChangePanel below already moves panels towards it.
  if (panels.size() > 2 && panels[2]) postOrigin = panels[2]->node().localPosition;
  StartRoutine(Initialise());

  BuildClassicList();
  BuildSpecialList();
  BuildHardList();

  Activate(scrollLevelClassic, true);
  Activate(scrollLevelPair, false);
  Activate(scrollLevelTime, false);
  // ShowModeList hides just the node recorded here, so this must name the list made visible above,
  // or two lists would show together.
  if (scrollLevelClassic) currentLevelContainer = scrollLevelClassic->node();
  // The pair and time cards came with the scene; their pictures are put in like the others'.
  if (scrollLevelPair && scrollLevelPair->content) FillThumbnails(scrollLevelPair->content->node());
  if (scrollLevelTime && scrollLevelTime->content) FillThumbnails(scrollLevelTime->content->node());

  OnClickChangePanel();
  // Capping stands still while the home screen is up; input waits until the lists are built.
  if (AdsManager::Exists()) {
    AdsManager::instance->PauseCapping();
    AdsManager::instance->HardBlockControl();
    StartRoutine(ReleaseInput());
  }
  StartRoutine(PreloadGame());
}

// The lists are built and drawn once: the block the screen raised at its start comes down.
engine::Routine UIHomeManager::ReleaseInput() {
  co_await engine::NextFrame();
  if (AdsManager::Exists()) AdsManager::instance->UnlockControl();
}

void UIHomeManager::OnDestroy() {
  // A held load left behind would keep the game scene waiting; the next load replaces it.
  asyncOperation.reset();
}

// The second half of the start, a frame later: waits for a game manager, then passes the sound
// settings to the settings panel, marks the open panel's button and swaps in the list for
// modeShow.
engine::Routine UIHomeManager::Initialise() {
  co_await engine::NextFrame();
  co_await engine::Until([] { return GameManager::Exists(); });
  GameManager& gm = *GameManager::instance;
  currentIndex = gm.UIHomeIndex;
  if (panelSetting) {
    panelSetting->isMusicOn = gm.IsMusicOn();
    panelSetting->isSoundOn = gm.IsSoundOn();
  }
  if (currentIndex >= 0 && static_cast<std::size_t>(currentIndex) < buttonPanels.size() && buttonPanels[currentIndex]) {
    engine::Button& bt = *buttonPanels[currentIndex];
    SetButtonPanelSelect(bt);
    engine::Tweens().Scale(bt.node(), kSelectedScale, 0.3f).SetLink(*this);
  }
  const int32_t mode = gm.modeShow;
  const engine::Weak<engine::ScrollView> lists[] = {scrollLevelClassic, scrollLevelPair, scrollLevelTime};
  // Only 0 to 2 have an entry in `lists`; with another mode the list already showing stays and no
  // tab is marked.
  if (mode < 0 || mode > 2) co_return;
  ShowModeList(lists[mode]);
  co_await engine::Seconds(1);
  // Does nothing if the list is still showing; if another one was opened during the second's wait,
  // modeShow's list comes back so that it agrees with the tab marked next.
  ShowModeList(lists[mode]);
  MarkModeTab(mode);
}

engine::Routine UIHomeManager::PreloadGame() {
  co_await engine::NextFrame();
  // Kept in a member so that LoadSceneRoutine can release the load and OnDestroy can drop it; an
  // emptied handle also ends the wait below.
  asyncOperation = engine::Scenes().LoadSceneAsync(MyConst::SCENE_GAME);
  // Holds the loaded scene at the door until LoadSceneRoutine sets this to true.
  asyncOperation->allowSceneActivation = false;
  // Only `this` is captured: GCC 12 destroys a co_await lambda's captures twice.
  co_await engine::Until([this] { return !asyncOperation || asyncOperation->isDone(); });
}

// ---- Lists ----

void UIHomeManager::BuildClassicList() {
  const GameManager* gm = Game();
  if (!levelContainerClassic || !gm) return;
  BuildList(*levelContainerClassic, gm->classicLevelData.allMap, kClassicRowHeight, true);
}

void UIHomeManager::BuildSpecialList() {
  const GameManager* gm = Game();
  if (!levelContainerSpecial || !gm) return;
  BuildList(*levelContainerSpecial, gm->specialLevelData.allMap, kSpecialRowHeight, false);
}

void UIHomeManager::BuildHardList() {
  const GameManager* gm = Game();
  if (!levelContainerHard || !gm) return;
  BuildList(*levelContainerHard, gm->hardLevelData.allMap, kSpecialRowHeight, false);
}

// Rebuilds a list from nothing: old children go, one card is made per entry in catalogue order,
// the closing card follows, pictures are filled in, and the container is resized and scrolled to
// its top.
void UIHomeManager::BuildList(engine::RectTransform& container, const std::vector<LevelMapData>& entries,
                              float rowHeight, bool withLocks) {
  engine::Node& node = container.node();
  for (const auto& child : node.children()) {
    child->SetActive(false);  // gone at the end of the frame; out of sight and reach now
    engine::Destroy(*child);
  }
  // Without a card builder the list stays empty: the old cards are already gone and the container
  // keeps its size.
  if (!itemLevel) return;
  const int32_t unlocked = engine::Prefs().GetInt(MyConst::KEY_LEVEL_COUNT, 0);
  const int32_t n = static_cast<int32_t>(entries.size());
  // Cards wind down the list, left and right in turn, half a row apart.
  auto place = [&](engine::Node& card, int32_t i) {
    if (auto* rect = card.GetComponent<engine::RectTransform>()) {
      const float side = i % 2 == 0 ? 0.27f : 0.73f;
      rect->anchorMin = rect->anchorMax = {side, 1};
      rect->pivot = {0.5f, 1};
      // Offsets run down from the container's top edge. With rows of 1100, cards 0, 1 and 2 sit at
      // -30, -580 and -1130, so card 2 is one full row below card 0 in the same column.
      rect->anchoredPosition = {0, -(kListTop + static_cast<float>(i) * rowHeight / 2)};
    }
  };
  // The 14 characters of "levelContainer" are cut off, so "levelContainerHard" names its cards
  // "levelHard0", "levelHard1" and so on; a container with another name lends it whole.
  const std::string prefix = node.name.starts_with("levelContainer") ? "level" + node.name.substr(14) : node.name;
  for (int32_t i = 0; i < n; ++i) {
    ButtonLevelMap& card = itemLevel(node);
    card.node().name = prefix + std::to_string(i);
    // With a stored count of 5, cards 0 to 5 are open and card 6 onwards is locked; with nothing
    // stored only card 0 is open.
    card.Setup(entries[static_cast<std::size_t>(i)], i, withLocks && unlocked < i);
    place(card.node(), i);
  }
  // Takes index n, the next free place after the last map.
  if (itemComingSoon) place(itemComingSoon(node), n);
  FillThumbnails(node);

  // Integer division leaves room for the closing card: 4 maps and 5 maps both give 3 rows, since 5
  // or 6 cards fill three rows of two.
  const engine::Vec2 size{CanvasWidth(node), static_cast<float>(n / 2 + 1) * rowHeight};
  engine::ScrollView* scroll = node.parent() ? node.parent()->GetComponent<engine::ScrollView>() : nullptr;
  // Held weakly because the callback runs after the resize, when the view may be gone. Scrolling
  // to the top waits for that moment since the position is relative to the content's final height.
  const engine::Weak<engine::ScrollView> view = scroll ? engine::Weak<engine::ScrollView>(*scroll) : engine::Weak<engine::ScrollView>();
  engine::SizeTo(container, size, kResizeSeconds).SetLink(*this).OnComplete([view] {
    if (!view) return;
    view->SetVerticalNormalizedPosition(1);
    view->Clamp();
  });
}

void UIHomeManager::FillThumbnails(engine::Node& container) {
  std::vector<ButtonLevelMap*> cards;
  container.GetComponentsInChildren(cards, true);
  GameContent& content = GameContent::Current();
  const std::filesystem::path maps = content.root() / content_files::kMapsFolder;
  for (ButtonLevelMap* card : cards) {
    // With no map name there is no file to draw from, so the card is left as it is.
    if (card->lvMap.lvMap.empty()) continue;
    const std::filesystem::path file = maps / (card->lvMap.lvMap + ".json");
    if (engine::Picture picture = content.thumbnails().Cached(file, card->lvMap.lvMap, card->wantsDarkThumbnail())) {
      card->SetThumbnail(picture);
    } else {
      pendingThumbnails_.emplace_back(*card);
    }
  }
  // The flag keeps a single drawing routine alive; cards queued while it runs are picked up by its
  // own loop.
  if (!pendingThumbnails_.empty() && !drawingThumbnails_) StartRoutine(DrawThumbnails());
}

engine::Routine UIHomeManager::DrawThumbnails() {
  drawingThumbnails_ = true;
  GameContent& content = GameContent::Current();
  const std::filesystem::path maps = content.root() / content_files::kMapsFolder;
  // One map a frame: the screen stays live while a first launch draws them.
  while (!pendingThumbnails_.empty()) {
    co_await engine::NextFrame();
    if (pendingThumbnails_.empty()) break;
    const engine::Weak<ButtonLevelMap> card = pendingThumbnails_.front();
    // Taken off the queue before it is looked at, so a card that is gone, or whose picture cannot
    // be made, is dropped and not tried again.
    pendingThumbnails_.erase(pendingThumbnails_.begin());
    // A card can die between queueing and its turn, for instance when ReInit rebuilds the lists.
    if (!card || card->IsPendingDestroy()) continue;
    const std::string& lvMap = card->lvMap.lvMap;
    if (engine::Picture picture = content.thumbnails().Get(maps / (lvMap + ".json"), lvMap, card->wantsDarkThumbnail()))
      card->SetThumbnail(picture);
  }
  // Reached once the queue is empty; from here the next FillThumbnails that queues a card starts a
  // new routine.
  drawingThumbnails_ = false;
}

void UIHomeManager::ShowModeList(const engine::Weak<engine::ScrollView>& scroll) {
  if (!scroll) return;
  // The active state is tested as well, because the recorded list may have been hidden since.
  if (currentLevelContainer && currentLevelContainer.get() == &scroll->node() && scroll->node().activeSelf()) return;
  // Hide first, then show: when the recorded list is the wanted one but inactive, both calls hit
  // the same node, and the reverse order would leave it hidden.
  if (currentLevelContainer) currentLevelContainer->SetActive(false);
  scroll->node().SetActive(true);
  currentLevelContainer = scroll->node();
}

// Changes only the look of the tabs, so callers pair it with ShowModeList. An index without a
// button is ignored.
void UIHomeManager::MarkModeTab(int32_t tab) {
  if (tab >= 0 && static_cast<std::size_t>(tab) < buttonGameModes.size() && buttonGameModes[tab])
    OnButtonGameMode(*buttonGameModes[tab]);
}

void UIHomeManager::ButtonClassic() { ShowModeList(scrollLevelClassic); }
void UIHomeManager::ButtonPair() { ShowModeList(scrollLevelPair); }
void UIHomeManager::ButtonTime() { ShowModeList(scrollLevelTime); }

// The special and dark lists are switched directly and stay outside currentLevelContainer, so
// changing the mode list does not touch them.
void UIHomeManager::ButtonSpecial() {
  Activate(scrollLevelSpecial, true);
  Activate(scrollLevelHard, false);
}

void UIHomeManager::ButtonHard() {
  Activate(scrollLevelHard, true);
  Activate(scrollLevelSpecial, false);
}

// ---- Tabs and the panel bar ----

void UIHomeManager::OnButtonGameMode(engine::Button& bt) {
  // Every tab is visited, so marking one also unmarks the rest; if `bt` is not in the row, all end
  // up unmarked.
  for (const auto& tab : buttonGameModes) {
    if (!tab) continue;
    engine::Image* image = ImageOf(*tab);
    auto* rect = tab->node().GetComponent<engine::RectTransform>();
    if (tab.get() == &bt) {
      const auto* mode = bt.node().GetComponent<ButtonGameMode>();
      // A button without a ButtonGameMode counts as NONE and gets the classic picture when marked.
      const GameMode m = mode ? mode->gameMode : GameMode::NONE;
      if (image) image->picture = m == GameMode::TIME ? gameModeTime : m == GameMode::PAIR ? gameModePair : gameModeClassic;
      if (rect) {
        engine::SizeTo(*rect, kSelectedTabSize, kTabSeconds).SetLink(*this);
        // Only the height changes: x is passed back as it stands, which keeps the tab in its
        // column.
        engine::AnchorMove(*rect, {rect->anchoredPosition.x, kSelectedTabLift}, kTabSeconds).SetLink(*this);
      }
      continue;
    }
    if (image) image->picture = gameModeNone;
    if (rect) {
      engine::SizeTo(*rect, kTabSize, kTabSeconds).SetLink(*this);
      engine::AnchorMove(*rect, {rect->anchoredPosition.x, 0}, kTabSeconds).SetLink(*this);
    }
  }
}

void UIHomeManager::OnButtonSpecial(engine::Button& bt) {
  for (const auto& tab : buttonSpecials) {
    if (!tab) continue;
    engine::Image* image = ImageOf(*tab);
    if (!image) continue;
    if (tab.get() != &bt) {
      image->picture = gameModeNone;
      continue;
    }
    const auto* mode = bt.node().GetComponent<ButtonGameMode>();
    // DARK gets the hard picture; any other mode, or a button without one, gets the special
    // picture.
    image->picture = mode && mode->gameMode == GameMode::DARK ? gameModeHard : gameModeSpecial;
  }
}

void UIHomeManager::SetButtonPanelLook(engine::Button& bt, bool selected) {
  if (engine::Image* image = ImageOf(bt)) image->picture = selected ? spriteSelected : spriteDeselect;
}
void UIHomeManager::SetButtonPanelSelect(engine::Button& bt) { SetButtonPanelLook(bt, true); }
void UIHomeManager::SetButtonPanelDeSelect(engine::Button& bt) { SetButtonPanelLook(bt, false); }

void UIHomeManager::OnAHomeButtonClick() {
  PlayClick();
}

void UIHomeManager::OnClickChangePanel() {
  const GameManager* gm = Game();
  // Without a game manager the panel already open is asked for again.
  OnClickChangePanel(gm ? gm->UIHomeIndex : currentIndex);
}

void UIHomeManager::OnClickChangePanel(int32_t panel) {
  // A panel the screen lacks (or the calendar while the daily content is switched off)
  // gives way to the level lists.
  const GameManager* gm = Game();
  const bool locked = panel == 4 && gm && gm->isLockDaily;
  const bool exists = panel >= 0 && static_cast<std::size_t>(panel) < panels.size() && panels[panel];
  if (!exists || locked) panel = 2;
  for (const auto& p : panels) {
    if (!p) continue;
    // Compares the panel's own index, not its place in the vector: opening panel 1 sends panel 0
    // to the left and panels 2 and up to the right.
    const engine::Vec3 to = p->index == panel ? postOrigin : p->index < panel ? postLeft : postRight;
    // fadeSpeed is used as a duration, so a larger value slides more slowly.
    engine::Tweens().LocalMove(p->node(), to, fadeSpeed).SetEase(engine::Ease::Linear).SetLink(*this);
  }
  // Set after the fallback above, so the bar marks the panel really opened and not the one
  // requested.
  currentIndex = panel;
  for (std::size_t i = 0; i < buttonPanels.size(); ++i) {
    if (!buttonPanels[i]) continue;
    engine::Button& bt = *buttonPanels[i];
    const bool selected = static_cast<int32_t>(i) == currentIndex;
    SetButtonPanelLook(bt, selected);
    engine::Tweens().Scale(bt.node(), selected ? kSelectedScale : 1.f, 0.3f).SetLink(*this);
  }
  // The calendar and the event panel set themselves up each time they come on screen.
  engine::Announce(HomePanelOpened{panel});
}

// ---- Rebuild and leaving ----

void UIHomeManager::ReInit() {
  // The rebuild destroys the old cards; any still waiting for a picture are skipped by
  // DrawThumbnails, and the new ones queue behind them.
  BuildClassicList();
  BuildSpecialList();
  BuildHardList();
  if (const GameManager* gm = Game()) {
    if (gm->currentMode == GameMode::DARK) {
      ShowModeList(scrollLevelPair);
      MarkModeTab(1);
    } else if (gm->currentMode == GameMode::SPECIAL) {
      ShowModeList(scrollLevelTime);
      MarkModeTab(2);
    }
    // Goes through the usual check, so a locked calendar still ends on the level lists.
    if (gm->UIHomeIndex == 4) OnClickChangePanel(4);
  }
  if (AdsManager::Exists()) AdsManager::instance->UnlockControl();
}

void UIHomeManager::LoadScene(int scene) {
  // One load per home screen: the flag is not lowered again in this class, so further presses are
  // ignored while the cover stands.
  if (loading_) return;
  loading_ = true;
  if (panelLoad) panelLoad->SetActive(true);
  StartRoutine(LoadSceneRoutine(scene));
}

engine::Routine UIHomeManager::LoadSceneRoutine(int scene) {
  co_await engine::Seconds(1);
  if (scene == MyConst::SCENE_GAME) {
    if (asyncOperation) {
      asyncOperation->allowSceneActivation = true;
    } else {
      // Pressed before the pre-load began: the plain way in.
      engine::Scenes().LoadScene(scene);
    }
    co_return;
  }
  co_await engine::NextFrame();
  // Overwrites the held game load. PreloadGame waits on the same member, so from here it follows
  // this load too.
  asyncOperation = engine::Scenes().LoadSceneAsync(scene);
  co_await engine::Until([this] { return !asyncOperation || asyncOperation->isDone(); });
}
