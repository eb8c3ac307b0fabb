/*
 * Builds the advert settings from environment variables and an optional JSON file, with the
 * environment taking precedence setting by setting. DefaultAdSettingsFile picks the path,
 * ReadAdDeployment parses that file once, and each value then passes through TakeText or
 * TakeNumber, which write to the result only after the value passes its check. A refused value is
 * logged and leaves the field as it was, so one bad setting does not stop the others. Environment
 * access goes through the EnvLookup passed in; an empty one means that only the file counts.
 */
#include "ads/AdDeployment.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/JsonIO.h"
#include "platform/Log.h"

namespace {

constexpr std::string_view kAppOpenPrefix = "ca-app-pub-";

// True for empty text, so the callers below check the length first.
bool AllOf(std::string_view text, int (*test)(int)) {
  for (char c : text)
    if (!test(static_cast<unsigned char>(c))) return false;
  return true;
}

int IsKeyChar(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }
int IsDigit(int c) { return c >= '0' && c <= '9'; }
int IsLowerHex(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

// Logs the setting's name and the expected form but not the value, which may be a mistyped key.
void Refuse(const std::string& setting, const std::string& form) {
  engine::Log::Error("Advert settings: " + setting + " is not " + form + "; it is left out");
}

// One text setting: the environment over the file. Only a value of the right form is kept.
void TakeText(const engine::Json* file, const char* key, const EnvLookup& env, const char* var,
              bool (*valid)(std::string_view), const char* form, std::string& into) {
  // A variable that is set hides the file's entry even when it is empty or malformed: the file is
  // consulted only when the lookup returns nullopt.
  std::optional<std::string> value = env ? env(var) : std::nullopt;
  std::string setting = var;
  if (!value && file && file->contains(key)) {
    // From here a refusal names the file's key instead of the variable, pointing to the source
    // that needs correcting.
    setting = key;
    const engine::Json& j = (*file)[key];
    if (!j.is_string()) return Refuse(setting, form);
    value = j.get<std::string>();
  }
  // Empty text counts as not configured and is passed over without a log line.
  if (!value || value->empty()) return;
  if (!valid(*value)) return Refuse(setting, form);
  into = *value;
}

std::optional<double> Number(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "0.5" gives 0.5, while "0.5s" stops at the s and is refused.
  // The v != v test rejects NaN, which would otherwise pass both range comparisons in TakeNumber.
  if (text.empty() || *end != '\0' || v != v) return std::nullopt;
  return v;
}

void TakeNumber(const engine::Json* house, const char* key, const EnvLookup& env, const char* var, double low,
                double high, double& into) {
  std::optional<double> value;
  std::string setting = var;
  // Separates an absent setting, which keeps the default silently, from one present but unusable,
  // which is logged. Unlike in TakeText, an empty variable is an error here.
  bool given = false;
  if (auto text = env ? env(var) : std::nullopt) {
    given = true;
    value = Number(*text);
  } else if (house && house->contains(key)) {
    given = true;
    setting = std::string("house.") + key;
    const engine::Json& j = (*house)[key];
    if (j.is_number()) value = j.get<double>();
  }
  if (!given) return;
  // Both bounds are inclusive, and an infinity that Number accepts is stopped here.
  if (!value || *value < low || *value > high) {
    engine::Log::Error("Advert settings: " + setting + " must be a number from " + engine::DumpJson(low) + " to " +
                       engine::DumpJson(high) + "; the default stands");
    return;
  }
  into = *value;
}

std::optional<engine::Json> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file is normal and gives nullopt without a log line; one that exists but cannot be
  // opened or parsed is logged below.
  if (file.empty() || !std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto json = in ? engine::ParseJson(text.str(), &error) : std::nullopt;
  if (!json || !json->is_object()) {
    // The file may hold the key: neither its text nor the parser's excerpt of it is logged.
    engine::Log::Error("Advert settings: " + file.string() + " is not a JSON object; it is left out");
    return std::nullopt;
  }
  return json;
}

}  // namespace

bool IsSdkKey(std::string_view text) { return text.size() == 86 && AllOf(text, IsKeyChar); }

bool IsAdUnitId(std::string_view text) { return text.size() == 16 && AllOf(text, IsLowerHex); }

bool IsAppOpenUnitId(std::string_view text) {
  // 38 is the 11-character prefix, 16 digits, a slash and 10 digits. Checking it first keeps rest
  // at 27 characters, so index 16 and both substrings are in range.
  if (text.size() != 38 || !text.starts_with(kAppOpenPrefix)) return false;
  const std::string_view rest = text.substr(kAppOpenPrefix.size());
  return rest[16] == '/' && AllOf(rest.substr(0, 16), IsDigit) && AllOf(rest.substr(17), IsDigit);
}

std::optional<std::string> ProcessEnv(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

std::filesystem::path DefaultAdSettingsFile(const EnvLookup& env) {
  // Returned even when empty: ReadFile then finds no file, so setting this variable to nothing
  // switches the file off. The two lookups below skip empty values instead.
  if (auto given = env ? env("SPYGLASS_ADS_SETTINGS") : std::nullopt) return *given;
  if (auto config = env ? env("XDG_CONFIG_HOME") : std::nullopt; config && !config->empty())
    return std::filesystem::path(*config) / "spyglass" / "ads.json";
  if (auto home = env ? env("HOME") : std::nullopt; home && !home->empty())
    return std::filesystem::path(*home) / ".config" / "spyglass" / "ads.json";
  return {};
}

AdDeployment ReadAdDeployment(const std::filesystem::path& file, const EnvLookup& env) {
  AdDeployment d;
  const std::optional<engine::Json> json = ReadFile(file);
  // Points into json, as house does further down, so json must stay alive until the last Take
  // call.
  const engine::Json* f = json ? &*json : nullptr;
  const char* unitForm = "16 lowercase hexadecimal digits";
  TakeText(f, "sdkKey", env, "SPYGLASS_MAX_SDK_KEY", IsSdkKey, "an 86-character key of letters, digits, - and _",
           d.sdkKey);
  TakeText(f, "interstitialUnit", env, "SPYGLASS_AD_INTERSTITIAL_UNIT", IsAdUnitId, unitForm, d.android.interstitial);
  TakeText(f, "rewardedUnit", env, "SPYGLASS_AD_REWARDED_UNIT", IsAdUnitId, unitForm, d.android.rewarded);
  TakeText(f, "bannerUnit", env, "SPYGLASS_AD_BANNER_UNIT", IsAdUnitId, unitForm, d.android.banner);
  TakeText(f, "interstitialUnitIos", env, "SPYGLASS_AD_INTERSTITIAL_UNIT_IOS", IsAdUnitId, unitForm, d.ios.interstitial);
  TakeText(f, "rewardedUnitIos", env, "SPYGLASS_AD_REWARDED_UNIT_IOS", IsAdUnitId, unitForm, d.ios.rewarded);
  TakeText(f, "bannerUnitIos", env, "SPYGLASS_AD_BANNER_UNIT_IOS", IsAdUnitId, unitForm, d.ios.banner);
  TakeText(f, "appOpenUnit", env, "SPYGLASS_AD_APP_OPEN_UNIT", IsAppOpenUnitId,
           "an app-open unit (ca-app-pub-, 16 digits, / and 10 digits)", d.appOpenUnit);

  // A "house" entry that is not an object is treated as absent, leaving the environment and the
  // defaults.
  const engine::Json* house = f && f->contains("house") && (*f)["house"].is_object() ? &(*f)["house"] : nullptr;
  engine::HouseAdSettings& h = d.house;
  constexpr double kLongest = 3600;
  TakeNumber(house, "fillRate", env, "SPYGLASS_HOUSE_FILL_RATE", 0, 1, h.fillRate);
  TakeNumber(house, "loadLatency", env, "SPYGLASS_HOUSE_LOAD_LATENCY", 0, kLongest, h.loadLatencySeconds);
  TakeNumber(house, "displayFailureRate", env, "SPYGLASS_HOUSE_DISPLAY_FAILURE_RATE", 0, 1, h.displayFailureRate);
  TakeNumber(house, "interstitialCloseSeconds", env, "SPYGLASS_HOUSE_CLOSE_SECONDS", 0, kLongest,
             h.interstitialCloseSeconds);
  TakeNumber(house, "rewardedSeconds", env, "SPYGLASS_HOUSE_REWARD_SECONDS", 0, kLongest, h.rewardedSeconds);
  return d;
}
