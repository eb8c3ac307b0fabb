// The consent controllers: the region request and its 3-second limit, the panel of the
// player's region, the stored answer, and a panel never shown again once answered.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "ServicesWorld.h"
#include "platform/KeyValueStore.h"
#include "platform/OpenUrl.h"
#include "platform/ui/Button.h"
#include "services/CDPR_CCPA.h"
#include "services/IronRuler.h"

using testing_support::Folder;
using testing_support::ServicesWorld;
using testing_support::ServicesWorldOptions;

namespace {

// Searches depth first, each node before its children, and returns the first one with that name.
// The name must exist under the given node and carry a Button, because the result is dereferenced.
engine::Button& Named(engine::Node& under, const std::string& name) {
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<engine::Node*(engine::Node&)> find = [&](engine::Node& n) -> engine::Node* {
    if (n.name == name) return &n;
    for (const auto& c : n.children())
      if (engine::Node* hit = find(*c)) return hit;
    return nullptr;
  };
  engine::Node* found = find(under);
  EXPECT_NE(found, nullptr) << name;
  return *found->GetComponent<engine::Button>();
}

// Reduces the controller's state to one word: "gone" without an instance, "none" when the first
// child or both panels are hidden, otherwise the visible panel. activeInHierarchy is used so that
// a panel switched on under a hidden root does not count as shown.
const char* Panel() {
  if (!IronRuler::Exists()) return "gone";
  const IronRuler& c = *IronRuler::instance;
  const auto& root = c.node().children().front();
  if (!root->activeInHierarchy()) return "none";
  if (c.CCPA && c.CCPA->activeInHierarchy()) return "CCPA";
  if (c.GDPR && c.GDPR->activeInHierarchy()) return "GDPR";
  return "none";
}

// The geolocation service answers POSTs to "/json"; the fake network stands in for it.
ServicesWorldOptions Asking(std::function<void(engine::FakeNetwork&)> answer, std::string store = {}) {
  // The answer is set from beforeStart so that the fake network is ready before the region is
  // requested. An empty function leaves the network at its defaults.
  return {.remoteConfig = {}, .askConsent = true, .store = std::move(store), .beforeStart = [answer] {
            if (answer) answer(*engine::FakeNet());
          }};
}

}  // namespace

TEST(Consent, TheRegionDecidesThePanelAndTheWaitNeverPassesThreeSeconds) {
  struct Case {
    const char* what;
    std::function<void(engine::FakeNetwork&)> answer;
    const char* panel;
    bool isCalifornia;
    bool timedOut;
  };
  const std::vector<Case> cases = {
      {"California", [](engine::FakeNetwork& n) { n.place = {"California", "United States"}; }, "CCPA", true, false},
      {"another state", [](engine::FakeNetwork& n) { n.place = {"Oregon", "United States"}; }, "GDPR", false, false},
      {"no regionName", [](engine::FakeNetwork& n) { n.place = {std::nullopt, "Germany"}; }, "GDPR", false, false},
      {"the service fails", [](engine::FakeNetwork& n) { n.SetFailing(engine::FakeNetwork::Endpoint::Geolocation, true); },
       "GDPR", false, false},
      {"no network", [](engine::FakeNetwork& n) { n.online = false; }, "GDPR", false, false},
      {"a reply after 4 s from California", [](engine::FakeNetwork& n) {
         n.place = {"California", "United States"};
         // The place is California, yet GDPR is expected: the reply takes at least 4 s and the
         // choice is made at the 3-second limit.
         n.geolocationExtraSeconds = 4;
       }, "GDPR", false, true},
  };
  for (const Case& c : cases) {
    ServicesWorld w(Asking(c.answer));
    ASSERT_TRUE(IronRuler::Exists()) << c.what;
    IronRuler& ruler = *IronRuler::instance;
    // Just past the limit: the panel must be settled in every row, while the reply delayed by 4 s
    // is still on its way.
    w.Run(3.1);
    EXPECT_STREQ(Panel(), c.panel) << c.what;
    EXPECT_EQ(ruler.isCalifornia, c.isCalifornia) << c.what;
    // Reading with -1 separates a stored 0 from a key that was never written, so the region must
    // be saved even when it is not California.
    EXPECT_EQ(engine::Prefs().GetInt("IsCalifornia", -1), c.isCalifornia ? 1 : 0) << c.what;
    // Expected only when the limit itself ended the wait. A failing service or a missing network
    // ends it without this line.
    EXPECT_EQ(w.Logged("Detech location lau qua"), c.timedOut) << c.what;
    // toggleAge has to point at the toggle that belongs to the chosen panel, so the two pointers
    // are compared.
    EXPECT_EQ(ruler.toggleAge.get(), (c.isCalifornia ? ruler.toggleAgeCCPA : ruler.toggleAgeGDPR).get()) << c.what;
    EXPECT_FALSE(ruler.isComplete) << c.what;
  }
}

TEST(Consent, AReplyAfterTheLimitUpdatesTheRegionButNotThePanel) {
  ServicesWorld w(Asking([](engine::FakeNetwork& n) {
    n.place = {"California", "United States"};
    n.geolocationExtraSeconds = 4;
  }));
  w.Run(3.1);
  EXPECT_STREQ(Panel(), "GDPR");
  // 4.6 s in all, past the delayed reply. The region is corrected, but the panel the player may
  // already be reading is not swapped.
  w.Run(1.5);
  EXPECT_TRUE(IronRuler::instance->isCalifornia) << "the late answer is known";
  EXPECT_TRUE(IronRuler::instance->isDetectCountryDone);
  EXPECT_STREQ(Panel(), "GDPR") << "the panel stays";
  EXPECT_TRUE(w.Logged("Country: United States"));
}

TEST(Consent, ADeclineIsStoredAsZeroAndThePanelIsNotShownOnTheNextLaunch) {
  // The folder outlives both worlds. The inner block ends the first launch, so the second opens
  // the store that the first one left.
  Folder saves;
  const std::string store = (saves.path / "store.db").string();
  {
    ServicesWorld w(Asking({}, store));
    w.Run(1);
    ASSERT_STREQ(Panel(), "GDPR");
    Named(*IronRuler::instance->GDPR, "BtnNoThanks").Invoke();
    EXPECT_EQ(engine::Prefs().GetInt("IronRuler", -1), 0);
    EXPECT_TRUE(IronRuler::instance->isComplete);
    EXPECT_FALSE(IronRuler::instance->isAgree);
    EXPECT_STREQ(Panel(), "none");
  }
  // The second launch answers California on purpose. The region changes and is stored, but the
  // earlier answer still keeps the panel away.
  ServicesWorld again(Asking([](engine::FakeNetwork& n) { n.place = {"California", "United States"}; }, store));
  again.Run(1);
  ASSERT_TRUE(IronRuler::Exists());
  const IronRuler& ruler = *IronRuler::instance;
  EXPECT_STREQ(Panel(), "none");
  EXPECT_TRUE(ruler.isComplete);
  EXPECT_FALSE(ruler.isAgree) << "the answer given before";
  EXPECT_EQ(engine::Prefs().GetInt("IsCalifornia", -1), 1) << "the region is asked again at every start";
}

TEST(Consent, AnAgreementIsStoredAsOneAndThePolicyButtonOpensTheMakersPage) {
  ServicesWorld w(Asking([](engine::FakeNetwork& n) { n.place = {"California", "United States"}; }));
  w.Run(1);
  IronRuler& ruler = *IronRuler::instance;
  ruler.Btn_Ruler2();
  EXPECT_TRUE(w.Logged("Open URL: https://spyglass-games.example/policy/"));
  ruler.Btn_Agree();
  // 1 is an agreement and 0 a decline; -1 would mean that no answer was stored.
  EXPECT_EQ(engine::Prefs().GetInt("IronRuler", -1), 1);
  EXPECT_TRUE(ruler.isAgree);
  EXPECT_STREQ(Panel(), "none");
}

TEST(Consent, TheSecondControllerStartsOnlyWhenSetUpAndKeepsItsOwnKey) {
  ServicesWorld w(Asking({}));
  w.Run(1);
  ASSERT_TRUE(CDPR_CCPA::Exists());
  CDPR_CCPA& second = *CDPR_CCPA::instance;
  EXPECT_FALSE(second.isDetectCountryDone) << "nothing starts it by itself";
  // The first controller is answered before the second is set up. If they shared a key, the second
  // would find that answer and show no panel.
  IronRuler::instance->Btn_Agree();
  second.Setup();
  w.Run(1);
  EXPECT_TRUE(second.isDetectCountryDone);
  EXPECT_TRUE(second.GDPR->activeInHierarchy()) << "its own key is not stored yet";
  second.BtnNoThanks();
  EXPECT_EQ(engine::Prefs().GetInt("CDPR/CCPA", -1), 0);
  // The decline given to the second controller must leave the first one's agreement as it was.
  EXPECT_EQ(engine::Prefs().GetInt("IronRuler", -1), 1);
  second.Btn_Ruler2();
  EXPECT_TRUE(w.Logged("Open URL: https://spyglass-games.example/ct-policy.html"));
}

TEST(Consent, OutsideTheBootSceneTheFirstControllerDestroysItself) {
  ServicesWorld w(Asking({}));
  w.Run(0.5);
  w.engine().scenes().LoadScene(1);
  w.Run(0.2);
  engine::Node& late = w.engine().scenes().activeScene()->CreateRoot("IronRulerLate");
  late.AddComponent<IronRuler>();
  // The weak handle turns empty once the node is destroyed. The plain reference must not be used
  // after the next Run.
  const engine::Weak<engine::Node> kept = late;
  w.Run(0.2);
  EXPECT_FALSE(kept) << "made in the home scene, it goes at once";
}
