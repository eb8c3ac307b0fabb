#include "daily/ButtonDailyReward.h"

#include "daily/DailyConfig.h"
#include "daily/DailyItemFX.h"
#include "daily/DailyRewardManager.h"
#include "daily/SpriteHolder.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/ObjectPool.h"
#include "platform/Template.h"
#include "platform/ui/RectTransform.h"
#include "screens/SceneRefs.h"
#include "state/GameHelper.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

void ButtonDailyReward::OnClickBut() {
  // The day's rewards and the move to the next day are one commit: a kill never pays a day
  // twice, nor spends it unpaid.
  const engine::KeyValueStore::Transaction claim(engine::Prefs());
  if (SoundManager::Exists()) SoundManager::instance->PlaySoundChest();
  OnGetRewards();
  // The last day pays the found-item trail once per install.
  if (buttonIndex == 6 && GameHelper::PlayerPref_int_one(MyConst::KEY_CAN_GET_TRAIL) == 1) {
    engine::Prefs().SetInt(MyConst::KEY_CAN_GET_TRAIL, 0);
    if (GameManager::Exists()) GameManager::instance->RewardTrail();
  }
  for (const BoosterReward& reward : boosterRewards) GameManager::RewardBooster(reward);
  Claimed();
  if (DailyRewardManager::Exists()) DailyRewardManager::instance->ResetReward();
}

void ButtonDailyReward::OnGetRewards() {
  const DailyConfig* config = DailyConfig::Exists() ? DailyConfig::instance.get() : nullptr;
  const engine::Template* trail =
      config && !config->fxTrail.empty() ? engine::Engine::Current().templates().Find(config->fxTrail) : nullptr;
  engine::Node* canvas = config ? config->canvasFXTf.get() : nullptr;
  if (!trail || !canvas) return;
  for (const auto& holder : itemSpriteHolders) {
    if (!holder || !holder->node().activeInHierarchy()) continue;
    engine::Node& fx = engine::Engine::Current().pool().Spawn(*trail, {}, 0, canvas);
    // From the picture: the trail takes its place on the screen, in the canvas's units.
    auto* from = holder->node().GetComponent<engine::RectTransform>();
    auto* rect = fx.GetComponent<engine::RectTransform>();
    engine::UiFrame frame;
    engine::Vec2 local;
    if (from && rect && engine::FrameOf(*canvas, frame) && frame.ScreenToLocal(from->screenRect().center(), local)) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = {};
      fx.localPosition = {};
      const engine::Vec2 centre = rect->screenRect().center();
      engine::Vec2 origin;
      if (frame.ScreenToLocal(centre, origin)) fx.localPosition = {local.x - origin.x, local.y - origin.y, 0};
    }
    if (auto* item = fx.GetComponent<DailyItemFX>()) item->Setup(holder->GetSprite());
  }
}

void ButtonDailyReward::Claimed() {
  SetActive(notiClaim, false);
  SetActive(spark, false);
  SetActive(canClaim, false);
  SetActive(claimed, true);
  if (thisBut) thisBut->RemoveAllListeners();
}

void ButtonDailyReward::AllowClick() {
  SetActive(notiClaim, true);
  SetActive(spark, true);
  if (!thisBut) return;
  thisBut->RemoveAllListeners();
  const engine::Weak<ButtonDailyReward> self(this);
  thisBut->AddListener([self] {
    if (self) self->OnClickBut();
  });
}

void ButtonDailyReward::Reset() {
  SetActive(canClaim, true);
  SetActive(claimed, false);
  SetActive(notiClaim, false);
  SetActive(spark, false);
  if (!thisBut) return;
  thisBut->interactable = true;
  thisBut->RemoveAllListeners();
}
