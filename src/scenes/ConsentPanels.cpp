/*
 * Creates two consent controllers of different classes, each on a scene root of its own with its
 * own copy of both panels. BuildController sets the web addresses and the canvas, then calls
 * BuildPanel once for each wording, and one template body wires either class. Panels and their
 * root start hidden, and their buttons call back into the controller that owns them. Whether
 * consent is asked at all is a setting shared through the engine; building the panels does not
 * check it, so the caller has to.
 */
#include "scenes/ConsentPanels.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiCanvas.h"
#include "play/GameContent.h"
#include "records/AppConfig.h"
#include "scenes/PopupLook.h"
#include "scenes/SceneBinding.h"
#include "services/CDPR_CCPA.h"
#include "services/IronRuler.h"

namespace kit = engine::kit;

namespace {

// Over every screen, under the advert covers.
constexpr int kConsentOrder = 1900;

// The text and colour that tell one panel from the other. The panel field is also the node's name
// and the ending of its children's names, as in "contentGDPR".
struct Wording {
  const char* panel;
  const char* title;
  const char* body;
  engine::Color ribbon;
};

constexpr Wording kGdpr{
    "GDPR", "Your privacy",
    "We and our partners use your device's advertising identifier and how you play to show adverts that suit you "
    "and to learn how the game is played. Agree to allow this, or choose No, thanks. You can change your mind in the "
    "settings at any time.",
    kit::kBlue};
constexpr Wording kCcpa{
    "CCPA", "Your privacy choices",
    "As a California resident you may opt out of the sale or sharing of your personal information. We share your "
    "device's advertising identifier and how you play with advertising partners to show adverts that suit you. "
    "Choose No, thanks to opt out.",
    kit::kPurple};

// The service's "/json" at the app settings' host, or at an origin in the environment
// (SPYGLASS_GEOLOCATION, for a loopback service); empty when neither names one.
std::string GeolocationUrl(const AppConfig& app) {
  // An unset variable goes straight to the app settings; one that is set but unusable, even an
  // empty one, logs a warning first. The scheme must be in lower case, and what follows it has to
  // pass as a web host.
  if (const char* value = std::getenv("SPYGLASS_GEOLOCATION")) {
    const std::string_view origin = value;
    for (std::string_view scheme : {"http://", "https://"})
      if (origin.starts_with(scheme) && IsWebHost(origin.substr(scheme.size()))) return std::string(origin) + "/json";
    engine::Log::Warning("consent: SPYGLASS_GEOLOCATION is not an http or https origin; the app settings stand");
  }
  return app.geolocationHost.empty() ? "" : "http://" + app.geolocationHost + "/json";
}

// Works for either controller class, as long as it has the same button methods and panel fields.
// The last argument does not change the layout; it decides which set of fields receives the
// finished panel.
template <class C>
void BuildPanel(engine::Node& root, C& controller, const Wording& w, bool california) {
  engine::Node& panel = look::Overlay(root, w.panel);
  engine::Image& content = kit::Panel(panel, std::string("content") + w.panel, {{0.5f, 0.5f}, {0, 0}, {920, 1180}});
  engine::Node& card = content.node();
  look::Ribbon(card, std::string("txtTitle") + w.panel, w.title, w.ribbon);
  kit::Icon(card, "imgShield", "emoji:1f6e1", {{0.5f, 1}, {0, -120}, {150, 150}});
  look::Body(card, "txtBody", w.body, {{0.5f, 1}, {0, -290}, {800, 430}}, 42);

  // The age confirmation: a check box and its line.
  engine::Button& box = kit::IconButton(card, std::string("toggleAge") + w.panel, "emoji:2b1c", {{0, 0}, {90, 330}, {100, 100}},
                                        kit::kWhite);
  engine::Image& mark = kit::Icon(box.node(), "checkmark", "emoji:2705", {{0.5f, 0.5f}, {0, 0}, {80, 80}});
  // The mark lies over the box that carries both button and toggle, so it must let the touch
  // through.
  mark.raycastTarget = false;
  engine::Toggle& toggle = box.node().AddComponent<engine::Toggle>();
  toggle.checkmark = mark.node();
  kit::Label(card, "txtAge", "I am 16 years old or older", {{0, 0}, {210, 335}, {620, 90}}, 42);

  Bind<C>(kit::TextButton(card, "Btn_Agree", "Agree", {{0.5f, 0}, {190, 170}, {360, 140}}, kit::kGreen), controller,
       &C::Btn_Agree);
  Bind<C>(kit::TextButton(card, "BtnNoThanks", "No, thanks", {{0.5f, 0}, {-190, 170}, {360, 140}}, kit::kRed), controller,
       &C::BtnNoThanks);
  Bind<C>(kit::TextButton(card, "Btn_Ruler2", "Privacy policy", {{0.5f, 0}, {0, 40}, {480, 100}}, kit::kBlue), controller,
       &C::Btn_Ruler2);
  // Must stay a compile-time branch: it is dropped for the other class, which therefore needs no
  // Btn_Ruler1 for the template to build.
  if constexpr (std::is_same_v<C, IronRuler>)
    Bind<C>(kit::TextButton(card, "Btn_Ruler1", "Read more", {{1, 1}, {-40, -130}, {300, 96}}, kit::kOrange), controller,
         &C::Btn_Ruler1);

  panel.SetActive(false);
  if (california) {
    controller.CCPA = panel;
    controller.toggleAgeCCPA = toggle;
    controller.transContentCCPA = content.node().GetComponent<engine::RectTransform>();
  } else {
    controller.GDPR = panel;
    controller.toggleAgeGDPR = toggle;
    controller.transContentGDPR = content.node().GetComponent<engine::RectTransform>();
  }
}

template <class C>
C& BuildController(engine::Scene& scene, const char* name) {
  engine::Node& node = scene.CreateRoot(name);
  C& controller = node.AddComponent<C>();
  const AppConfig& app = GameContent::Current().appConfig();
  controller.urlGeolocation = GeolocationUrl(app);
  controller.makerHost = app.makerHost;
  // The panel root: the controller's first child, hidden once answered.
  engine::Node& root = node.AddChild("panelConsent");
  root.AddComponent<engine::UiCanvas>().order = kConsentOrder;
  BuildPanel(root, controller, kGdpr, false);
  BuildPanel(root, controller, kCcpa, true);
  // Hidden on two levels: a panel is seen only when both this root and the panel itself are
  // active.
  root.SetActive(false);
  return controller;
}

}  // namespace

bool ConsentAsked() { return engine::Engine::Current().Shared<ConsentSetting>().ask; }

void BuildConsentPanels(engine::Scene& scene) {
  BuildController<IronRuler>(scene, "IronRuler");
  BuildController<CDPR_CCPA>(scene, "CDPR_CCPA");
}
