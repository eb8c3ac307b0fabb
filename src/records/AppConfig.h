#pragma once
// app.json: what this build says about itself. The maker's web host serves the privacy
// policy and the terms of service; the package id names the game in the store; the time
// comes from a well-known web site (its Date header over HTTPS, and over plain HTTP the
// connectivity probe) and from a world-time service; the player's region comes from an
// IP-geolocation service.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "records/ContentIssue.h"

struct AppConfig {
  std::string makerHost;  // "https://host", no path
  std::string packageId;  // "com.maker.game"
  std::string webSiteHost;    // "www.site.example", no scheme or path; empty: no time from it
  std::string worldTimeHost;  // likewise
  std::string geolocationHost{};  // the IP-geolocation service, likewise; empty: no region request
};

template <class V>
void Fields(V&& v, AppConfig& r) {
  v("makerHost", r.makerHost);
  v("packageId", r.packageId);
  v("webSiteHost", r.webSiteHost);
  v("worldTimeHost", r.worldTimeHost);
  v("geolocationHost", r.geolocationHost);
}

namespace content_files {
constexpr const char* kApp = "app.json";
}

// Links are built from these two and nothing else, so each is held to a plain form: an
// https origin (letters, digits, dots, hyphens, an optional port) and a dotted store id.
bool IsMakerHost(std::string_view host);
// A host name with an optional port: letters, digits, dots and hyphens.
bool IsWebHost(std::string_view host);
bool IsPackageId(std::string_view id);

// Reads `dir`/app.json into `out`; its faults (unreadable, wrong types, a host or id not in
// the plain form) go to `issues`. True when there was no error.
bool ReadAppConfig(const std::filesystem::path& dir, AppConfig& out, std::vector<ContentIssue>& issues);
