#include "app/ContentFolder.h"

std::filesystem::path DefaultContentFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  for (std::filesystem::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path())
    if (std::filesystem::is_directory(dir / "content", ec)) return dir / "content";
  return "content";
}
