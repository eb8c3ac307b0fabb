/*
 * Loads app.json into an AppConfig and refuses it unless its hosts and package id have the
 * expected plain form. ReadAppConfig parses the text into a local object, runs the form checks
 * over it and collects a fault for each value that fails. IsMakerHost builds on IsWebHost, which
 * is also applied directly to the three optional service hosts.
 */
#include "records/AppConfig.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

#include "records/ContentReader.h"

namespace {

// The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool IsMakerHost(std::string_view host) {
  constexpr std::string_view kScheme = "https://";
  return host.starts_with(kScheme) && IsWebHost(host.substr(kScheme.size()));
}

bool IsWebHost(std::string_view host) {
  // Splits at the first colon: "a.example:8443" leaves "a.example" and port "8443". A second colon
  // lands in the port and fails the digit test.
  if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    host = host.substr(0, colon);
  }
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-' || host.back() == '.' ||
      host.back() == '-')
    return false;
  for (char c : host)
    if (!IsAlnum(c) && c != '.' && c != '-') return false;
  return host.find("..") == std::string_view::npos;
}

bool IsPackageId(std::string_view id) {
  // Segments of letters, digits and underscores, each starting with a letter; at least two.
  int segments = 0;
  bool atStart = true;
  for (char c : id) {
    if (c == '.') {
      if (atStart) return false;
      atStart = true;
      continue;
    }
    if (atStart) {
      if (!std::isalpha(static_cast<unsigned char>(c))) return false;
      ++segments;
      atStart = false;
    } else if (!IsAlnum(c) && c != '_') {
      return false;
    }
  }
  // "com.maker" passes with two segments, "game" has only one, and "com." ends with atStart still
  // true.
  return !atStart && segments >= 2 && id.size() <= 150;
}

bool ReadAppConfig(const std::filesystem::path& dir, AppConfig& out, std::vector<ContentIssue>& issues) {
  const std::string file = content_files::kApp;
  std::ifstream in(dir / file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    issues.push_back({file, "$", "", "cannot read the file", false});
    return false;
  }
  AppConfig read;
  if (!ReadContentText(text.str(), file, read, issues)) return false;
  bool ok = true;
  if (!IsMakerHost(read.makerHost)) {
    issues.push_back({file, "$.makerHost", content_detail::Excerpt(engine::Json(read.makerHost)),
                      "expected an https origin such as \"https://maker.example\", with no path", false});
    ok = false;
  }
  if (!IsPackageId(read.packageId)) {
    issues.push_back({file, "$.packageId", content_detail::Excerpt(engine::Json(read.packageId)),
                      "expected a dotted store id such as \"com.maker.game\"", false});
    ok = false;
  }
  for (const auto& [path, host] : {std::pair{"$.webSiteHost", &read.webSiteHost}, std::pair{"$.worldTimeHost", &read.worldTimeHost},
                             std::pair{"$.geolocationHost", &read.geolocationHost}}) {
    // An empty host is allowed here since it switches that service off, whereas makerHost and
    // packageId must be filled.
    if (host->empty() || IsWebHost(*host)) continue;
    issues.push_back({file, path, content_detail::Excerpt(engine::Json(*host)),
                      "expected a host name such as \"time.example\", with no scheme or path", false});
    ok = false;
  }
  // The caller's object changes only when each check passed, so a failure leaves its earlier
  // values.
  if (ok) out = std::move(read);
  return ok;
}
