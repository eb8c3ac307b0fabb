/*
 * Checks which addresses may be opened, how store links are rewritten for a desktop, and how an
 * accepted address reaches an opener. OpenUrl is tried without an opener, with one that records
 * what it gets and with one that fails, while Captured collects the log. The last test bypasses
 * the opener hook and starts a real child process through a replaced PATH.
 */
#include "platform/OpenUrl.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

// Silences the echo and captures the log for one test. Its destructor also clears the opener,
// which is global and may hold references to that test's locals, and drops leftover lines so the
// next test starts empty.
struct Captured {
  Captured() {
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
  }
  ~Captured() {
    engine::SetUrlOpener({});
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }
  // Reading empties the sink, so a second call returns just what was logged since the first.
  std::string Lines() {
    std::string all;
    for (const auto& l : engine::Log::TakeCaptured()) all += std::string(engine::ToString(l.level)) + " " + l.text + "\n";
    return all;
  }
};

TEST(OpenUrl, OnlyWebAndStoreAddressesInPlainCharactersOpen) {
  for (const char* good : {"https://maker.example/policy", "http://maker.example", "market://details?id=com.a.b",
                           "https://play.google.com/store/apps/details?id=com.a.b"})
    EXPECT_TRUE(engine::IsOpenableUrl(good)) << good;
  // Among the less obvious refusals are an address without a host, a store link with an empty id
  // and a scheme in capitals.
  for (const char* bad :
       {"", "https://", "https:///etc", "file:///etc/passwd", "javascript:alert(1)", "ftp://x.example", "-https://x",
        "https://x.example/a b", "https://x.example/\"q\"", "https://x.example/\n", "market://details?id=",
        "market://search?q=x", "HTTPS://x.example", "https://x.example/`id`", "mailto:a@b.example"})
    EXPECT_FALSE(engine::IsOpenableUrl(bad)) << bad;
}

TEST(OpenUrl, AStoreLinkOpensTheStoresWebPageOnADesktop) {
  EXPECT_EQ(engine::DesktopAddress("market://details?id=com.a.b"), "https://play.google.com/store/apps/details?id=com.a.b");
  EXPECT_EQ(engine::DesktopAddress("https://maker.example/policy"), "https://maker.example/policy");
}

TEST(OpenUrl, WithoutAnOpenerTheAddressIsOnlyLogged) {
  Captured log;
  // Having no opener counts as success, and the logged address is the rewritten web one.
  EXPECT_TRUE(engine::OpenUrl("market://details?id=com.a.b"));
  EXPECT_EQ(log.Lines(), "info Open URL: https://play.google.com/store/apps/details?id=com.a.b\n");
}

TEST(OpenUrl, ARefusedAddressReachesNoOpener) {
  Captured log;
  std::vector<std::string> opened;
  engine::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd"));
  EXPECT_TRUE(opened.empty());
  EXPECT_NE(log.Lines().find("error Open URL refused"), std::string::npos);
  EXPECT_TRUE(engine::OpenUrl("https://maker.example/policy"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://maker.example/policy"});
  engine::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(engine::OpenUrl("https://maker.example/policy")) << "the opener's failure is the caller's";
}

// The system opener gets the address as one argument, nothing interpreted: a stand-in
// xdg-open on the PATH writes down what it was given.
TEST(OpenUrl, TheSystemOpenerPassesTheAddressAsOneArgument) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("spyglass_openurl_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto script = dir / "xdg-open";
  // The script's printf repeats its format for each argument, so it writes the argument count and
  // then the arguments, each followed by a bar. One argument gives "1|address|"; an address split
  // in two would start with 2.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << (dir / "args").string() << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

  // Semicolon, dollar, parentheses and ampersand would all mean something to a shell, so the
  // address arrives unchanged only if none interprets it.
  const std::string url = "https://maker.example/a;touch$(x)&b=1";
  EXPECT_TRUE(engine::OpenInSystemBrowser(url));
  int status = 0;
  // Waiting makes sure the args file is complete before it is read. It relies on
  // OpenInSystemBrowser leaving its child for the caller to reap.
  ASSERT_GT(::wait(&status), 0);  // the stand-in ends at once
  setenv("PATH", saved.c_str(), 1);
  std::ifstream in(dir / "args");
  std::stringstream args;
  args << in.rdbuf();
  EXPECT_EQ(args.str(), "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists(dir / "x")) << "no shell ran the address";
  std::filesystem::remove_all(dir);
}

}  // namespace
