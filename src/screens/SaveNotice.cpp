/*
 * Mirrors the store's health on two toasts. OnEnable shows the present state and then listens for
 * changes until OnDisable clears the listening, while a flag shared through the engine limits the
 * set-aside notice to one showing.
 */
#include "screens/SaveNotice.h"

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreEvents.h"
#include "platform/Tween.h"

namespace {

// Whether this run has told the player about a save kept aside: one notice, on whichever
// screen comes first.
struct SetAsideTold {
  bool told = false;
};

}  // namespace

void SaveNotice::OnEnable() {
  const engine::StoreHealth& health = engine::Prefs().health();
  // A failure announced before this component was listening would be missed, so the current state
  // is read directly.
  ShowFailing(health.writesFailing);
  listening_.To<StoreWritesFailing>([this](const StoreWritesFailing& e) { ShowFailing(e.failing); });

  if (!refs.toastSaveSetAside) return;
  SetAsideTold& once = engine::Engine::Current().Shared<SetAsideTold>();
  const bool tell = !health.setAside.empty() && !once.told;
  // Also hides a toast that the scene left active when there is nothing to tell.
  refs.toastSaveSetAside->SetActive(tell);
  if (!tell) return;
  once.told = true;
  const engine::Weak<engine::Node> toast = refs.toastSaveSetAside;
  engine::Tweens()
      .DelayedCall(kSetAsideSeconds,
                   [toast] {
                     if (toast) toast->SetActive(false);
                   })
      .SetUnscaled()
      .SetLink(*this);
}

void SaveNotice::OnDisable() { listening_.Clear(); }

void SaveNotice::ShowFailing(bool failing) {
  if (refs.toastSaveFailed) refs.toastSaveFailed->SetActive(failing);
}
