/*
 * Finds the content folder from the working directory, or by climbing from the running executable.
 */
#include "tools/ContentDir.h"

#include <system_error>

std::filesystem::path DefaultContentDir() {
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
  std::filesystem::path dir = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
  // A failed lookup sets ec and skips the climb.
  for (int up = 0; !ec && up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "content" / "kinds.json", ec)) return dir / "content";
  }
  return "content";
}
