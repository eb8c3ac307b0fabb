// spyglass: one binary for the game, its headless driver and its content tools.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "app/SimDriver.h"

namespace {

constexpr const char* kUsage =
    "usage: spyglass <command> [options]\n"
    "  play                 the game in a window\n"
    "      --screen 540x960  --save FILE  --content DIR  --showcase\n"
    "  sim SCRIPT|-         the game headless on the virtual clock, driven by a script\n"
    "      --save FILE  --now 2026-12-22T10:00:00  --tz ZONE  --seed N  --screen 1080x1920\n"
    "      --content DIR  --showcase  --net-time 2026-12-22T10:00:00  --offline\n"
    "  content validate [DIR] | generate ... | bake ... | preview MAP FILE.png\n"
    "                       the content tools\n";

// The content tools are a binary of their own beside this one, never linked into the game.
int RunContentTools(const char* self, const std::vector<std::string>& args) {
  // The tools are looked up beside the real executable, so a start through PATH or a symlink still
  // finds them. If /proc cannot be read, argv[0] stands in, which gives only the directory that
  // was typed.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = self;
  const std::string tools = (exe.parent_path() / "spyglass-content").string();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(tools.c_str()));
  // execv takes mutable char pointers, hence the casts. They borrow from tools and args, which
  // both live until the call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(tools.c_str(), argv.data());
  // execv returns only on failure. When it succeeds, the tools replace this process and their exit
  // status becomes the command's.
  std::cerr << "spyglass content: cannot start " << tools << '\n';
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    // Asking for help succeeds with 0; a bare call prints the same text but returns 2, like other
    // wrong usage.
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  // What stays in args belongs to the command: `sim run.txt --seed 7` hands on run.txt, --seed and
  // 7.
  args.erase(args.begin());
  if (command == "sim") {
    SimOptions options;
    if (std::string error = ParseSimArguments(args, options); !error.empty()) {
      std::cerr << "spyglass sim: " << error << '\n' << kUsage;
      return 2;
    }
    return RunSim(options);
  }
  if (command == "content") return RunContentTools(argv[0], args);
  if (command == "play") return RunPlay(args);
  std::cerr << "spyglass: unknown command " << command << '\n' << kUsage;
  return 2;
}
