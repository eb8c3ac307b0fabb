#include "app/SimDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// A number the game cannot mean (infinite, wrapped past 32 bits, past what a script may ask)
// is an error, and nothing of the command runs.
TEST(SimDriver, NumbersOutOfTheirRangeAreErrors) {
  const char* lines[] = {
      "wait inf", "wait nan", "wait 1e12", "wait -1", "wait 0x10", "wait 864001", "wait 1.5.2", "wait 5s",
      "frames 4294967297", "frames -1", "frames 51840001", "frames 3.0",
      "advance-clock inf", "advance-clock -inf", "advance-clock 9e12", "advance-clock 1e400",
      "set-store k int 2147483648", "set-store k int 1e3", "set-store k int +",
      "repeat 1000000000 frames 0", "repeat -1 frames 0", "repeat 100001 frames 0",
      "repeat 2 repeat 100000 frames 0", "repeat 1e3 frames 0",
      "clock 2026-02-31T10:00:00", "clock 2026-13-01", "clock 2025-02-29",
  };
  for (const char* line : lines) {
    Driven d;
    const std::int64_t clockBefore = d.world.engine.clock().UtcMicroseconds();
    const std::int64_t framesBefore = d.world.engine.clock().frameCount();
    EXPECT_EQ(d.Run(std::string(line) + "\n"), 3) << line << '\n' << d.out.str();
    EXPECT_NE(d.out.str().find("{\"error\":"), std::string::npos) << line;
    EXPECT_EQ(d.world.engine.clock().frameCount(), framesBefore) << line;
    EXPECT_EQ(d.world.engine.clock().UtcMicroseconds(), clockBefore) << line;
    EXPECT_FALSE(d.store().HasKey("k")) << line;
  }
  const char* fine[] = {"wait 0.5", "wait 1e1", "frames 3", "advance-clock -86400", "advance-clock 1.5e3",
                        "repeat 100000 frames 0", "repeat 10 repeat 10000 frames 0", "clock 2024-02-29T10:00:00",
                        "set-store k int -2147483648", "set-store k int +7"};
  for (const char* line : fine) {
    Driven d;
    EXPECT_EQ(d.Run(std::string(line) + "\n"), 0) << line << '\n' << d.out.str();
  }
}

// Repeats inside repeats are bounded in depth, so a line nested a great many times deep is
// refused as it is read rather than eating memory.
TEST(SimDriver, RepeatsGoOnlyAFewDeep) {
  int calls = 0;
  for (int depth : {8, 9, 200'000}) {
    SCOPED_TRACE(depth);
    Driven d;
    calls = 0;
    d.driver.Register("step", 0, [&](SimDriver&, const SimDriver::Args&) { ++calls; });
    std::string line;
    for (int i = 0; i < depth; ++i) line += "repeat 1 ";
    EXPECT_EQ(d.Run(line + "step\n"), depth <= 8 ? 0 : 3) << d.out.str().substr(0, 200);
    EXPECT_EQ(calls, depth <= 8 ? 1 : 0);
  }
}

// Keys in byte order, every value in its JSON form; a store of many keys prints as quickly
// per key as a small one (the benchmark bench/driver_store measures it).
TEST(SimDriver, StorePrintsEveryKeyOnceInOrder) {
  {
    Driven d;
    d.store().SetString("b \"quoted\"", "line\nbreak");
    d.store().SetInt("a", -3);
    d.store().SetString("c", "");
    EXPECT_EQ(d.Run("store\n"), 0);
    EXPECT_EQ(d.out.str(), "{\"a\":-3,\"b \\\"quoted\\\"\":\"line\\nbreak\",\"c\":\"\"}\n");
  }
  Driven empty;  // one engine at a time
  EXPECT_EQ(empty.Run("store\n"), 0);
  EXPECT_EQ(empty.out.str(), "{}\n");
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
