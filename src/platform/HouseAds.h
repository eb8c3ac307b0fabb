#pragma once
// House adverts: the advert provider the game ships, drawn by the game itself over every
// screen. An interstitial is a full-screen promotion whose close button comes up after a few
// seconds; a rewarded advert is a promotion with a countdown that pays when it runs out and
// can be closed early; the banner is a strip along the bottom edge. What is promoted comes
// from the game (SetPromotions); the engine layer knows nothing of maps.
//
// It answers like a network: loads take a while and fill at a rate, shows can fail, and the
// settings below make every one of those paths reachable. Revenue is always 0 from the
// network "house". While a full-screen advert is up the game's scaled time stands still, as
// on a phone where the advert takes the screen; the advert runs on unscaled time.
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/AdProvider.h"
#include "platform/Object.h"
#include "platform/Picture.h"

namespace engine {

class Node;
class Text;

struct HousePromotion {
  std::string title;  // what is promoted, as a headline
  std::string line;   // one line under the picture
  Picture picture;    // a picture of it; none: the promotion is text only
};

struct HouseAdSettings {
  double fillRate = 1;                  // chance that a load fills, 0-1
  double loadLatencySeconds = 0.5;      // how long a load takes
  double displayFailureRate = 0;        // chance that a show fails, 0-1
  double interstitialCloseSeconds = 3;  // before an interstitial can be closed
  double rewardedSeconds = 15;          // the countdown a reward waits for
  double bannerRotationSeconds = 30;    // a new promotion (and impression) on the banner
  float bannerHeight = 140;             // reference units (1080 × 1920)
  std::string countryCode;
  ConsentGeography consentGeography = ConsentGeography::Other;
};

class HouseAds final : public AdProvider {
public:
  static constexpr const char* kNetworkName = "house";
  static constexpr int kCanvasOrder = 3000;  // over every screen and the advert covers

  using PromotionSource = std::function<HousePromotion()>;
  enum class Fault { Load, Display };

  HouseAds();
  ~HouseAds() override;

  HouseAdSettings settings;
  void SetPromotions(PromotionSource source) { promotions_ = std::move(source); }
  void Seed(std::uint32_t seed) { rng_.seed(seed); }
  // The next load (of either kind) or show fails, whatever the rates say.
  void FailNext(Fault fault);

  // What the player sees and does.
  std::optional<AdUnitKind> showing() const;
  const std::string& showingPlacement() const { return show_.placement; }
  bool closable() const;
  // The close button: false when nothing shows or it is not up yet.
  bool Close();
  void Click();
  // Seconds until the showing rewarded advert pays; 0 once it has (or when none shows).
  double rewardSecondsLeft() const;
  bool bannerShown() const { return banner_.shown; }
  const HousePromotion* promotionShowing() const;

  // The provider's side.
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetSdkKey(const std::string& /*sdkKey*/) override {}  // house adverts need no key
  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void SetCallbacks(AdUnitKind kind, AdUnitCallbacks callbacks) override;
  void Load(AdUnitKind kind, const std::string& unit) override;
  bool IsReady(AdUnitKind kind, const std::string& unit) const override;
  void Show(AdUnitKind kind, const std::string& unit, const std::string& placement) override;
  void CreateBanner(const std::string& unit) override;
  void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void SetBannerBackgroundColor(const std::string& unit, Color color) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  AdKitConfiguration Configuration() const override;
  void ShowConsentFormForExistingUser(std::function<void(const std::string& error)> onDone) override;
  // The consent form's button.
  void CloseConsentForm();

  // Its stage calls this every frame with the unscaled frame time.
  void Step(double seconds);

private:
  struct Unit {
    std::string id;
    bool loading = false;
    double loadLeft = 0;
    bool ready = false;
  };
  struct Showing {
    std::optional<AdUnitKind> kind;
    std::string unit, placement;
    double elapsed = 0;
    bool rewarded = false;
    HousePromotion creative;
    Weak<Node> view;
    Weak<Node> closeButton;
    Weak<Text> countdown;
  };
  struct Banner {
    std::string unit;
    bool created = false, shown = false;
    Color background{1, 1, 1, 1};
    double elapsed = 0;
    HousePromotion creative;
    Weak<Node> view;
  };

  Unit& UnitOf(AdUnitKind kind) { return kind == AdUnitKind::Rewarded ? rewarded_ : interstitial_; }
  const Unit& UnitOf(AdUnitKind kind) const { return kind == AdUnitKind::Rewarded ? rewarded_ : interstitial_; }
  AdUnitCallbacks& CallbacksOf(AdUnitKind kind);
  bool Chance(double rate);
  HousePromotion NextPromotion();
  void Later(std::function<void()> callback) { due_.push_back(std::move(callback)); }
  Node& Stage();
  void BuildShowView();
  void BuildBannerView();
  void UpdateShowView();
  void PayImpression(AdUnitKind kind, const std::string& unit, const std::string& placement);
  void FreezeGame(bool frozen);

  PromotionSource promotions_;
  std::mt19937 rng_{1};
  bool failNextLoad_ = false, failNextDisplay_ = false;
  bool initialized_ = false;
  std::string userId_;
  AdUnitCallbacks interCallbacks_, rewardCallbacks_, bannerCallbacks_;
  Unit interstitial_, rewarded_;
  Showing show_;
  Banner banner_;
  float savedTimeScale_ = 1;
  std::vector<std::function<void()>> due_;  // callbacks for the next step
  Weak<Node> stage_;
  Weak<Node> consent_;
  std::function<void(const std::string&)> consentDone_;
};

}  // namespace engine
