// The sim command as a user runs it: the binary itself, in its own process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A status of -1 means that the program could not be started or did not exit normally.
struct Outcome {
  int status = -1;
  std::string out;
};

// Runs `spyglass sim ARGS SCRIPT` with TMPDIR set to `tmp`.
Outcome Sim(const fs::path& tmp, const std::string& args, const fs::path& script) {
  // The single quotes keep paths with spaces whole for the shell. Sending stderr into stdout puts
  // error messages into the same text as the normal output.
  const std::string command = "TMPDIR='" + tmp.string() + "' '" SPYGLASS_BINARY "' sim " + args + " '" + script.string() + "' 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Appends exactly the bytes read, because the buffer has no terminating zero.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status, from which the exit code must be taken; after a signal there is
  // none.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "spyglass-simlaunch-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path); }
};

TEST(SimLaunch, TheTemporaryStoreGoesHoweverTheRunEnds) {
  struct Case {
    const char* name;
    std::string args;
    std::string script;
    int status;
    std::string output;  // printed once: after a kill nothing more runs
  };
  const std::vector<Case> cases = {
      {"the script's end", "", "frames 2\nset-store k int 4\nstore\n", 0, "\"k\":4"},
      {"kill", "", "frames 2\nset-store k int 5\nstore\nkill\nstore\n", 0, "\"k\":5"},
      {"kill after a failed command", "", "frames 2\nnonsense\nkill\n", 3, "unknown command: nonsense"},
      {"a bad --now", "--now yesterday", "frames 2\n", 2, "--now needs a date-time"},
      {"an unknown --tz", "--tz Nowhere/Atlantis", "frames 2\n", 2, "unknown time zone Nowhere/Atlantis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The script lives in a folder of its own, so whatever is found in the first one was left by
    // the program.
    Folder tmp, scripts;
    const fs::path script = scripts.path / "run.sim";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program reads it.
    std::ofstream(script) << c.script;
    const Outcome run = Sim(tmp.path, c.args, script);
    EXPECT_EQ(run.status, c.status) << run.out;
    const auto at = run.out.find(c.output);
    EXPECT_NE(at, std::string::npos) << run.out;
    // Looks for a second copy from just past the first. If there was no first, the position wraps
    // to 0 and this search finds nothing either.
    EXPECT_EQ(run.out.find(c.output, at + 1), std::string::npos) << run.out;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp.path)) left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
  }
}

}  // namespace
