#include "app/SimDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Haptics.h"
#include "platform/KeyValueStore.h"

namespace {

struct Driven {
  testing_support::EngineWithScene world;
  std::ostringstream out;
  SimDriver driver{world.engine, out};
  int Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    return driver.Run(in);
  }
  engine::KeyValueStore& store() { return world.engine.store(); }
};

struct TextCase {
  const char* line;
  const char* key;
  const char* stored;
};

TEST(SimDriver, SetStoreTakesQuotedArgumentsAndKeepsUnquotedLinesAsTheyWere) {
  const TextCase cases[] = {
      // Unquoted: the rest of the line with its spacing, up to a `#` anywhere.
      {"set-store k text   two   spaces  kept  ", "k", "two   spaces  kept"},
      {"set-store k text a#b", "k", "a"},
      {"set-store k text a b # note", "k", "a b"},
      {"set-store k text say\"so\"", "k", "say\"so\""},
      // Quoted: spaces and `#` inside, \" and \\ for a quote and a backslash.
      {"set-store k text \"pier #3\"", "k", "pier #3"},
      {"set-store k text \"say \\\"hi\\\" \\\\ now\"  # note", "k", "say \"hi\" \\ now"},
      {"set-store k text \"c:\\path\"", "k", "c:\\path"},
      {"set-store k text \"\"", "k", ""},
      {"set-store k text \"  padded  \"", "k", "  padded  "},
      {"set-store k text \"a  b\"   c", "k", "a  b c"},
      {"set-store \"Balloon Park#2\" text \"x\"", "Balloon Park#2", "x"},
  };
  for (const TextCase& c : cases) {
    Driven d;
    EXPECT_EQ(d.Run(std::string(c.line) + "\n"), 0) << c.line << '\n' << d.out.str();
    EXPECT_TRUE(d.store().HasKey(c.key)) << c.line;
    EXPECT_EQ(d.store().GetString(c.key, "<none>"), c.stored) << c.line;
  }
}

TEST(SimDriver, QuotedKeyReachesAnIntegerValue) {
  Driven d;
  EXPECT_EQ(d.Run("set-store \"Balloon ParklvProgress\" int 3\n"), 0) << d.out.str();
  EXPECT_EQ(d.store().GetInt("Balloon ParklvProgress", -1), 3);
}

TEST(SimDriver, AMalformedQuoteIsAnErrorAndRunsNothing) {
  const char* lines[] = {
      "set-store k text \"never closed",
      "set-store k text \"ends in an escaped quote\\\"",
      "set-store k text \"closed\"too-soon",
      "set-store \"k\"x text v",
  };
  for (const char* line : lines) {
    Driven d;
    EXPECT_EQ(d.Run(std::string(line) + "\nset-store after int 1\n"), 3) << line;
    EXPECT_NE(d.out.str().find("{\"error\":\"a "), std::string::npos) << line << '\n' << d.out.str();
    EXPECT_FALSE(d.store().HasKey("k")) << line;
    EXPECT_EQ(d.store().GetInt("after", 0), 1) << "the script goes on after " << line;
  }
}

struct RepeatCase {
  const char* script;
  int failOnCall;  // 0: never
  int calls;
  int status;
};

TEST(SimDriver, RepeatStopsAtTheFirstFailingRepetition) {
  const RepeatCase cases[] = {
      {"repeat 5 step\n", 0, 5, 0},
      {"repeat 5 step\n", 3, 3, 3},
      {"repeat 5 step\nstep\n", 1, 2, 3},      // the script goes on after the repeat
      {"oops\nrepeat 4 step\n", 0, 4, 3},      // an earlier failure does not stop it
      {"repeat 0 step\n", 1, 0, 0},
      {"repeat 2 repeat 3 step\n", 5, 5, 3},  // the inner repeat's failure ends the outer one
  };
  for (const RepeatCase& c : cases) {
    Driven d;
    int calls = 0;
    d.driver.Register("step", 0, [&](SimDriver& driver, const SimDriver::Args&) {
      if (++calls == c.failOnCall) driver.Fail("step failed");
    });
    EXPECT_EQ(d.Run(c.script), c.status) << c.script << d.out.str();
    EXPECT_EQ(calls, c.calls) << c.script;
  }
}

TEST(SimDriver, RepeatRunsAQuotedCommandAsWritten) {
  Driven d;
  EXPECT_EQ(d.Run("repeat 2 set-store k text \"a # b\"  # note\n"), 0) << d.out.str();
  EXPECT_EQ(d.store().GetString("k"), "a # b");
}

TEST(SimDriver, HapticsPrintsTheLightImpactsSoFar) {
  Driven d;
  engine::Haptics::ResetCount();
  EXPECT_EQ(d.Run("haptics\n"), 0);
  EXPECT_EQ(d.out.str(), "{\"lightImpacts\":0}\n");
  engine::Haptics::LightImpact();
  engine::Haptics::LightImpact();
  EXPECT_EQ(d.Run("haptics\n"), 0);
  EXPECT_EQ(d.out.str(), "{\"lightImpacts\":2}\n");
  engine::Haptics::ResetCount();
}

}  // namespace
