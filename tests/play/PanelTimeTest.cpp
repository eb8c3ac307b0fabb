/*
 * Runs the level clock in simulated time and checks what it shows, stores and announces. A Clocked
 * level sets the full times and listens for the clock's events; Init then picks the starting value
 * and starts the countdown or holds it for an introduction. The first second goes on the next
 * frame, so 2.1 seconds take three seconds off. Tests therefore change times, flags and stored
 * values before Init. The remaining time lives under one preference key, which the tests write and
 * read directly.
 */
#include "play/PanelTime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "platform/Announce.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/LevelEvents.h"
#include "play/PlayFixture.h"

namespace {

using testing_support::PlayOptions;
using testing_support::PlayScene;
using testing_support::TestMap;

// The TIME and the special map tests share this key, so a value left there must be judged by the
// mode that finds it.
const std::string kRemainKey = MyConst::KEY_REMAIN_TIME + "Town";

PlayOptions In(GameMode mode) {
  PlayOptions o;
  o.mode = mode;
  return o;
}

// Two items, at points 0 and 1; finding everything means finding both.
TestMap OneItem() {
  TestMap m;
  m.points = {{ItemGroup::Cat1, {0, 0}}, {ItemGroup::Leaf, {2, 0}}};
  return m;
}

// A level of the one-map game in `mode` with its clock: 300 s in TIME, 180 s on special and
// dark maps, 240 s on daily ones; the TIME introduction is behind the player unless asked.
struct Clocked {
  PlayScene play;
  PanelTime& timer;
  // Its handlers capture this, so a Clocked must stay where it was built. It is destroyed before
  // the timer's scene, being declared after it.
  engine::Listening heard;
  int ranOut = 0, introductions = 0;

  explicit Clocked(GameMode mode, bool timeIntroduced = true, SpecialType type = SpecialType::NONE)
      : play(OneItem(), In(mode)),
        timer(play.env.scene().CreateRoot("PanelTime").AddComponent<PanelTime>()) {
    play.gm.gameTime = 300;
    play.gm.specialTime = 180;
    play.gm.dailyTime = 240;
    // Both level sets get the kind, so a test need not care which of them its mode reads.
    play.gm.specialLevelData.allMap[0].specialType = type;
    play.gm.hardLevelData.allMap[0].specialType = type;
    if (timeIntroduced) engine::Prefs().SetString(MyConst::KEY_1st_TIME, "done");
    heard.To<TimeRanOut>([this](const TimeRanOut&) { ++ranOut; });
    heard.To<SpecialIntroductionDue>([this](const SpecialIntroductionDue&) { ++introductions; });
    play.env.engine.Frame();
  }
  void Run(double seconds) { play.env.engine.RunFor(seconds); }
  // The fallback of -999 tells a missing value from a stored 0.
  int Stored() const { return engine::Prefs().GetInt(kRemainKey, -999); }
};

// What a TIME map starts from: what was left, else its full time. A value the game cannot have
// written is dropped with one warning.
TEST(PanelTime, ATimeMapResumesWhatWasLeftAndRestartsAClockThatRanOut) {
  using Stored = std::variant<std::monostate, int32_t, std::string>;
  struct Case {
    Stored stored;
    int32_t starts;
    bool warned;
  };
  // In order: nothing stored, a normal rest, a clock that ran out, and three values that cannot be
  // right. A stored 0 is legitimate, so it restarts the clock without a warning, unlike -5, 100000
  // or text.
  for (const Case& c : {Case{{}, 300, false}, Case{40, 40, false}, Case{0, 300, false}, Case{-5, 300, true},
                        Case{100000, 300, true}, Case{std::string("forty"), 300, true}}) {
    SCOPED_TRACE(c.starts);
    Clocked level(GameMode::TIME);
    if (const auto* seconds = std::get_if<int32_t>(&c.stored)) engine::Prefs().SetInt(kRemainKey, *seconds);
    if (const auto* text = std::get_if<std::string>(&c.stored)) engine::Prefs().SetString(kRemainKey, *text);
    engine::Log::StartCapture();
    level.timer.Init();
    int warnings = 0;
    for (const engine::LogLine& line : engine::Log::TakeCaptured()) warnings += line.level == engine::LogLevel::Warning;
    engine::Log::StopCapture();
    EXPECT_EQ(level.timer.remainTime, c.starts);
    EXPECT_EQ(warnings, c.warned ? 1 : 0);
    level.play.env.engine.Frame();
    EXPECT_EQ(level.timer.remainTime, c.starts - 1) << "the first second goes one frame after the start";
    EXPECT_EQ(level.Stored(), c.starts - 1) << "stored at every tick";
    // From 40 the clock stands at 39 after the single frame and at 37 now. The extra tenth keeps
    // the check clear of the tick itself.
    level.Run(2.1);
    EXPECT_EQ(level.timer.remainTime, c.starts - 3);
  }
}

TEST(PanelTime, ASpecialMapRestartsFromItsFullTimeExceptRightAfterAnHourRefill) {
  struct Case {
    GameMode mode;
    bool refilled;
    int32_t starts;
  };
  for (const Case c : {Case{GameMode::SPECIAL, false, 180}, Case{GameMode::DARK, false, 180},
                       Case{GameMode::DAILY, false, 240}, Case{GameMode::SPECIAL, true, 40},
                       Case{GameMode::DAILY, true, 40}}) {
    SCOPED_TRACE(std::string(ToString(c.mode)) + (c.refilled ? " refilled" : ""));
    Clocked level(c.mode);
    engine::Prefs().SetInt(kRemainKey, 40);
    // Called before Init, this makes it resume from the stored 40 instead of the full 180 or 240.
    if (c.refilled) level.timer.UseBoosterTime();
    level.timer.Init();
    EXPECT_EQ(level.timer.remainTime, c.starts);
  }
}

TEST(PanelTime, WhilePausedTheShownTimeStaysAndIsStillStored) {
  Clocked level(GameMode::TIME);
  engine::Node& shown = level.play.env.root().AddChild("txtTime");
  level.timer.refs.txtTime = shown.AddComponent<engine::Text>();
  level.timer.Init();
  level.Run(2.1);
  level.timer.Pause();
  const std::string frozen = level.timer.refs.txtTime->text;
  // Three ticks from 300 leave 297 seconds, which is 4 minutes and 57 seconds.
  EXPECT_EQ(frozen, "04:57");
  // With the key gone, the 297 read below can only have been written during the pause.
  engine::Prefs().DeleteKey(kRemainKey);
  level.Run(5);
  EXPECT_EQ(level.timer.refs.txtTime->text, frozen);
  EXPECT_EQ(level.Stored(), 297) << "the paused clock keeps storing";
  level.timer.Resume();
  level.Run(0.5);  // the next tick
  EXPECT_EQ(level.timer.refs.txtTime->text, "04:56");
}

TEST(PanelTime, TheSpecialPanelsBarEmptiesWithTheTime) {
  Clocked level(GameMode::SPECIAL);
  engine::Node& bar = level.play.env.root().AddChild("imgTimeRemain");
  level.timer.refs.imgTimeRemain = bar.AddComponent<engine::Image>();
  level.timer.Init();
  level.Run(45.5);
  EXPECT_EQ(level.timer.remainTime, 135);
  // The fill is the remaining time over the full time: 135 of 180 gives three quarters.
  EXPECT_FLOAT_EQ(level.timer.refs.imgTimeRemain->fillAmount, 135.f / 180.f);
}

// Every item found counts as won: the win itself comes a second later, after the progress bar.
TEST(PanelTime, RunningOutOpensTheTimeLostPopupOnceUnlessTheLevelWasWon) {
  enum class End { Playing, Won, AllFound };
  for (const End end : {End::Playing, End::Won, End::AllFound}) {
    SCOPED_TRACE(static_cast<int>(end));
    Clocked level(GameMode::TIME);
    level.play.gm.gameTime = 3;
    // The sound counts outlive a single level, so each round of the loop starts them from zero.
    engine::Sound().ResetCounts();
    level.timer.Init();
    // Set after Init, with the clock already started. It still counts down to 0 in all three
    // cases; a win holds back just the event and the sound.
    if (end == End::Won) level.play.core->isWin = true;
    if (end == End::AllFound)
      for (std::size_t i = 0; i < 2; ++i) level.play.Point(i).FoundItem();
    level.Run(10);
    EXPECT_EQ(level.timer.remainTime, 0);
    const int lost = end == End::Playing ? 1 : 0;
    EXPECT_EQ(level.ranOut, lost);
    EXPECT_EQ(engine::Sound().playCount("sounds/lost"), lost);
  }
}

TEST(PanelTime, AnHourRefillStartsTheClockAgainFromItsSeconds) {
  Clocked level(GameMode::TIME);
  level.play.gm.gameTime = 2;
  level.timer.Init();
  level.Run(5);
  ASSERT_EQ(level.ranOut, 1);
  // Works on a clock that has already stopped, with no new Init. The value is stored at once,
  // before the next tick.
  level.timer.AddTime(100);
  EXPECT_EQ(level.Stored(), 100);
  EXPECT_EQ(level.timer.remainTime, 100);
  level.Run(9.5);
  // Ten ticks in 9.5 seconds, as the first one comes right away. The clock running again does not
  // repeat the earlier event.
  EXPECT_EQ(level.timer.remainTime, 90);
  EXPECT_EQ(level.ranOut, 1);
}

TEST(PanelTime, AWinStopsTheClockAndLeavesWhatWasLeftStored) {
  Clocked level(GameMode::TIME);
  level.timer.Init();
  level.Run(3.1);
  level.timer.OnTimeModeWin();
  // Read after the win: neither the value in memory nor the stored one may move from here on.
  const int32_t left = level.timer.remainTime;
  level.Run(5);
  EXPECT_EQ(level.timer.remainTime, left);
  EXPECT_EQ(level.Stored(), left);
}

TEST(PanelTime, TheFirstTimeMapShowsItsIntroductionAndWaitsForItToClose) {
  Clocked level(GameMode::TIME, /*timeIntroduced=*/false);
  engine::Node& intro = level.play.env.root().AddChild("panelTutTime");
  // Hidden first, so that seeing it active afterwards proves Init opened it.
  intro.SetActive(false);
  level.timer.refs.panelTutTime = &intro;
  level.timer.Init();
  EXPECT_TRUE(intro.activeSelf());
  // The flag is written when the introduction opens, not when it is closed.
  EXPECT_TRUE(engine::Prefs().HasKey(MyConst::KEY_1st_TIME));
  level.Run(4);
  EXPECT_EQ(level.timer.remainTime, 300) << "no countdown under the introduction";
  // Closes the introduction and starts the countdown it was holding back; three ticks then take
  // 300 to 297.
  level.timer.ActiveTimemode();
  EXPECT_FALSE(intro.activeSelf());
  level.Run(2.1);
  EXPECT_EQ(level.timer.remainTime, 297);
}

// The clock of a special map waits for the first introduction of its kind; a kind already
// introduced, or a map of no kind, runs at once.
TEST(PanelTime, ASpecialMapsClockWaitsForTheFirstIntroductionOfItsKind) {
  struct Case {
    SpecialType type;
    bool introduced;
    bool waits;
  };
  for (const Case c : {Case{SpecialType::BALLOON, false, true}, Case{SpecialType::THIEF, false, true},
                       Case{SpecialType::BENDY, true, false}, Case{SpecialType::NONE, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Clocked level(GameMode::SPECIAL, true, c.type);
    // BENDY is the one case marked as introduced, so its key is the one to write.
    if (c.introduced) engine::Prefs().SetString(MyConst::KEY_PLAYED_BENDY, "done");
    level.timer.Init();
    level.Run(4.5);
    EXPECT_EQ(level.introductions, c.waits ? 1 : 0);
    EXPECT_EQ(level.timer.isPause, c.waits);
    // A waiting clock goes from 180 to 179 and stops there. A free one ticks five times in 4.5
    // seconds and reaches 175.
    EXPECT_EQ(level.timer.remainTime, c.waits ? 179 : 175) << "one second goes before the pause";
  }
}

TEST(PanelTime, ADarkMapsClockGreysItsScenery) {
  PlayScene play(OneItem(), In(GameMode::DARK));
  auto& sprite = play.env.scene().CreateRoot("House").AddComponent<engine::SpriteRenderer>();
  // Listed before Init, which greys what the map holds at that moment; the test makes no other
  // call to darken the scenery.
  play.map->allGrayScale.emplace_back(&sprite);
  auto& timer = play.env.scene().CreateRoot("PanelTime").AddComponent<PanelTime>();
  play.env.engine.Frame();
  timer.Init();
  EXPECT_EQ(sprite.material.grayscaleAmount, 1);
}

}  // namespace
