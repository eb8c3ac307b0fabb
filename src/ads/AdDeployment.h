#pragma once
// The advert network's deployment settings: the SDK key and the unit identifiers belong to a
// release, not to the source tree, and are never logged; the house adverts' rates and timings
// are settings too. They come from a settings file outside the tree and from the environment,
// which wins over the file:
//
//   SPYGLASS_MAX_SDK_KEY                    "sdkKey"
//   SPYGLASS_AD_INTERSTITIAL_UNIT[_IOS]     "interstitialUnit", "interstitialUnitIos"
//   SPYGLASS_AD_REWARDED_UNIT[_IOS]         "rewardedUnit", "rewardedUnitIos"
//   SPYGLASS_AD_BANNER_UNIT[_IOS]           "bannerUnit", "bannerUnitIos"
//   SPYGLASS_AD_APP_OPEN_UNIT               "appOpenUnit"
//   SPYGLASS_HOUSE_FILL_RATE                "house": {"fillRate"}            0-1
//   SPYGLASS_HOUSE_LOAD_LATENCY             "house": {"loadLatency"}         seconds
//   SPYGLASS_HOUSE_DISPLAY_FAILURE_RATE     "house": {"displayFailureRate"}  0-1
//   SPYGLASS_HOUSE_CLOSE_SECONDS            "house": {"interstitialCloseSeconds"}
//   SPYGLASS_HOUSE_REWARD_SECONDS           "house": {"rewardedSeconds"}
//
// A value of the wrong form is refused with one log line that names the setting, never its
// value, and the default stands.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HouseAds.h"

struct AdUnitIds {
  std::string interstitial, rewarded, banner;
};

struct AdDeployment {
  std::string sdkKey;  // empty: none given
  AdUnitIds android;
  AdUnitIds ios;
  std::string appOpenUnit;
  engine::HouseAdSettings house;
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's environment.
std::optional<std::string> ProcessEnv(const char* name);
// $SPYGLASS_ADS_SETTINGS, else $XDG_CONFIG_HOME/spyglass/ads.json (~/.config when unset).
std::filesystem::path DefaultAdSettingsFile(const EnvLookup& env);
// The file is optional; an unreadable one is logged and left out.
AdDeployment ReadAdDeployment(const std::filesystem::path& file, const EnvLookup& env);

// The forms: 86 letters, digits, "-" and "_"; 16 lowercase hexadecimal digits; the app-open
// unit's fixed prefix, 16 digits, "/" and 10 digits.
bool IsSdkKey(std::string_view text);
bool IsAdUnitId(std::string_view text);
bool IsAppOpenUnitId(std::string_view text);
