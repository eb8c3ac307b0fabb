#include "app/Launch.h"

#include <memory>

#include "ads/AdDeployment.h"
#include "app/ContentFolder.h"
#include "platform/CurlHttp.h"
#include "platform/HouseAds.h"
#include "platform/Http.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "play/GameContent.h"
#include "scenes/GameScenes.h"
#include "scenes/ShowcaseScene.h"
#include "state/MyConst.h"

Launch::Launch(const LaunchOptions& options)
    : engine_({.clock = options.clock, .storePath = options.storePath}),
      content_(options.content.empty() ? DefaultContentFolder() : options.content),
      showcase_(options.showcase) {
  engine::Screen::SetSize(options.screenWidth, options.screenHeight);
  engine::Pictures().SetContentRoot(content_);
  engine_.Provide(std::make_unique<GameContent>(content_));
  // The game in the window reaches the real network; on a virtual clock the fake one answers.
  if (options.clock == engine::Clock::Kind::Real) engine::SetHttpClient(std::make_unique<engine::CurlHttpClient>());
  // So does it read the release's advert settings; a script keeps to the house adverts'
  // defaults, so it plays the same everywhere.
  if (options.clock == engine::Clock::Kind::Real) {
    auto deployment = std::make_unique<AdDeployment>(ReadAdDeployment(DefaultAdSettingsFile(ProcessEnv), ProcessEnv));
    if (engine::HouseAds* house = engine::HouseAdKit()) house->settings = deployment->house;
    engine_.Provide(std::move(deployment));
  }
}

void Launch::Start() {
  if (showcase_) {
    engine_.scenes().LoadScene(RegisterShowcaseScene(engine_.scenes()));
  } else {
    RegisterGameScenes(engine_.scenes());
    engine_.scenes().LoadScene(MyConst::SCENE_LOAD);
  }
}
