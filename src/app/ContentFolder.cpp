#include "app/ContentFolder.h"

namespace {
// A content folder holds the kind catalogue; a stray folder of the same name does not count.
bool IsContentFolder(const std::filesystem::path& dir) {
  std::error_code missing;  // a miss, not an error
  return std::filesystem::is_regular_file(dir / "kinds.json", missing);
}
}  // namespace

std::filesystem::path DefaultContentFolder() {
  std::error_code ec;
  if (IsContentFolder("content")) return "content";
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "content";
  // Walk up from the binary (a build folder inside the source tree finds the tree's content).
  for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (IsContentFolder(dir / "content")) return dir / "content";
  }
  return "content";
}
