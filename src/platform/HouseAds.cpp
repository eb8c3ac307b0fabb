/*
 * Plays the part of an advert network inside the game. Requests change state at once but mostly
 * queue their callbacks, and the stage node's component calls Step each frame to deliver them.
 * Step then advances loads, the full-screen advert and the banner, in that order, calling load and
 * reward callbacks directly. One full-screen advert can show at a time, and it holds the clock's
 * time scale at 0 until it closes. Views are nodes under the stage held by weak references, so the
 * state structs, not the nodes, decide what is showing. The end of the code picks the run's
 * provider, with house adverts as the default.
 */
#include "platform/HouseAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"

namespace engine {
namespace {

namespace kit = engine::kit;

constexpr Color kBackdrop{0.05f, 0.07f, 0.15f, 0.97f};
constexpr Vec2 kCard{960, 1320};
constexpr Vec2 kPicture{880, 528};  // the maps' 5:3

// Moves the house adverts on, once a frame, whatever the game's time scale.
class HouseAdStage : public Component {
public:
  // Set by Stage and cleared by the HouseAds destructor, so a stage node that outlasts its owner
  // does nothing.
  HouseAds* ads = nullptr;
  void Update() override {
    if (ads) ads->Step(Time().unscaledDeltaTime());
  }
};

const char* FormatOf(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Interstitial: return "INTER";
    case AdUnitKind::Rewarded: return "REWARDED";
    default: return "BANNER";
  }
}

// Callbacks are optional, so an unset one is skipped.
void Run(const std::function<void(const std::string&)>& f, const std::string& unit) {
  if (f) f(unit);
}

void Run(const std::function<void(const std::string&, const std::string&)>& f, const std::string& unit,
         const std::string& text) {
  if (f) f(unit, text);
}

Node& FullScreen(Node& parent, std::string name, Color color) {
  RectTransform& rect = kit::Box(parent, std::move(name), {});
  rect.Stretch();
  Image& image = rect.node().AddComponent<Image>();
  image.color = color;
  image.raycastTarget = true;  // nothing under an advert takes a finger
  return rect.node();
}

Text& Headline(Node& parent, std::string name, std::string text, const kit::Spot& spot, float size, Color color) {
  Text& t = kit::Label(parent, std::move(name), std::move(text), spot, size, color);
  // Brightness is judged by the red channel alone: red 1 gets a shadow, red 0.2 does not.
  t.shadow = color.r > 0.5f;
  return t;
}

}  // namespace

HouseAds::HouseAds() = default;

// Without a stage no view was built, so there is nothing to undo. Otherwise the stage is cut off
// from this object first, and a game frozen by an open advert gets its time scale back.
HouseAds::~HouseAds() {
  if (!stage_) return;
  if (auto* stage = stage_->GetComponent<HouseAdStage>()) stage->ads = nullptr;
  if (show_.kind) FreezeGame(false);
  Destroy(*stage_);
}

// A load fault waits until some load finishes, and whichever kind finishes first takes it. A
// display fault is taken only by a Show that gets past the checks for another advert and for
// readiness.
void HouseAds::FailNext(Fault fault) {
  if (fault == Fault::Load) {
    failNextLoad_ = true;
  } else {
    failNextDisplay_ = true;
  }
}

std::optional<AdUnitKind> HouseAds::showing() const { return show_.kind; }

// A rewarded advert can be closed at once, giving up an unpaid reward. With the default 3 seconds,
// an interstitial refuses at 2.9 and allows closing at 3.0.
bool HouseAds::closable() const {
  if (!show_.kind) return false;
  return *show_.kind == AdUnitKind::Rewarded || show_.elapsed >= settings.interstitialCloseSeconds;
}

const HousePromotion* HouseAds::promotionShowing() const { return show_.kind ? &show_.creative : nullptr; }

// With 15 seconds set and 4 elapsed this gives 11. When nothing shows, the empty optional differs
// from Rewarded, so the result is 0.
double HouseAds::rewardSecondsLeft() const {
  if (show_.kind != AdUnitKind::Rewarded || show_.rewarded) return 0;
  return std::max(0.0, settings.rewardedSeconds - show_.elapsed);
}

bool HouseAds::Close() {
  if (!closable()) return false;
  // Kind and unit are copied because show_ is reset before the hidden callback runs. By the next
  // step the state is clear, so that callback may show another advert.
  const AdUnitKind kind = *show_.kind;
  const std::string unit = show_.unit;
  if (show_.view) Destroy(*show_.view);
  show_ = Showing{};
  FreezeGame(false);
  Later([this, kind, unit] { Run(CallbacksOf(kind).hidden, unit); });
  return true;
}

// Only reports the click; the advert stays up and its timing goes on.
void HouseAds::Click() {
  if (!show_.kind) return;
  const AdUnitKind kind = *show_.kind;
  const std::string unit = show_.unit;
  Later([this, kind, unit] { Run(CallbacksOf(kind).clicked, unit); });
}

void HouseAds::Initialize(std::function<void()> onInitialized) {
  // The stage has to exist first, since its component drives Step and nothing else here empties
  // the callback queue.
  Stage();
  Later([this, done = std::move(onInitialized)] {
    initialized_ = true;
    if (done) done();
  });
}

// Queued callbacks come through here when they run, not when they are queued, so a set replaced in
// between is the one that gets called.
AdUnitCallbacks& HouseAds::CallbacksOf(AdUnitKind kind) {
  switch (kind) {
    case AdUnitKind::Interstitial: return interCallbacks_;
    case AdUnitKind::Rewarded: return rewardCallbacks_;
    default: return bannerCallbacks_;
  }
}

void HouseAds::SetCallbacks(AdUnitKind kind, AdUnitCallbacks callbacks) { CallbacksOf(kind) = std::move(callbacks); }

// Rates of 0 and 1 are settled without drawing a random number, so they leave the seeded sequence
// untouched. At a rate of 0.25 a draw of 0.2 succeeds and 0.3 fails.
bool HouseAds::Chance(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(rng_) < rate;
}

HousePromotion HouseAds::NextPromotion() {
  if (promotions_) return promotions_();
  return {"A new map to explore", "Find every hidden item", Pictures().Get("emoji:1f50e")};
}

// A load already under way goes on; one for a ready unit answers that it is loaded.
void HouseAds::Load(AdUnitKind kind, const std::string& unit) {
  // UnitOf maps everything but Rewarded to the interstitial, so a banner must stop here or it
  // would start an interstitial load.
  if (kind == AdUnitKind::Banner) return;
  Unit& u = UnitOf(kind);
  // Replaced even while a load is running, so its result is reported under the latest unit asked
  // for.
  u.id = unit;
  if (u.loading) return;
  if (u.ready) {
    Later([this, kind, unit] { Run(CallbacksOf(kind).loaded, unit); });
    return;
  }
  u.loading = true;
  // Counted down in Step. With 0.5 seconds and frames of 0.2 the load ends on the third step; with
  // 0 it ends on the next one.
  u.loadLeft = std::max(0.0, settings.loadLatencySeconds);
}

// There is one slot for each full-screen kind, so the unit name plays no part.
bool HouseAds::IsReady(AdUnitKind kind, const std::string& /*unit*/) const {
  if (kind == AdUnitKind::Banner) return banner_.created;
  return UnitOf(kind).ready;
}

// Every refusal is reported through displayFailed on the next step, never from inside this call.
// If another advert is on screen, the loaded one stays ready for a later try.
void HouseAds::Show(AdUnitKind kind, const std::string& unit, const std::string& placement) {
  if (kind == AdUnitKind::Banner) return;
  Unit& u = UnitOf(kind);
  auto fail = [this, kind, unit](std::string error) {
    Later([this, kind, unit, error] { Run(CallbacksOf(kind).displayFailed, unit, error); });
  };
  if (show_.kind) return fail("house: another advert is on screen");
  if (!u.ready) return fail("house: no advert is loaded");
  // Used up before the failure roll, so an advert that fails to display needs a new Load as well.
  u.ready = false;
  // The forced fault is tested first and cleared as it is read, so it hits one show and draws no
  // random number.
  if (std::exchange(failNextDisplay_, false) || Chance(settings.displayFailureRate))
    return fail("house: the advert could not be shown");

  // Starts from a blank state so that elapsed time and the paid flag of the previous advert cannot
  // carry over.
  show_ = Showing{};
  show_.kind = kind;
  show_.unit = unit;
  show_.placement = placement;
  // Chosen now rather than at the load: the game may have made more pictures since.
  show_.creative = NextPromotion();
  BuildShowView();
  FreezeGame(true);
  // Values are captured because Close may empty show_ before the next step. Queue order still puts
  // displayed ahead of hidden in that case.
  Later([this, kind, unit, placement] {
    Run(CallbacksOf(kind).displayed, unit);
    PayImpression(kind, unit, placement);
  });
}

// Runs once for each full-screen show, each banner show and each banner rotation, with revenue 0.
void HouseAds::PayImpression(AdUnitKind kind, const std::string& unit, const std::string& placement) {
  const auto& paid = CallbacksOf(kind).revenuePaid;
  if (paid) paid(unit, AdRevenue{kNetworkName, unit, placement, FormatOf(kind), 0});
}

// Draws nothing; it only makes the banner ready and allows ShowBanner.
void HouseAds::CreateBanner(const std::string& unit) {
  banner_.unit = unit;
  banner_.created = true;
}

void HouseAds::SetBannerExtraParameter(const std::string& /*unit*/, const std::string& /*key*/,
                                       const std::string& /*value*/) {
  // The house banner has one size, the layout's room for it; "adaptive_banner" changes nothing.
}

// Read when the strip is built, so a new colour appears with the next build.
void HouseAds::SetBannerBackgroundColor(const std::string& /*unit*/, Color color) { banner_.background = color; }

void HouseAds::ShowBanner(const std::string& unit) {
  // A repeated call while the banner is up is ignored, which keeps it from paying a second
  // impression.
  if (!banner_.created || banner_.shown) return;
  banner_.shown = true;
  banner_.elapsed = 0;
  banner_.creative = NextPromotion();
  BuildBannerView();
  Later([this, unit] { PayImpression(AdUnitKind::Banner, unit, ""); });
}

// The created flag stays set, so ShowBanner works again without another CreateBanner. Clearing
// shown also stops the rotation in Step.
void HouseAds::HideBanner(const std::string& /*unit*/) {
  banner_.shown = false;
  if (banner_.view) Destroy(*banner_.view);
  banner_.view.reset();
}

AdKitConfiguration HouseAds::Configuration() const { return {settings.countryCode, settings.consentGeography}; }

void HouseAds::ShowConsentFormForExistingUser(std::function<void(const std::string& error)> onDone) {
  // A second caller is answered with an error, so the first caller's pending callback is not
  // overwritten.
  if (consent_) {
    if (onDone) Later([onDone] { onDone("house: the consent form is already open"); });
    return;
  }
  consentDone_ = std::move(onDone);
  Node& form = FullScreen(Stage(), "houseConsent", {0, 0, 0, 0.6f});
  Node& card = kit::Panel(form, "panel", {{0.5f, 0.5f}, {0, 0}, {900, 760}}).node();
  kit::Label(card, "txtTitle", "Advert choices", {{0.5f, 1}, {0, -50}, {800, 90}}, 64);
  kit::Label(card, "txtMessage",
             "The adverts in this game are its own promotions: they use no personal data and share nothing.",
             {{0.5f, 0.5f}, {0, 20}, {800, 300}}, 44);
  Button& ok = kit::TextButton(card, "btConsentOk", "OK", {{0.5f, 0}, {0, 60}, {420, 140}}, kit::kGreen);
  ok.AddListener([this] { CloseConsentForm(); });
  consent_ = form;
}

void HouseAds::CloseConsentForm() {
  if (consent_) Destroy(*consent_);
  consent_.reset();
  // The callback is taken out as it is queued, so closing again cannot answer twice. The empty
  // string means no error.
  if (auto done = std::exchange(consentDone_, nullptr)) Later([done] { done(""); });
}

void HouseAds::Step(double seconds) {
  // What was asked for since the last step answers now; what it causes waits for the next.
  auto due = std::exchange(due_, {});
  // The list was swapped out first because a callback may call Later, and growing the vector being
  // walked would invalidate the loop.
  for (auto& callback : due) callback();

  for (AdUnitKind kind : {AdUnitKind::Interstitial, AdUnitKind::Rewarded}) {
    Unit& u = UnitOf(kind);
    if (!u.loading) continue;
    u.loadLeft -= seconds;
    if (u.loadLeft > 0) continue;
    // Cleared before the callbacks so that a loadFailed handler can call Load again straight away.
    u.loading = false;
    // Copied because a handler that calls Load assigns u.id while the callback still holds a
    // reference to its argument.
    const std::string unit = u.id;
    std::string error;
    // Causes are tried in order, and the fill roll comes last, so a forced fault or a missing
    // network draws no random number.
    if (std::exchange(failNextLoad_, false)) {
      error = "house: the load was refused";
    } else if (!NetworkReachable()) {
      error = "house: no network";
    } else if (!Chance(settings.fillRate)) {
      error = "house: no fill";
    }
    if (error.empty()) {
      // Set before the callback so that a loaded handler can call Show directly.
      u.ready = true;
      Run(CallbacksOf(kind).loaded, unit);
    } else {
      Run(CallbacksOf(kind).loadFailed, unit, error);
    }
  }

  if (show_.kind) {
    show_.elapsed += seconds;
    if (*show_.kind == AdUnitKind::Rewarded && !show_.rewarded && show_.elapsed >= settings.rewardedSeconds) {
      // Marks the reward as paid before telling the game, so it pays once for each show however
      // long the advert stays open.
      show_.rewarded = true;
      Run(rewardCallbacks_.rewardReceived, show_.unit);
    }
    UpdateShowView();
  }

  // A rotation time of 0 or less keeps the first promotion up for good.
  if (banner_.shown && settings.bannerRotationSeconds > 0) {
    banner_.elapsed += seconds;
    if (banner_.elapsed >= settings.bannerRotationSeconds) {
      banner_.elapsed = 0;
      banner_.creative = NextPromotion();
      BuildBannerView();
      PayImpression(AdUnitKind::Banner, banner_.unit, "");
    }
  }
}

// ---- Views ----

Node& HouseAds::Stage() {
  if (stage_) return *stage_;
  // Lives in the persistent scene so that adverts and their timing carry on across scene changes.
  Node& root = Scenes().persistentScene().CreateRoot("HouseAds");
  root.AddComponent<UiCanvas>().order = kCanvasOrder;
  root.AddComponent<HouseAdStage>().ads = this;
  stage_ = root;
  return root;
}

// Reads the kind and creative from show_, so Show fills those in first. The closing UpdateShowView
// sets the countdown text and hides a close button that is not due yet.
void HouseAds::BuildShowView() {
  const bool rewarded = show_.kind == AdUnitKind::Rewarded;
  const HousePromotion& p = show_.creative;
  Node& view = FullScreen(Stage(), rewarded ? "houseRewarded" : "houseInterstitial", kBackdrop);
  kit::Badge(view, "txtAdBadge", rewarded ? "Reward" : "Ad", {{0, 1}, {40, -40}, {rewarded ? 200.f : 120.f, 76}},
             kit::kPurple);

  Node& card = kit::Panel(view, "cardPromotion", {{0.5f, 0.5f}, {0, -20}, kCard}).node();
  Headline(card, "txtPromotionTitle", p.title, {{0.5f, 1}, {0, -60}, {860, 110}}, 72, kit::kInk);
  Image& picture = kit::Box(card, "imgPromotion", {{0.5f, 1}, {0, -200}, kPicture}).node().AddComponent<Image>();
  picture.picture = p.picture;
  picture.preserveAspect = true;
  // Fully transparent, so the empty picture box does not show as a blank block.
  if (!p.picture) picture.color = {0, 0, 0, 0};
  kit::Label(card, "txtPromotionLine", p.line, {{0.5f, 1}, {0, -780}, {860, 120}}, 48);
  Button& play = kit::TextButton(card, "btPlayPromotion", "Play now", {{0.5f, 0}, {0, 90}, {560, 150}}, kit::kGreen);
  play.AddListener([this] { Click(); });

  if (rewarded) {
    show_.countdown = Headline(card, "txtRewardCountdown", "", {{0.5f, 0}, {0, 270}, {860, 90}}, 56, kit::kInk);
  } else {
    // Sits in the corner where the close button will appear; its text is emptied once the button
    // is up.
    show_.countdown =
        Headline(view, "txtCloseIn", "", {{1, 1}, {-60, -60}, {120, 120}}, 56, kit::kWhite);
  }
  Button& close = kit::IconButton(view, "btCloseAd", "emoji:2716", {{1, 1}, {-40, -40}, {120, 120}}, kit::kNavy);
  close.AddListener([this] { Close(); });
  show_.closeButton = close.node();
  show_.view = view;
  UpdateShowView();
}

// Also copes with an advert that a reward callback has just closed: the weak references are then
// empty and nothing is touched.
void HouseAds::UpdateShowView() {
  const bool canClose = closable();
  if (show_.closeButton) show_.closeButton->SetActive(canClose);
  if (!show_.countdown) return;
  if (show_.kind == AdUnitKind::Rewarded) {
    const double left = rewardSecondsLeft();
    show_.countdown->text =
        show_.rewarded ? "Reward earned!" : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
  } else {
    const double left = settings.interstitialCloseSeconds - show_.elapsed;
    // Rounded up so that 0 is not shown while waiting: with 3 seconds set and 0.4 elapsed, 2.6
    // left reads "3".
    show_.countdown->text = canClose ? "" : std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0))));
  }
}

// Builds the strip afresh for each promotion, removing the old one first so that two never stack.
void HouseAds::BuildBannerView() {
  if (banner_.view) Destroy(*banner_.view);
  const float h = std::max(settings.bannerHeight, 40.f);
  RectTransform& rect = kit::Box(Stage(), "houseBanner", {});
  // Anchored to both bottom corners with no extra width, so the strip spans the screen and only
  // its height is fixed.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.anchoredPosition = {0, 0};
  rect.sizeDelta = {0, h};
  Node& strip = rect.node();
  Image& back = strip.AddComponent<Image>();
  back.color = banner_.background;
  back.raycastTarget = true;
  Button& press = strip.AddComponent<Button>();
  press.AddListener([this] {
    const std::string unit = banner_.unit;
    Later([this, unit] { Run(bannerCallbacks_.clicked, unit); });
  });

  const HousePromotion& p = banner_.creative;
  const float inner = h - 16;
  float x = 16;
  if (p.picture) {
    Image& picture = kit::Box(strip, "imgBannerPromotion", {{0, 0.5f}, {x, 0}, {inner * 5 / 3, inner}})
                         .node()
                         .AddComponent<Image>();
    picture.picture = p.picture;
    picture.preserveAspect = true;
    // At height 140 inner is 124 and the picture about 206.7 wide, so the text starts near 242.7.
    // Without a picture it starts at 16.
    x += inner * 5 / 3 + 20;
  }
  // Height 140 gives 42 and height 200 gives 60, which is cut to 52. The minimum font size must
  // not exceed 52, as clamp needs ordered bounds.
  const float textSize = std::clamp(h * 0.3f, Text::kMinFontSize, 52.f);
  Text& title = kit::Label(strip, "txtBannerTitle", p.title, {{0, 0.5f}, {x, h * 0.2f}, {700, h * 0.45f}}, textSize);
  title.alignment = TextAnchor::MiddleLeft;
  title.wrap = false;
  Text& line = kit::Label(strip, "txtBannerLine", p.line, {{0, 0.5f}, {x, -h * 0.22f}, {700, h * 0.4f}},
                          std::max(Text::kMinFontSize, textSize * 0.8f));
  line.alignment = TextAnchor::MiddleLeft;
  line.wrap = false;
  kit::Badge(strip, "txtBannerBadge", "Ad", {{1, 1}, {-14, -10}, {84, 54}}, kit::kPurple);
  banner_.view = strip;
}

// Calls must come in pairs: a second freeze would save the 0 set by the first. Show keeps to this
// by refusing while an advert is up. Without a current engine there is no clock to change.
void HouseAds::FreezeGame(bool frozen) {
  if (!Engine::HasCurrent()) return;
  Clock& clock = Time();
  if (frozen) {
    savedTimeScale_ = clock.timeScale;
    clock.timeScale = 0;
  } else {
    clock.timeScale = savedTimeScale_;
  }
}

// ---- The run's provider ----

namespace {

struct AdKitService {
  std::unique_ptr<AdProvider> provider;
};

// Creates the house provider on first use, so one installed earlier is kept. After a null provider
// is set, the next call creates house adverts again.
AdKitService& Service() {
  AdKitService& service = Engine::Current().Shared<AdKitService>();
  if (!service.provider) service.provider = std::make_unique<HouseAds>();
  return service;
}

}  // namespace

// The reference holds only until SetAdProvider replaces the provider, which destroys the old one.
AdProvider& AdKit() { return *Service().provider; }

void SetAdProvider(std::unique_ptr<AdProvider> provider) { Engine::Current().Shared<AdKitService>().provider = std::move(provider); }

// Gives nullptr when the installed provider is not the house one, so callers must check.
HouseAds* HouseAdKit() { return dynamic_cast<HouseAds*>(Service().provider.get()); }

}  // namespace engine
