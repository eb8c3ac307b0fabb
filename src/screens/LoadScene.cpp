/*
 * Drives the boot as one routine with two waits. The bar's tween ends in ChooseNextScene, which
 * sets nextScene_ and then barDone_; the routine wakes on that flag, waits for the profile, and
 * only then starts the scene load.
 */
#include "screens/LoadScene.h"

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Tween.h"
#include "records/GameMode.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

void LoadScene::Start() { StartRoutine(Boot()); }

engine::Routine LoadScene::Boot() {
  co_await engine::NextFrame();
  // The tween's callbacks hold the component weakly, so they do nothing if it has gone.
  engine::Weak<LoadScene> self(this);
  engine::Tweens()
      .Value(kFillFrom, kFillTo, kFillSeconds,
             [self](float fill) {
               if (self && self->imgFillLoading) self->imgFillLoading->SetFill(fill);
             })
      .SetEase(engine::Ease::InOutExpo)
      .SetLink(*this)
      .OnComplete([self] {
        if (self) self->ChooseNextScene();
      });
  // Past this point nextScene_ holds a real scene and no longer -1.
  co_await engine::Until([this] { return barDone_; });
  // Without a loaded profile the boot stays on its bar.
  co_await engine::Until([] { return GameManager::Exists() && GameManager::instance->isLoadData2Done; });
  loading_ = engine::Scenes().LoadSceneAsync(nextScene_);
  loading_->allowSceneActivation = true;
  co_await engine::Until([this] { return loading_->isDone(); });
}

void LoadScene::ChooseNextScene() {
  // The key's presence alone marks a returning player; its value is not read.
  if (engine::Prefs().HasKey(MyConst::KEY_1st_CLASSIC)) {
    nextScene_ = MyConst::SCENE_HOME;
  } else {
    // A first run goes straight into the first classic map, where the tutorial waits.
    if (GameManager::Exists()) {
      GameManager& gm = *GameManager::instance;
      gm.lvMapComplete = 1;
      gm.currentMode = GameMode::CLASSIC;
      gm.currentLevel = 0;
    }
    nextScene_ = MyConst::SCENE_GAME;
  }
  barDone_ = true;
}
