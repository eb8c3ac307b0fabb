/*
 * Runs the profile store through whole launches over a real save file and checks what is left in
 * it. A SaveFile outlives several Launch objects in a test, and each Launch opens the file, sets
 * the device clock and then loads the profile, so the order of launches plays the passing of days.
 * The profile is one JSON text under the key "GameSave"; the tests compare that text, the profile
 * in memory and its backup. The calendar tests mostly skip the file and rebuild the month list for
 * chosen dates directly.
 */
#include "state/DataManager2.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

using testing_support::EngineWithScene;
namespace fs = std::filesystem;

namespace {

// Counted from 1970-01-01, the unit in which the profile keeps its install and last-open days.
constexpr int32_t kDec22 = 20809;  // day number of 2026-12-22

// A store file in a folder of its own, removed afterwards.
class SaveFile {
public:
  // mkdtemp writes the folder's real name into the pattern itself, hence the changeable string. If
  // it fails, dir_ stays empty and the destructor removes nothing.
  SaveFile() {
    std::string pattern = (fs::temp_directory_path() / "profile-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~SaveFile() {
    // The overload with an error code does not throw when a file cannot be removed, which matters
    // inside a destructor.
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  std::string path() const { return (dir_ / "store.db").string(); }

private:
  fs::path dir_;
};

// One launch of the game as far as the profile goes: an engine over the save file, the
// device clock at `now`, and the profile store loading as the game manager asks it to.
struct Launch {
  // Owns the engine and with it the open store. When a Launch goes out of scope the run is over,
  // and the next one on the same file sees only what was stored.
  EngineWithScene env;
  DataManager2* profile = nullptr;

  Launch(const SaveFile& file, const char* now, bool load = true) : env(engine::EngineOptions{.storePath = file.path()}) {
    // The clock must be set before LoadData(), which compares today with the stored days.
    EXPECT_TRUE(engine::Time().SetDeviceTime(now));
    profile = &env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
    if (load) profile->LoadData();
  }
  engine::KeyValueStore& store() { return engine::Prefs(); }
  // The marker tells a key that was never written from a stored empty text; the test of unreadable
  // profiles depends on the difference.
  std::string storedText() { return store().GetString("GameSave", "<absent>"); }
  // Parses the text afresh, so the tests see what the next launch would read and not the profile
  // in memory.
  GameSave stored() {
    GameSave save;
    EXPECT_TRUE(FromJson(storedText(), save)) << storedText();
    return save;
  }
};

// Only the date is filled in; the calendar tests need no time of day.
engine::LocalDateTime Date(int year, int month, int day) {
  engine::LocalDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  return t;
}

std::vector<std::pair<int, int>> MonthsOf(const GameSave& save) {
  std::vector<std::pair<int, int>> out;
  for (const auto& m : save.listData_Month) out.emplace_back(m.year, m.month);
  return out;
}

}  // namespace

// ---- Launch counting ----

TEST(DataManager2Load, FirstLaunchStoresANewProfile) {
  SaveFile file;
  Launch launch(file, "2026-12-22T10:00:00");
  EXPECT_TRUE(launch.profile->isLoaded);
  const GameSave saved = launch.stored();
  // The new-profile mark is already cleared in the stored text, so the next launch counts as a
  // return. A first launch is day 1 of play with 0 days since install and 0 sessions, because
  // sessions are counted from the second launch on.
  EXPECT_FALSE(saved.isNew);
  EXPECT_EQ(saved.daysPlayed, 1);
  EXPECT_EQ(saved.totalDays, 0);
  EXPECT_EQ(saved.totalSession, 0);
  EXPECT_EQ(saved.timeInstall, kDec22);
  EXPECT_EQ(saved.timeLastOpen, kDec22);
  EXPECT_EQ(saved.totalTickets, 100);
  EXPECT_TRUE(saved.listData_Month.empty());
  // After a load, the stored text, the profile in memory and the backup must all agree.
  EXPECT_EQ(launch.storedText(), ToJson(launch.profile->gameSave));
  ASSERT_TRUE(launch.profile->backupGameSave);
  EXPECT_EQ(ToJson(*launch.profile->backupGameSave), launch.storedText());
}

// Launches over one save file, one after another.
TEST(DataManager2Load, CountsLaunchDays) {
  struct Step {
    const char* now;
    int32_t timeLastOpen, daysPlayed, totalDays, totalSession;
  };
  // daysPlayed goes up by one only when today is later than timeLastOpen, however long the gap.
  // totalDays is today minus the install day: on the 28th that is 6, though only 3 days were
  // played. Turning the clock back to the 20th also moves timeLastOpen back, so the 21st counts as
  // a new day and totalDays is then -1. totalSession grows with each launch after the first.
  const Step steps[] = {
      {"2026-12-22T10:00:00", kDec22, 1, 0, 0},
      {"2026-12-22T23:59:59", kDec22, 1, 0, 1},           // same day
      {"2026-12-23T00:00:00", kDec22 + 1, 2, 1, 2},       // the next day, just after midnight
      {"2026-12-28T09:00:00", kDec22 + 6, 3, 6, 3},       // five days later: still one more day
      {"2026-12-20T09:00:00", kDec22 - 2, 3, 6, 4},       // clock turned back: no new day
      // A day after the last launch counts again; the days since install follow the clock.
      {"2026-12-21T09:00:00", kDec22 - 1, 4, -1, 5},
      {"2026-12-29T09:00:00", kDec22 + 7, 5, 7, 6},
  };
  SaveFile file;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    // Built and destroyed inside the loop, so each step starts from what the step before left in
    // the file.
    Launch launch(file, s.now);
    const GameSave saved = launch.stored();
    EXPECT_EQ(saved.timeInstall, kDec22);
    EXPECT_EQ(saved.timeLastOpen, s.timeLastOpen);
    EXPECT_EQ(saved.daysPlayed, s.daysPlayed);
    EXPECT_EQ(saved.totalDays, s.totalDays);
    EXPECT_EQ(saved.totalSession, s.totalSession);
    // No analytics object yet, so the seventh-day report is neither sent nor marked.
    EXPECT_FALSE(launch.store().HasKey("login7day"));
  }
}

// An edited profile near the limits: the counts stop there instead of wrapping negative.
TEST(DataManager2Load, CountsAtTheirLimitsStayThere) {
  SaveFile file;
  {
    Launch first(file, "2026-12-22T10:00:00");
    GameSave edited = first.profile->gameSave;
    edited.daysPlayed = edited.totalSession = INT32_MAX;
    // With the install day at the lowest value, the days since install would be 20810 +
    // 2147483648, more than an int32_t holds. The same value for timeLastOpen makes today a new
    // day, so daysPlayed is really asked to go past its limit.
    edited.timeInstall = INT32_MIN;
    edited.timeLastOpen = INT32_MIN;
    // Written straight to the store so that the load of the next launch meets the extreme values.
    first.store().SetString("GameSave", ToJson(edited));
    first.profile->isLoaded = false;  // nothing more of this run is saved
  }
  Launch launch(file, "2026-12-23T10:00:00");
  const GameSave saved = launch.stored();
  EXPECT_EQ(saved.daysPlayed, INT32_MAX);
  EXPECT_EQ(saved.totalSession, INT32_MAX);
  EXPECT_EQ(saved.totalDays, INT32_MAX);
  EXPECT_EQ(saved.timeLastOpen, kDec22 + 1);
}

TEST(DataManager2Load, LoadsOncePerRun) {
  SaveFile file;
  { Launch first(file, "2026-12-22T10:00:00"); }
  Launch launch(file, "2026-12-23T10:00:00");
  // The load in the constructor has already counted this launch. If the two further calls counted
  // too, totalSession would be 3 and not 1.
  launch.profile->LoadData();
  launch.profile->LoadData();
  EXPECT_EQ(launch.stored().totalSession, 1);
  EXPECT_EQ(launch.stored().daysPlayed, 2);
}

TEST(DataManager2Load, MissingMembersKeepNewProfileDefaults) {
  SaveFile file;
  {
    // A bare engine without a profile store, so nothing but this text gets into the file.
    EngineWithScene env(engine::EngineOptions{.storePath = file.path()});
    engine::Prefs().SetString("GameSave", R"({"isNew":false,"timeInstall":20800,"timeLastOpen":20805})");
  }
  Launch launch(file, "2026-12-22T10:00:00");
  const GameSave saved = launch.stored();
  EXPECT_EQ(saved.timeInstall, 20800);
  // daysPlayed is not in the text, so it starts at the default 1 and this later day makes it 2.
  // Likewise totalSession goes from 0 to 1, and totalDays comes from the two day numbers: 20809 -
  // 20800 = 9.
  EXPECT_EQ(saved.daysPlayed, 2);
  EXPECT_EQ(saved.totalDays, kDec22 - 20800);
  EXPECT_EQ(saved.totalSession, 1);
  EXPECT_EQ(saved.totalTickets, 100);
}

// A damaged profile is the player's only copy: this run must never write over it, not
// even on pause or quit.
TEST(DataManager2Load, AnUnreadableProfileIsNeverOverwritten) {
  // A text cut off in the middle, one that is no JSON at all, and an empty one. The empty text
  // must count as a damaged profile, not as a first launch, or a new profile would be written over
  // it.
  const char* texts[] = {R"({"isNew":false,"daysPlayed":4,)", "not json", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    SaveFile file;
    {
      EngineWithScene env(engine::EngineOptions{.storePath = file.path()});
      engine::Prefs().SetString("GameSave", text);
    }
    engine::Log::StartCapture();
    // Lines captured earlier are dropped, so the check for silence covers this launch alone.
    engine::Log::TakeCaptured();
    {
      Launch launch(file, "2026-12-23T10:00:00");
      EXPECT_FALSE(launch.profile->isLoaded);
      EXPECT_TRUE(launch.profile->gameSave.isNew);  // the in-memory default stays
      // Makes the profile in memory differ from a fresh one, and then every way of saving is
      // tried: pause, resume, a direct call and quit. All of them must be held back by isLoaded
      // being false.
      launch.profile->gameSave.totalTickets = 5;
      launch.env.engine.Pause(true);
      launch.env.engine.Pause(false);
      launch.profile->SaveData();
      launch.env.engine.Quit();
      EXPECT_EQ(launch.storedText(), text);
      // A backup exists only after a successful load or save.
      EXPECT_FALSE(launch.profile->backupGameSave);
    }
    // Checked after the launch has been destroyed, so its shutdown has to be silent as well.
    EXPECT_TRUE(engine::Log::TakeCaptured().empty());  // silently
    engine::Log::StopCapture();
    // Opens the file once more, because the check above only saw the store of the running engine;
    // this one proves what is on the disk.
    EngineWithScene after(engine::EngineOptions{.storePath = file.path()});
    EXPECT_EQ(engine::Prefs().GetString("GameSave", "<absent>"), text);
  }
}

// ---- Saving ----

TEST(DataManager2Save, SavesOnPauseResumeAndQuit) {
  SaveFile file;
  Launch launch(file, "2026-12-22T10:00:00");
  struct Case {
    const char* event;
    int32_t tickets;
  };
  // Each event gets its own ticket number, so a save left over from the event before cannot pass
  // for the one being tested. Quit comes last because it ends the run.
  const Case cases[] = {{"pause", 90}, {"resume", 80}, {"quit", 70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    launch.profile->gameSave.totalTickets = c.tickets;
    const std::string event = c.event;
    if (event == "pause") launch.env.engine.Pause(true);
    if (event == "resume") launch.env.engine.Pause(false);
    if (event == "quit") launch.env.engine.Quit();
    EXPECT_EQ(launch.stored().totalTickets, c.tickets);
    // The backup follows every save, not just the load.
    EXPECT_EQ(launch.profile->backupGameSave->totalTickets, c.tickets);
  }
}

TEST(DataManager2Save, NothingIsWrittenBeforeTheLoad) {
  SaveFile file;
  // With no load, isLoaded stays false and the profile holds only defaults. Saving those would
  // replace a player's real profile, so neither the pause nor the direct call may create the key.
  Launch launch(file, "2026-12-22T10:00:00", /*load=*/false);
  launch.env.engine.Pause(true);
  launch.profile->SaveData();
  EXPECT_FALSE(launch.store().HasKey("GameSave"));
}

TEST(DataManager2Save, TheSavedProfileSurvivesTheNextLaunch) {
  SaveFile file;
  {
    Launch launch(file, "2026-12-22T10:00:00");
    launch.profile->gameSave.totalTickets = 3;
    launch.profile->gameSave.lastBigEvent = "WinterIsland";
    // The changes so far are only in memory; the pause is what stores them.
    launch.env.engine.Pause(true);
  }
  Launch next(file, "2026-12-22T11:00:00");
  EXPECT_EQ(next.profile->gameSave.totalTickets, 3);
  EXPECT_EQ(next.profile->gameSave.lastBigEvent, "WinterIsland");
  // The second launch on the same day adds a session, which shows that the profile was loaded and
  // counted, not created anew.
  EXPECT_EQ(next.profile->gameSave.totalSession, 1);
}

TEST(DataManager2Save, IsKeptAcrossScenes) {
  SaveFile file;
  Launch launch(file, "2026-12-22T10:00:00");
  launch.env.engine.scenes().Register(1, "Home", [](engine::Scene& s) { s.CreateRoot("Home"); });
  launch.env.engine.scenes().LoadScene(1);
  // The frame lets the scene change happen before the checks.
  launch.env.engine.Frame();
  ASSERT_TRUE(DataManager2::Exists());
  // It must be the very same object: a second one would have to load again, and the launch would
  // be counted twice.
  EXPECT_EQ(DataManager2::instance.get(), launch.profile);
  EXPECT_TRUE(DataManager2::instance->isLoaded);
}

// ---- Calendar months ----

TEST(DataManager2Calendar, StartsAtTheReleaseMonth) {
  EngineWithScene env;
  auto& profile = env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  profile.Reload_DataModeDaily(Date(2023, 3, 15));
  const GameSave& save = profile.gameSave;
  // January 2023 is the earliest month offered, so a date in March gives three months and not a
  // full year.
  EXPECT_EQ(MonthsOf(save), (std::vector<std::pair<int, int>>{{2023, 1}, {2023, 2}, {2023, 3}}));
  ASSERT_EQ(save.listData_Month.size(), 3u);
  EXPECT_EQ(save.listData_Month[0].listData_Day.size(), 31u);
  EXPECT_EQ(save.listData_Month[1].listData_Day.size(), 28u);
  // The current month ends with today: 15 March gives 15 days, while the past months have their
  // full 31 and 28.
  EXPECT_EQ(save.listData_Month[2].listData_Day.size(), 15u);
  for (const auto& month : save.listData_Month) {
    for (std::size_t i = 0; i < month.listData_Day.size(); ++i) {
      const DailyMode_Day& d = month.listData_Day[i];
      // A day's position in the list is its number minus one. Other tests here rely on this when
      // they pick a day by index.
      EXPECT_EQ(d.day, static_cast<int32_t>(i + 1));
      EXPECT_EQ(d.month, month.month);
      EXPECT_EQ(d.year, month.year);
      EXPECT_FALSE(d.isWin || d.isUnlockByAds);
    }
    // Months that were not in the list before start with the same claim and unlock flags as a
    // default one.
    EXPECT_EQ(month.listClaim, DailyMode_Month().listClaim);
    EXPECT_EQ(month.listUnlock, DailyMode_Month().listUnlock);
  }
}

TEST(DataManager2Calendar, MonthCountAndLengths) {
  struct Case {
    engine::LocalDateTime now;
    std::pair<int, int> first;
    std::size_t months;
    std::vector<std::size_t> lastDayCounts;  // of the final months, oldest first
  };
  // The list covers twelve months ending with the current one, but none before January 2023.
  // December 2023 is the first date to fill it exactly; in January 2024 the oldest month drops out
  // and the list starts at February 2023.
  const Case cases[] = {
      {Date(2023, 1, 1), {2023, 1}, 1, {1}},
      {Date(2023, 12, 31), {2023, 1}, 12, {30, 31}},
      {Date(2024, 1, 10), {2023, 2}, 12, {31, 10}},
      {Date(2024, 3, 31), {2023, 4}, 12, {29, 31}},  // leap February
      {Date(2026, 12, 22), {2026, 1}, 12, {30, 22}},
      {Date(2100, 3, 1), {2099, 4}, 12, {28, 1}},    // 2100 is not a leap year
  };
  EngineWithScene env;
  auto& profile = env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.now.year) + "-" + std::to_string(c.now.month) + "-" + std::to_string(c.now.day));
    // A rebuild carries over what the list already holds, so each case has to start from an empty
    // one.
    profile.gameSave.listData_Month.clear();
    profile.Reload_DataModeDaily(c.now);
    const auto& list = profile.gameSave.listData_Month;
    ASSERT_EQ(list.size(), c.months);
    EXPECT_EQ(MonthsOf(profile.gameSave).front(), c.first);
    EXPECT_EQ(MonthsOf(profile.gameSave).back(), std::make_pair(c.now.year, c.now.month));
    // Lines the expected lengths up with the end of the list: with 12 months and 2 lengths, the
    // first is compared with index 10 and the second with index 11.
    for (std::size_t i = 0; i < c.lastDayCounts.size(); ++i)
      EXPECT_EQ(list[list.size() - c.lastDayCounts.size() + i].listData_Day.size(), c.lastDayCounts[i]);
  }
}

// Before the calendar opened there is nothing to offer.
TEST(DataManager2Calendar, NoMonthsBeforeTheRelease) {
  EngineWithScene env;
  auto& profile = env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  profile.Reload_DataModeDaily(Date(2022, 12, 31));
  // The list is empty, not filled with one empty month, so front() and back() must not be used on
  // it for such a date.
  EXPECT_TRUE(profile.gameSave.listData_Month.empty());
}

TEST(DataManager2Calendar, ARebuildKeepsWhatWasWonClaimedAndUnlocked) {
  EngineWithScene env;
  auto& profile = env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  profile.Reload_DataModeDaily(Date(2026, 12, 15));
  // This refers to the list itself and stays usable after the rebuild. The reference to December
  // points at an element, which the rebuild may replace, so the test looks that month up again
  // afterwards.
  auto& months = profile.gameSave.listData_Month;
  DailyMode_Month& december = months.back();
  december.listData_Day[0].isWin = true;
  december.listData_Day[1].isUnlockByAds = true;
  // The 15th is the last day the list has at this point, so this also covers the edge where the
  // rebuild starts adding days.
  december.listData_Day[14].isWin = true;
  december.listClaim = {true, true, false, false, false};
  december.listUnlock = {false, false, false, true, true};
  months.front().listData_Day[3].isWin = true;  // January 2026 leaves the calendar

  // New Year's day: the new month has one day, December becomes a whole month.
  profile.Reload_DataModeDaily(Date(2027, 1, 1));
  ASSERT_EQ(months.size(), 12u);
  // The twelve months now run from February 2026 to January 2027; January 2026 and the win marked
  // in it are gone.
  EXPECT_EQ(MonthsOf(profile.gameSave).front(), std::make_pair(2026, 2));
  const DailyMode_Month& january = months.back();
  EXPECT_EQ(january.year, 2027);
  ASSERT_EQ(january.listData_Day.size(), 1u);
  EXPECT_FALSE(january.listData_Day[0].isWin);

  // December is now the last month but one, index 10 of 12.
  const DailyMode_Month& kept = months[10];
  ASSERT_EQ(kept.month, 12);
  ASSERT_EQ(kept.listData_Day.size(), 31u);
  EXPECT_TRUE(kept.listData_Day[0].isWin);
  EXPECT_TRUE(kept.listData_Day[1].isUnlockByAds);
  EXPECT_FALSE(kept.listData_Day[1].isWin);
  EXPECT_TRUE(kept.listData_Day[14].isWin);
  // Positions 15 to 30 are the 16th to the 31st, days that did not exist before the rebuild, so
  // they must come without flags.
  for (std::size_t p = 15; p < 31; ++p) EXPECT_FALSE(kept.listData_Day[p].isWin || kept.listData_Day[p].isUnlockByAds);
  EXPECT_EQ(kept.listClaim, (std::array<bool, 5>{true, true, false, false, false}));
  EXPECT_EQ(kept.listUnlock, (std::array<bool, 5>{false, false, false, true, true}));
}

TEST(DataManager2Calendar, ARebuildOnTheFirstKeepsThatDay) {
  EngineWithScene env;
  auto& profile = env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  // The smallest current month, with a single day. Rebuilding for the same date must carry over
  // its flags even though no day is added.
  profile.Reload_DataModeDaily(Date(2026, 12, 1));
  profile.gameSave.listData_Month.back().listData_Day[0].isWin = true;
  profile.gameSave.listData_Month.back().listData_Day[0].isUnlockByAds = true;
  profile.Reload_DataModeDaily(Date(2026, 12, 1));
  const auto& december = profile.gameSave.listData_Month.back();
  ASSERT_EQ(december.listData_Day.size(), 1u);
  EXPECT_TRUE(december.listData_Day[0].isWin);
  EXPECT_TRUE(december.listData_Day[0].isUnlockByAds);
}

TEST(DataManager2Calendar, ARebuildDoesNotSave) {
  SaveFile file;
  Launch launch(file, "2026-12-22T10:00:00");
  const std::string before = launch.storedText();
  launch.profile->Reload_DataModeDaily(Date(2026, 12, 22));
  // The rebuild changes only the profile in memory. The twelve months reach the file with the next
  // save, here the one on pause.
  EXPECT_EQ(launch.storedText(), before);
  launch.env.engine.Pause(true);
  EXPECT_EQ(launch.stored().listData_Month.size(), 12u);
}

// A stored month list with days out of range, repeated, or of another month is rebuilt: the
// sound days keep their flags by their own date, the rest are dropped, and it is said once.
TEST(DataManager2Calendar, ARebuildDropsStoredDaysThatAreOutOfRangeOrRepeated) {
  EngineWithScene env;
  auto& profile = env.scene().CreateRoot("DataManager2").AddComponent<DataManager2>();
  DailyMode_Month stored(12, 2026);
  // Every test day is in 2026, so only its number, its month and the win flag vary.
  auto day = [](int d, int m, bool win) {
    DailyMode_Day r(d, m, 2026);
    r.isWin = win;
    return r;
  };
  // Out of order, 3 twice, a 40th, a day of November, and 30 past today.
  stored.listData_Day = {day(5, 12, true), day(3, 12, true), day(3, 12, false), day(40, 12, true),
                         day(7, 11, true), day(30, 12, true), day(1, 12, false)};
  DailyMode_Month unknown(13, 2026);
  // The sound month number stands twice with a thirteenth month between them; the rebuilt list
  // must still have one December at its end.
  profile.gameSave.listData_Month = {stored, unknown, stored};
  engine::Log::StartCapture();
  profile.Reload_DataModeDaily(Date(2026, 12, 20));
  const std::vector<engine::LogLine> lines = engine::Log::TakeCaptured();
  engine::Log::StopCapture();

  const DailyMode_Month& december = profile.gameSave.listData_Month.back();
  ASSERT_EQ(december.listData_Day.size(), 20u);
  std::vector<int> won;
  for (const DailyMode_Day& d : december.listData_Day) {
    // The day's address minus the start of the list gives its position, which must again be its
    // number minus one, from 1 to 20 without gaps.
    EXPECT_EQ(d.day, static_cast<int>(&d - december.listData_Day.data()) + 1);
    if (d.isWin) won.push_back(d.day);
  }
  // The 3rd is stored first as won and then as not won, and the win stays. The 40th, the day of
  // November and the 30th, which lies after today, are all marked as won, so any of them slipping
  // through would lengthen this list.
  EXPECT_EQ(won, (std::vector<int>{3, 5})) << "the first of a repeated day counts";
  int said = 0;
  // Counts the lines with this text, so one message has to cover all the dropped days together.
  for (const auto& line : lines) said += line.text.find("DataManager2: the stored calendar") != std::string::npos ? 1 : 0;
  EXPECT_EQ(said, 1);

  engine::Log::StartCapture();
  // The next day's rebuild adds the 21st to a list that is now in order, so the message must not
  // come back.
  profile.Reload_DataModeDaily(Date(2026, 12, 21));
  EXPECT_TRUE(engine::Log::TakeCaptured().empty()) << "the rebuilt list is sound";
  engine::Log::StopCapture();
}
