#include "app/Launch.h"

#include <memory>
#include <optional>
#include <string>

#include "ads/AdDeployment.h"
#include "app/ContentFolder.h"
#include "platform/CurlHttp.h"
#include "platform/EventOutlets.h"
#include "platform/HouseAds.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/RemoteConfigKit.h"
#include "platform/Screen.h"
#include "play/GameContent.h"
#include "scenes/ConsentPanels.h"
#include "scenes/GameScenes.h"
#include "scenes/ShowcaseScene.h"
#include "state/MyConst.h"

namespace {

// An address given in the environment, or nothing; an address is never logged, since a
// collector's may carry its credentials.
std::string UrlFromEnvironment(const char* variable) {
  const std::optional<std::string> value = ProcessEnv(variable);
  if (!value || value->empty()) return {};
  if (value->starts_with("http://") || value->starts_with("https://")) return *value;
  engine::Log::Warning(std::string("services: ") + variable + " is not an http or https address; it is not used");
  return {};
}

void ConnectServices(const LaunchOptions& options) {
  engine::EventOutlets& outlets = engine::Outlets();
  outlets.installId = engine::InstallIdIn(options.serviceState.empty() ? std::filesystem::path() : options.serviceState / "install-id");
  if (!options.serviceState.empty()) outlets.OpenLog(options.serviceState / "events.jsonl");
  engine::RemoteConfig().source = options.remoteConfig;
  // Only the game in the window forwards to collectors: a script never reaches outside.
  if (options.clock == engine::Clock::Kind::Real) {
    engine::CollectorSettings collectors;
    collectors.analyticsUrl = UrlFromEnvironment("SPYGLASS_ANALYTICS_COLLECTOR");
    collectors.attributionUrl = UrlFromEnvironment("SPYGLASS_ATTRIBUTION_COLLECTOR");
    if (!collectors.analyticsUrl.empty() || !collectors.attributionUrl.empty()) outlets.Forward(collectors);
  }
  engine::Engine::Current().Shared<ConsentSetting>().ask = options.askConsent;
}

}  // namespace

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
  ConnectServices(options);
}


void Launch::Start() {
  if (showcase_) {
    engine_.scenes().LoadScene(RegisterShowcaseScene(engine_.scenes()));
  } else {
    RegisterGameScenes(engine_.scenes());
    engine_.scenes().LoadScene(MyConst::SCENE_LOAD);
  }
}
