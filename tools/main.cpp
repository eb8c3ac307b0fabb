// spyglass-content: the content tools, reached as `spyglass content ...`.
#include <iostream>
#include <string>
#include <vector>

#include "tools/Bake.h"
#include "tools/ContentDir.h"
#include "tools/KindCatalogue.h"
#include "tools/Validate.h"

namespace {

constexpr const char* kUsage =
    "usage: spyglass content <command>\n"
    "  validate [DIR]                 check every document of a content folder (default: content/)\n"
    "  bake MAP.json [--seed N] [--clear|--hard-clear|--clear-random|--remove-visuals]\n"
    "                                 number the points and fill the empty ones from the requirements\n"
    "  kinds [DIR]                    rebuild kinds.json from kind_pictures.json\n"
    "  generate ...                   build a map procedurally\n"
    "  preview MAP FILE.png           draw a map\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "validate") return RunValidate(args, std::cout, std::cerr);
  if (command == "bake") return RunBake(args, std::cout, std::cerr);
  if (command == "kinds") return RunKinds(args.empty() ? DefaultContentDir() : std::filesystem::path(args[0]), std::cout, std::cerr);
  if (command == "generate" || command == "preview") {
    std::cerr << "spyglass content " << command << ": not yet available in this build\n";
    return 2;
  }
  std::cerr << "spyglass content: unknown command " << command << '\n' << kUsage;
  return 2;
}
