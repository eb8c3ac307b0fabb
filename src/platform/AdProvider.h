#pragma once
// The advert mediation kit as the game uses it: start it with a key and a user id, load, ask
// and show one interstitial and one rewarded unit, a banner at the bottom of the screen, the
// kit's callbacks, its configuration (country, consent geography) and its consent form.
//
// The run has one provider. The game ships the house adverts (HouseAds.h), which it draws
// itself; a phone build installs its mediation kit's adapter with SetAdProvider before the
// boot scene starts, and nothing else changes.
//
// Callbacks arrive on the main thread inside the frame loop, never inside the call that
// caused them, as a kit's do.
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace engine {

class HouseAds;

enum class AdUnitKind { Interstitial, Rewarded, Banner };

// A paid impression, as the kit reports it.
struct AdRevenue {
  std::string networkName;
  std::string adUnitIdentifier;
  std::string placement;
  std::string adFormat;  // "INTER", "REWARDED" or "BANNER"
  double revenue = 0;
};

// The callbacks of one kind of unit. Any may be empty.
struct AdUnitCallbacks {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, const std::string& error)> loadFailed;
  std::function<void(const std::string& unit, const std::string& error)> displayFailed;
  std::function<void(const std::string& unit)> displayed;
  std::function<void(const std::string& unit)> clicked;
  std::function<void(const std::string& unit)> hidden;
  std::function<void(const std::string& unit, const AdRevenue& revenue)> revenuePaid;
  std::function<void(const std::string& unit)> rewardReceived;  // rewarded units only
};

enum class ConsentGeography { Unknown, Gdpr, Other };

// What the kit knows of the player once it has started.
struct AdKitConfiguration {
  std::string countryCode;  // two letters, or empty when unknown
  ConsentGeography consentFlowUserGeography = ConsentGeography::Unknown;
};

class AdProvider {
public:
  virtual ~AdProvider() = default;

  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  // Starts the kit; `onInitialized` runs once it is ready for the calls below.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;

  // A new set replaces the kind's old one.
  virtual void SetCallbacks(AdUnitKind kind, AdUnitCallbacks callbacks) = 0;
  // Interstitial and rewarded units.
  virtual void Load(AdUnitKind kind, const std::string& unit) = 0;
  virtual bool IsReady(AdUnitKind kind, const std::string& unit) const = 0;
  virtual void Show(AdUnitKind kind, const std::string& unit, const std::string& placement) = 0;

  // The banner: created once at the bottom centre, hidden until shown.
  virtual void CreateBanner(const std::string& unit) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  virtual AdKitConfiguration Configuration() const = 0;
  // The kit's own consent form for a player who has answered before; `onDone` runs when it
  // closes (with an error text when it could not be shown).
  virtual void ShowConsentFormForExistingUser(std::function<void(const std::string& error)> onDone) = 0;
};

// The running engine's provider: the house adverts until another is installed.
AdProvider& AdKit();
void SetAdProvider(std::unique_ptr<AdProvider> provider);
// The run's provider when it is the house one, else null.
HouseAds* HouseAdKit();

}  // namespace engine
