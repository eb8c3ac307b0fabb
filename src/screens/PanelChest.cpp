/*
 * Runs a chest panel for two uses: Setup wires the buttons for the play scene, SetupDaily for the
 * calendar. Both go through Prepare first, which rebuilds the reward rows and clears old
 * listeners. An unlock swaps the closed chest for the rewards and the claim; a collect pays
 * chestInfo once or twice. In the play scene a booster picture flies to its button before the
 * payment, while the daily path pays without a flight. Payment leads to Finish, which runs the
 * claim callback and closes the panel.
 */
#include "screens/PanelChest.h"

#include <optional>
#include <utility>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "screens/ItemReward.h"
#include "screens/SceneRefs.h"
#include "screens/UIManager.h"
#include "screens/ingame/Boosters.h"
#include "state/DataManager.h"
#include "state/GameConfig.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace {

// Without a game manager the answer is offline, so the double claim is refused.
bool HasInternet() { return GameManager::Exists() && GameManager::instance->IsInternet(); }

std::optional<engine::Vec2> ScreenCentre(const engine::Node& node) {
  const auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->screenRect().center();
}

// The screen point in the units `node` moves in (its parent's).
std::optional<engine::Vec2> ScreenToParent(const engine::Node& node, engine::Vec2 screen) {
  engine::UiFrame frame;
  engine::Vec2 local;
  // A node with no parent, or whose parent yields no frame, gives no point; FlyAndPay then pays
  // without a flight.
  if (!node.parent() || !engine::FrameOf(*node.parent(), frame) || !frame.ScreenToLocal(screen, local)) return std::nullopt;
  return local;
}

}  // namespace

// Adds to the button's listeners without replacing any, so Prepare must have cleared them first.
// The weak reference lets a press do nothing once the panel is gone.
void PanelChest::Bind(const engine::Weak<engine::Button>& button, void (PanelChest::*action)()) {
  if (!button) return;
  const engine::Weak<PanelChest> self(this);
  button->AddListener([self, action] {
    if (self) (self.get()->*action)();
  });
}

// Shared first step of both setups. It has to run before any Bind, since it removes the listeners
// of all three buttons, and before any collect, since the payment reads the chestInfo stored here.
void PanelChest::Prepare(const ChestInfo& info, const std::string& rows) {
  SetActive(imgChest, false);
  if (imgChest && GameManager::Exists()) {
    const std::string& picture = GameManager::instance->SpriteChest(info.chestType);
    if (!picture.empty()) imgChest->SetPicture(picture);
  }
  if (cg) cg->Set(1, true, true);
  if (rewardContainer) {
    // Rows from the last chest would otherwise stay beside the new ones.
    GameHelper::RemoveAllChild(*rewardContainer);
    const engine::Template* row = rows.empty() ? nullptr : engine::Engine::Current().templates().Find(rows);
    if (!row && !info.chesRewards.empty()) engine::Log::Warning("PanelChest: no reward row template \"" + rows + "\"");
    // In a row, centred, in reward order.
    const float middle = (static_cast<float>(info.chesRewards.size()) - 1) / 2;
    for (std::size_t i = 0; row && i < info.chesRewards.size(); ++i) {
      engine::Node& copy = engine::Instantiate(*row, rewardContainer.get());
      if (auto* item = copy.GetComponent<ItemReward>()) item->Setup(info.chesRewards[i]);
      // With three rewards middle is 1, so the rows stand at -1, 0 and 1 spacings; with two it is
      // 0.5, giving -0.5 and 0.5.
      if (auto* rect = copy.GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {(static_cast<float>(i) - middle) * kRowSpacing, 0};
    }
  }
  chestInfo = info;
  for (const auto* button : {&buttonNormalClaim, &buttonX2Claim, &buttonOpenChest})
    if (*button) (*button)->RemoveAllListeners();
  lastPayouts_ = 0;
}

// Locked: the closed chest and the unlock button in place of the rewards and the claim.
void PanelChest::ShowLocked(bool locked) {
  if (cgRewardContainer) cgRewardContainer->Set(locked ? 0.f : 1.f, !locked, !locked);
  SetActive(imgChest, locked);
  SetActive(buttonOpenChest, locked);
  SetActive(buttonNormalClaim, !locked);
}

void PanelChest::Setup(const ChestInfo& info) {
  Prepare(info, rowTemplate);
  Bind(buttonNormalClaim, &PanelChest::NormalCollect);
  Bind(buttonX2Claim, &PanelChest::DoubleCollect);
  // The lowest tier needs no unlocking; it shows as the panel is authored: rewards and claim.
  if (info.chestType == ChestType::WOOD) {
    ShowLocked(false);
    return;
  }
  // The key outlives the panel: a chest unlocked but not yet claimed opens unlocked next time,
  // until Pay deletes the key.
  const bool unlocked = engine::Prefs().HasKey(MyConst::KEY_UNLOCK_CHEST);
  ShowLocked(!unlocked);
  if (!unlocked) Bind(buttonOpenChest, &PanelChest::Unlock);
}

void PanelChest::SetupDaily(const ChestInfo& info, std::function<void()> onClaim, bool isLock,
                            std::function<void()> _unlockChest) {
  Prepare(info, GameManager::Exists() ? GameManager::instance->itemReward : std::string());
  // Runs after Prepare so that the chest's own picture replaces the one chosen by type.
  if (imgChest && !info.chestSprite.empty()) imgChest->SetPicture(info.chestSprite);
  onClaimChest = std::move(onClaim);
  Bind(buttonNormalClaim, &PanelChest::DailyCollect);
  Bind(buttonX2Claim, &PanelChest::DailyDoubleCollect);
  ShowLocked(isLock);
  if (isLock) {
    if (_unlockChest) OnUnlockChest = std::move(_unlockChest);
    Bind(buttonOpenChest, &PanelChest::DailyUnlock);
  }
}

void PanelChest::Close() {
  node().SetActive(false);
  if (Ui()) UIManager::ResumeCappingAds();
}

// ---- In the play scene ----

void PanelChest::Unlock() {
  const engine::Weak<PanelChest> self(this);
  // On a reward the key is stored before the look changes, so the unlock is already recorded when
  // the claim appears. The second callback closes the panel with the chest still locked.
  ads::ShowRewardedAd(
      kPlacementUnlock,
      [self] {
        if (!self) return;
        engine::Prefs().SetString(MyConst::KEY_UNLOCK_CHEST, "opened");
        self->ShowLocked(false);
      },
      [self] {
        if (self) self->Close();
      });
}

void PanelChest::NormalCollect() { FlyAndPay(1); }

// Offline nothing is asked and nothing lost: the unlock stays for the next try.
void PanelChest::DoubleCollect() {
  if (!HasInternet()) {
    if (UIManager* ui = Ui()) ui->ShowPopupNoInternet();
    return;
  }
  const engine::Weak<PanelChest> self(this);
  // Either outcome pays: the first callback twice, the second once, so trying for the double never
  // costs the player the plain reward.
  ads::ShowRewardedAd(
      kPlacementDouble,
      [self] {
        if (self) self->FlyAndPay(2);
      },
      [self] {
        if (self) self->FlyAndPay(1);
      });
}

// The panel fades out of the way, and takes no press, while the picture is in the air.
void PanelChest::FlyAndPay(int times) {
  if (cg) cg->Set(0, false, false);
  UIManager* ui = Ui();
  // With no UI there is no button to fly to, so the payment is made at once.
  if (!ui) {
    Pay(times);
    Finish();
    return;
  }
  GameConfig* config = Config();
  engine::Node* picture = config ? config->imgBoosterReward.get() : nullptr;
  const Booster first = chestInfo.chesRewards.empty() ? Booster::NONE : chestInfo.chesRewards.front().boosterType;
  Boosters* boosters = ui->boosters();
  // Only a leading COMPASS reward flies to the compass button; any other first reward, or none,
  // aims at the hint button.
  const engine::Weak<engine::Button> target =
      !boosters ? engine::Weak<engine::Button>() : first == Booster::COMPASS ? boosters->refs.btCompass : boosters->refs.btHint;

  const engine::Weak<PanelChest> self(this);
  // Common end of both ways through: called by the tween after a flight, or directly with a null
  // node when there is none. It captures values and weak references because it can run long after
  // this method has returned.
  auto land = [self, times, first, target](engine::Node* flown, engine::Vec3 home) {
    if (flown) {
      // The picture belongs to the shared config, so it is hidden and put back where it stood,
      // ready for the next flight, even if the panel has gone.
      flown->SetActive(false);
      flown->localPosition = home;
    }
    if ((first == Booster::HINT || first == Booster::COMPASS) && target)
      engine::Tweens().PunchScale(target->node(), {0.8f, 0.8f, 0.8f}, 0.5f, 3, 1);
    if (!self) return;
    {
      // Paid and opened in one commit: a kill never pays a chest twice or opens it unpaid.
      const engine::KeyValueStore::Transaction opening(engine::Prefs());
      self->Pay(times);
      if (DataManager::Exists()) DataManager::instance->OpenChest();
    }
    // Comes after the block so that the transaction has ended and the text shows the new counts.
    if (UIManager* screen = Ui()) screen->UpdateBoosterText();
    self->Finish();
  };

  const auto from = picture ? ScreenCentre(*picture) : std::nullopt;
  const auto to = target ? ScreenCentre(target->node()) : std::nullopt;
  // Both ends are converted to the units of the picture's parent, the ones localPosition uses, so
  // their difference can be added to it directly.
  const auto fromLocal = from ? ScreenToParent(*picture, *from) : std::nullopt;
  const auto toLocal = to ? ScreenToParent(*picture, *to) : std::nullopt;
  // A missing picture, button or frame costs only the animation; the chest is still paid.
  if (!picture || !fromLocal || !toLocal) {
    land(nullptr, {});
    return;
  }
  if (auto* image = picture->GetComponent<engine::Image>()) {
    const std::string& sprite = config->GetBoosterSprite(first);
    if (!sprite.empty()) image->SetPicture(sprite);
  }
  picture->SetActive(true);
  const engine::Vec3 home = picture->localPosition;
  // A start at (100, 50) and a target at (300, -20) give a shift of (200, -70), whatever the
  // picture's pivot or resting place.
  const engine::Vec2 shift = *toLocal - *fromLocal;
  const engine::Weak<engine::Node> flown(picture);
  engine::Tweens()
      .LocalMove(*picture, home + engine::Vec3{shift.x, shift.y, 0}, kFlightSeconds)
      .SetLink(*this)
      .OnComplete([land, flown, home] { land(flown.get(), home); });
}

// The unlock is spent only now that the rewards are the player's.
void PanelChest::Pay(int times) {
  // A doubled chest is the whole reward list granted twice.
  for (int i = 0; i < times; ++i) GameManager::RewardChest(chestInfo);
  engine::Prefs().DeleteKey(MyConst::KEY_UNLOCK_CHEST);
  lastPayouts_ = times;
}

void PanelChest::Finish() {
  // Undoes the hiding done by FlyAndPay, so the panel is visible when next activated.
  if (cg) cg->Set(1, true, true);
  // The callback is taken out before it is called, so it runs once per setup, and one that sets up
  // a new claim does not have it wiped afterwards.
  if (auto claimed = std::exchange(onClaimChest, nullptr)) claimed();
  Close();
}

// ---- For the daily calendar ----

void PanelChest::DailyUnlock() {
  const engine::Weak<PanelChest> self(this);
  ads::ShowRewardedAd(
      kPlacementUnlock,
      [self] {
        if (!self) return;
        // Taken out before the call, so it cannot run twice. This path leaves KEY_UNLOCK_CHEST
        // alone; recording the unlock is up to the callback.
        if (auto unlocked = std::exchange(self->OnUnlockChest, nullptr)) unlocked();
        self->ShowLocked(false);
      },
      [self] {
        if (self) self->Close();
      });
}

void PanelChest::DailyCollect() {
  // Pays directly, with no flight and without touching the play scene's unlock key.
  GameManager::RewardChest(chestInfo);
  lastPayouts_ = 1;
  Finish();
}

void PanelChest::DailyDoubleCollect() {
  if (!HasInternet()) {
    if (UIManager* ui = Ui()) ui->ShowPopupNoInternet();
    return;
  }
  const engine::Weak<PanelChest> self(this);
  auto pay = [self](int times) {
    if (!self) return;
    // Stays open until pay returns, so it spans the grants and Finish, including what the claim
    // callback writes to the same store.
    const engine::KeyValueStore::Transaction grant(engine::Prefs());
    for (int i = 0; i < times; ++i) GameManager::RewardChest(self->chestInfo);
    self->lastPayouts_ = times;
    self->Finish();
  };
  // As in the play scene, the second callback still pays the single reward.
  ads::ShowRewardedAd(kPlacementDouble, [pay] { pay(2); }, [pay] { pay(1); });
}
