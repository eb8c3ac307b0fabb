// spyglass-content: the content tools, reached as `spyglass content ...`.
#include <iostream>
#include <string>
#include <vector>

#include "tools/Bake.h"
#include "tools/EventDates.h"
#include "tools/Generate.h"
#include "tools/ImportPictures.h"
#include "tools/Preview.h"
#include "tools/SynthSounds.h"
#include "tools/ContentDir.h"
#include "tools/KindCatalogue.h"
#include "tools/Validate.h"

namespace {

// Adjacent literals join into one string, so every row needs its own \n. Nothing ties this text to
// the comparisons in main: a command added or renamed there must be changed here by hand.
constexpr const char* kUsage =
    "usage: spyglass content <command>\n"
    "  validate [DIR]                 check every document of a content folder (default: content/)\n"
    "  bake MAP.json [--seed N] [--clear|--hard-clear|--clear-random|--remove-visuals]\n"
    "                                 number the points and fill the empty ones from the requirements\n"
    "  import-pictures PACKAGE_DIR [DIR]   copy the emoji SVGs the content uses out of an Iconify JSON package\n"
    "  kinds [DIR]                    rebuild kinds.json from kind_pictures.json\n"
    "  generate --pack [DIR] | OUT.json --name NAME ...   build maps procedurally (the pack, or one map)\n"
    "  preview MAP.json FILE.png      draw a map whole and at play zoom\n"
    "  sounds [DIR]                   synthesise the game's sounds (default: content/sounds/)\n"
    "  event-dates FILE --start ISO   move a seasonal event's dates to start at ISO, keeping its periods\n";

}  // namespace

// Picks one command by its first word and hands over the remaining words with the output and error
// streams; the handler's return value becomes the process exit code.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Help is recognised only as the first word, so `bake --help` goes to RunBake with "--help" as
  // its argument. The empty test must come first because args[0] does not exist without arguments.
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    // Both cases print the same text to standard output, but a bare call exits with 2 and a
    // request for help with 0, so scripts can tell them apart.
    return args.empty() ? 2 : 0;
  }
  // Copied rather than referenced, since the erase below shifts the elements: for `validate maps`,
  // args[0] becomes "maps".
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "validate") return RunValidate(args, std::cout, std::cerr);
  if (command == "bake") return RunBake(args, std::cout, std::cerr);
  // Unlike the other handlers, RunKinds takes a folder, so the default is chosen here and words
  // after the first are ignored.
  if (command == "kinds") return RunKinds(args.empty() ? DefaultContentDir() : std::filesystem::path(args[0]), std::cout, std::cerr);
  if (command == "import-pictures") return RunImportPictures(args, std::cout, std::cerr);
  if (command == "generate") return RunGenerate(args, std::cout, std::cerr);
  if (command == "preview") return RunPreview(args, std::cout, std::cerr);
  if (command == "event-dates") return RunEventDates(args, std::cout, std::cerr);
  if (command == "sounds") return RunSounds(args, std::cout, std::cerr);
  // Reached only when no name matched exactly, case included; the usage goes to standard error
  // here, keeping standard output empty.
  std::cerr << "spyglass content: unknown command " << command << '\n' << kUsage;
  return 2;
}
