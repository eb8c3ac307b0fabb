/*
 * Turns a font name into the path of a file on disk, trying the name itself first and the packaged
 * fonts after it, and logs a missing name the first time it is asked for.
 */
#include "platform/ui/FontFile.h"

#include <filesystem>
#include <set>

#include "platform/Log.h"
#include "platform/sdl/SdlText.h"

namespace engine {
namespace {

constexpr const char* kFolders[] = {"/usr/share/fonts/truetype/quicksand", "/usr/share/fonts/truetype/dejavu"};
// In order of preference: rounded and friendly first, then the plain fallbacks.
constexpr const char* kPackaged[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
    "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::string& path) {
  // With an error_code a missing or unreadable path counts as no file instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool FirstTime(std::string_view name) {
  static std::set<std::string, std::less<>>* seen = new std::set<std::string, std::less<>>;
  return seen->emplace(name).second;
}

}  // namespace

std::string FallbackFontFile(std::string_view notThis) {
  for (const char* f : kPackaged) {
    std::string error;
    // The exclusion compares whole paths, so a bare name in `notThis` excludes nothing. The file
    // must open as a font, not merely exist.
    if (notThis != f && IsFile(f) && sdl::CanOpenFont(f, error)) return f;
  }
  return {};
}

std::string FontFile(std::string_view name) {
  const std::string n(name.empty() ? "Quicksand-Bold" : name);
  if (n.find('/') != std::string::npos) {
    if (IsFile(n)) return n;
  } else {
    for (const char* folder : kFolders)
      if (std::string path = std::string(folder) + "/" + n + ".ttf"; IsFile(path)) return path;
  }
  std::string fallback = FallbackFontFile();
  // Only the message is held back on later calls; the fallback is searched for again each time.
  if (FirstTime(n)) {
    if (fallback.empty())
      Log::Error("Font \"" + n + "\" is not installed and no packaged font is either; texts are not drawn");
    else
      Log::Warning("Font \"" + n + "\" is not installed; using " + fallback);
  }
  return fallback;
}

}  // namespace engine
