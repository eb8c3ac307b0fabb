/*
 * Shows the stored chest progress on a button and switches between filling, ready to open and
 * waiting for the next cycle. Setup resets the look and the press action, then UpdateButton reads
 * the progress and applies the state. While the cycle is closed, a routine rewrites the label each
 * second and calls UpdateButton once more when the wait ends.
 */
#include "screens/ButtonChest.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "screens/SceneRefs.h"
#include "state/DataManager.h"
#include "state/GameHelper.h"
#include "state/MyConst.h"
#include "state/TimeSupport.h"

namespace {

constexpr float kAttentionPunch = 0.12f;
constexpr float kAttentionSeconds = 0.9f;

// A missing key reads as 0, which leaves the cycle open.
int32_t ResetTime() { return engine::Prefs().GetInt(MyConst::KEY_CHEST_TIME_RESET, 0); }
bool CycleClosed() { return GameHelper::CurrentTimeInSecond() < ResetTime(); }

}  // namespace

void ButtonChest::Setup(const ChestInfo& info, std::function<void()> onPress) {
  if (imgTextProgressContainer) imgTextProgressContainer->color = colorNormal;
  chestInfo = info;
  if (imgChest && !info.chestSprite.empty()) imgChest->SetPicture(info.chestSprite);
  if (imgProgress && DataManager::Exists()) imgProgress->SetFill(DataManager::instance->GetcurrentChestProgress());
  Attention(false);
  if (auto* button = node().GetComponent<engine::Button>()) {
    button->RemoveAllListeners();
    if (onPress) button->AddListener(std::move(onPress));
  }
  UpdateButton();
}

void ButtonChest::UpdateButton() {
  const DataManager* data = DataManager::Exists() ? DataManager::instance.get() : nullptr;
  if (!data) return;
  auto* button = node().GetComponent<engine::Button>();
  if (button) button->interactable = data->IsChesComplete();
  if (imgProgress) imgProgress->SetFill(data->GetcurrentChestProgress());
  const std::string text = data->GetcurrentChestProgressText();
  SetText(txtChestProgress, text);
  // The ready look hangs on the label containing "Open" with this exact spelling, so rewording
  // that text changes the behaviour here.
  if (text.find("Open") != std::string::npos) {
    if (imgTextProgressContainer) imgTextProgressContainer->color = colorOpen;
    Attention(true);
  }
  // Comes last so that the wait overrides the interactable state set above.
  if (engine::Prefs().HasKey(MyConst::KEY_CHEST_TIME_RESET) && CycleClosed()) {
    if (button) button->interactable = false;
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
  }
}

// The time left is read from the clock every second, so it stays right if the clock moves.
engine::Routine ButtonChest::Countdown() {
  // Waiting a frame lets UpdateButton store the routine's id before this body can clear it.
  co_await engine::NextFrame();
  while (CycleClosed()) {
    SetText(txtChestProgress, TimeSupport::FormatTimeHHMMSS(std::max(0, ResetTime() - GameHelper::CurrentTimeInSecond())));
    co_await engine::Seconds(1);
  }
  // Cleared first, so UpdateButton does not try to stop the routine it is being called from.
  countdown_ = 0;
  UpdateButton();
}

// The chest and its label swell and settle, over and over, while the chest is full.
void ButtonChest::Attention(bool on) {
  // Repeated refreshes leave a running punch alone instead of restarting it.
  if (on == attention_) return;
  attention_ = on;
  for (engine::Node* target : {imgChest ? &imgChest->node() : nullptr, txtChestProgress ? &txtChestProgress->node() : nullptr}) {
    if (!target) continue;
    engine::Tweens().Kill(*target);
    // A punch killed midway can leave the node swollen, so the scale goes back to 1.
    target->localScale = {1, 1, 1};
    if (on)
      engine::Tweens()
          .PunchScale(*target, {kAttentionPunch, kAttentionPunch, 0}, kAttentionSeconds, 2, 1)
          .SetLoops(-1)
          .SetLink(*this);
  }
}
