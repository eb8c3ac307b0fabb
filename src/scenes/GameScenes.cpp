/*
 * Pairs each scene's build index with a name and a builder function, which the scene manager
 * receives in one call. The boot builder creates the data and game managers first, fills the game
 * manager from the current content pack, then adds events, sound, reporting and adverts before the
 * boot screen.
 */
#include "scenes/GameScenes.h"

#include "play/GameContent.h"
#include "scenes/AdvertServices.h"
#include "scenes/BootScreen.h"
#include "scenes/ConsentPanels.h"
#include "scenes/DailyPanels.h"
#include "scenes/GameScene.h"
#include "scenes/HomeScene.h"
#include "scenes/ReportingServices.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

// The services that live for the whole run start here and keep themselves alive.
void BuildBoot(engine::Scene& scene) {
  scene.CreateRoot("DataManager2").AddComponent<DataManager2>().isDontDestroy = true;
  auto& gm = scene.CreateRoot("GameManager").AddComponent<GameManager>();
  gm.isDontDestroy = true;
  AuthorGameManager(gm, GameContent::Current().pack());
  gm.uiEventDaily = kUIEventDailyTemplate;
  AddEventManager(scene);
  AddSoundManager(scene.CreateRoot("SoundManager"));
  BuildReportingServices(scene);
  BuildAdvertServices(scene);
  BuildBootScreen(scene);
  // The consent panels come last and depend on this check, so they are built only when
  // ConsentAsked() holds.
  if (ConsentAsked()) BuildConsentPanels(scene);
}

}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
  scenes.Register(MyConst::SCENE_LOAD, "Boot", BuildBoot);
  scenes.Register(MyConst::SCENE_HOME, "Home", BuildHomeScene);
  scenes.Register(MyConst::SCENE_GAME, "Game", BuildGameScene);
}
