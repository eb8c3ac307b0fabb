/*
 * Lets a script read what the game's services report and know. A record subscribed to the reported
 * events gathers them as JSON until `events` prints and empties it, while `services` builds a
 * fresh snapshot from the singletons at each call. `consent-setup` calls the second consent
 * controller's setup by hand. SetGeolocation stands apart from the commands: it changes the fake
 * network's answer, and the driver's start-up calls it for each `--geo` value.
 */
#include "app/ServiceCommands.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "ads/AdsManager.h"
#include "app/SimDriver.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/JsonIO.h"
#include "platform/ReportedEvent.h"
#include "services/CDPR_CCPA.h"
#include "services/FirebaseManager.h"
#include "services/IronRuler.h"
#include "state/GameManager.h"
#include "state/MyConst.h"

namespace {

// Every event the outlets delivered, as the driver prints it; it lives as long as the run's
// announcement lists, so it never leaves them.
struct EventRecord {
  engine::Json events = engine::Json::array();

  EventRecord() {
    // The handler keeps `this`, so the record must stay at one address for as long as
    // announcements can arrive.
    engine::Announcements<engine::ReportedEvent>().Subscribe([this](const engine::ReportedEvent& e) {
      engine::Json params = engine::Json::object();
      for (const engine::EventParameter& p : e.params)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
      events.push_back({{"sink", engine::ToString(e.sink)}, {"name", e.name}, {"params", std::move(params)}});
    });
  }
};

template <class C>
engine::Json Consent() {
  // A controller that does not exist becomes JSON null, which a script can tell from one that has
  // not finished.
  if (!C::Exists()) return nullptr;
  const C& c = *C::instance;
  const char* panel = "none";
  // A panel is named only while the first child is active in the hierarchy; with both panels
  // active the answer is CCPA, because it is tested last.
  if (!c.node().children().empty() && c.node().children().front()->activeInHierarchy()) {
    if (c.GDPR && c.GDPR->activeInHierarchy()) panel = "GDPR";
    if (c.CCPA && c.CCPA->activeInHierarchy()) panel = "CCPA";
  }
  return {{"isCalifornia", c.isCalifornia},
          {"isDetectCountryDone", c.isDetectCountryDone},
          {"isComplete", c.isComplete},
          {"isAgree", c.isAgree},
          {"panel", panel}};
}

engine::Json Services() {
  engine::Json j = engine::Json::object();
  if (FirebaseManager::Exists()) {
    const FirebaseManager& f = *FirebaseManager::instance;
    j["firebaseIniting"] = f.firebaseIniting;
    j["fireBaseReady"] = f.fireBaseReady;
    j["is_remote_config_done"] = f.is_remote_config_done;
    j["is_remote_config_success"] = f.is_remote_config_success;
  } else {
    // One null `firebase` member replaces the four flags, whereas a missing AdsManager just leaves
    // its members out.
    j["firebase"] = nullptr;
  }
  j["FLOAT_MAX_CAPPING"] = engine::json_detail::WidenFloat(MyConst::FLOAT_MAX_CAPPING);
  j["FLOAT_MAX_CAPPING_DAILY"] = engine::json_detail::WidenFloat(MyConst::FLOAT_MAX_CAPPING_DAILY);
  j["FLOAT_DEFAULT_ACT_CAPPING"] = engine::json_detail::WidenFloat(MyConst::FLOAT_DEFAULT_ACT_CAPPING);
  if (AdsManager::Exists()) {
    const AdsManager& a = *AdsManager::instance;
    j["AOA_FirstOpen"] = a.AOA_FirstOpen;
    j["AOA_SessionStart"] = a.AOA_SessionStart;
    j["AOA_SwitchApps"] = a.AOA_SwitchApps;
    j["AOA_SwitchApps_Seconds"] = a.AOA_SwitchApps_Seconds;
    j["isShowAdsInLv1_2"] = a.isShowAdsInLv1_2;
    j["forceInternet"] = a.forceInternet;
  }
  j["specialTime"] = GameManager::Exists() ? engine::Json(GameManager::instance->specialTime) : engine::Json(nullptr);
  j["IronRuler"] = Consent<IronRuler>();
  j["CDPR_CCPA"] = Consent<CDPR_CCPA>();
  return j;
}

}  // namespace

bool SetGeolocation(engine::FakeNetwork& net, const std::string& what) {
  using Endpoint = engine::FakeNetwork::Endpoint;
  if (what.empty()) return false;
  // Set on each call, so an answer other than `none` also ends an earlier failure.
  net.SetFailing(Endpoint::Geolocation, what == "none");
  // `slow` leaves the place as it was, so `California` followed by `slow` answers California, 4 s
  // late.
  if (what == "slow") {
    net.geolocationExtraSeconds = 4;
  } else if (what == "no-region") {
    net.place = {std::nullopt, "Germany"};
  } else if (what != "none") {
    net.place = {what, what == "California" ? "United States" : "Germany"};
  }
  return true;
}

void RegisterServiceCommands(SimDriver& driver) {
  // Fetched at registration rather than at the first `events`, so what is announced before that
  // command is recorded too.
  EventRecord& record = driver.engine().Shared<EventRecord>();
  driver.Register("events", 0, [&record](SimDriver& d, const SimDriver::Args&) {
    d.Print(engine::DumpJson(std::exchange(record.events, engine::Json::array())));
  });
  driver.Register("services", 0, [](SimDriver& d, const SimDriver::Args&) { d.Print(engine::DumpJson(Services())); });
  // The second consent controller starts only when a scene event calls it; a script can.
  driver.Register("consent-setup", 0, [](SimDriver& d, const SimDriver::Args&) {
    if (!CDPR_CCPA::Exists()) return d.Fail("there is no second consent controller (sim --consent, in the boot scene)");
    CDPR_CCPA::instance->Setup();
  });
}
