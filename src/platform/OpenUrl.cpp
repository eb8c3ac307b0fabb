/*
 * Checks an address, turns store links into web addresses, logs the result and passes it to
 * whichever opener is installed. OpenUrl runs those steps in that order, so an opener gets from it
 * only addresses that passed the check; with no opener, logging alone counts as success.
 */
#include "platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Log.h"

extern char** environ;

namespace engine {

namespace {

constexpr std::string_view kStoreLink = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}

bool IsPlainChar(char c) {
  // Printable ASCII less the characters that quote or break an address.
  return c > ' ' && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`';
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > 2048) return false;
  for (char c : url)
    if (!IsPlainChar(c)) return false;
  for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
    if (!url.starts_with(scheme)) continue;
    const std::string_view rest = url.substr(scheme.size());
    return !rest.empty() && rest.front() != '/' && rest.front() != '.';
  }
  return url.starts_with(kStoreLink) && url.size() > kStoreLink.size();
}

std::string DesktopAddress(std::string_view url) {
  if (url.starts_with(kStoreLink)) return std::string(kStoreWebPage) + std::string(url.substr(kStoreLink.size()));
  return std::string(url);
}

bool OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("Open URL refused: not an http, https or store address");
    return false;
  }
  const std::string address = DesktopAddress(url);
  Log::Info("Open URL: " + address);
  return Opener() ? Opener()(address) : true;
}

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

bool OpenInSystemBrowser(const std::string& url) {
  // Openers hand over to the browser and end quickly; those started before are reaped
  // here, so finished ones do not linger.
  static std::vector<pid_t> started;
  // With WNOHANG waitpid returns 0 for a child still running; the pid of a finished one, or -1,
  // drops the entry without blocking.
  std::erase_if(started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });

  // argv takes pointers to writable characters, so the name and the address are copied into
  // buffers, each closed by its own null.
  std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
  std::vector<char> argument(url.begin(), url.end());
  argument.push_back('\0');
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is returned, not left in errno.
  const int error = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error(std::string("Open URL: cannot start xdg-open: ") + std::strerror(error));
    return false;
  }
  started.push_back(pid);
  return true;
}

}  // namespace engine
