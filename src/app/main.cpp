// spyglass: one binary for the game, its headless driver and its content tools.
#include <iostream>
#include <string>
#include <vector>

#include "app/SimDriver.h"

namespace {

constexpr const char* kUsage =
    "usage: spyglass <command> [options]\n"
    "  play                 the game in a window\n"
    "  sim SCRIPT|-         the game headless on the virtual clock, driven by a script\n"
    "      --save FILE  --now 2026-12-22T10:00:00  --tz ZONE  --seed N  --screen 1080x1920\n"
    "      --content DIR  --showcase\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "sim") {
    SimOptions options;
    if (std::string error = ParseSimArguments(args, options); !error.empty()) {
      std::cerr << "spyglass sim: " << error << '\n' << kUsage;
      return 2;
    }
    return RunSim(options);
  }
  if (command == "play") {
    std::cerr << "spyglass play: the game has no window yet; run the headless driver instead:\n"
                 "  spyglass sim scripts/demo.sim\n";
    return 2;
  }
  std::cerr << "spyglass: unknown command " << command << '\n' << kUsage;
  return 2;
}
