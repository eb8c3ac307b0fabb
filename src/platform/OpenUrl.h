#pragma once
// Web addresses opened in the system browser: http, https and store links only, each
// handed to the desktop's opener as a single argument, never through a shell. A store
// link ("market://details?id=…") opens the store's web page of the same id on a desktop.
//
// Until a backend installs an opener (the windowed game installs OpenInSystemBrowser),
// an address is only logged, so tests and the headless driver see what would have opened
// and no browser starts.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Takes an address OpenUrl accepted; false when it could not be handed on.
using UrlOpener = std::function<bool(const std::string& url)>;

// http(s)://host… or market://details?id=…, printable ASCII without spaces or quotes.
bool IsOpenableUrl(std::string_view url);
// What a desktop opens for `url`: the store's web page for a store link, else `url` itself.
std::string DesktopAddress(std::string_view url);

// Logs "Open URL: " and the address that is opened, then hands it to the opener. A refused
// address is logged as an error and nothing opens. False when refused or not handed on.
bool OpenUrl(std::string_view url);
// Replaces the opener; an empty one goes back to logging only.
void SetUrlOpener(UrlOpener opener);

// Starts `xdg-open URL` (spawned with its own argument list, not waited for); false, logged,
// when it cannot be started.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace engine
