#include "state/DataManager2.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "state/GameHelper.h"
#include "state/MyConst.h"
#include "state/ProfileEvents.h"

namespace {

struct YearMonth {
  int year = 0, month = 0;  // month 1..12
};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(YearMonth m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m.month == 2 && IsLeap(m.year) ? 29 : kDays[m.month - 1];
}

YearMonth MonthsBack(YearMonth m, int k) {
  const int index = m.year * 12 + (m.month - 1) - k;
  return {index / 12, index % 12 + 1};
}

// Months since the calendar opened; negative before it.
int MonthsSinceRelease(YearMonth m) {
  return (m.year - MyConst::timeReleaseGame.year) * 12 + (m.month - MyConst::timeReleaseGame.month);
}

}  // namespace

void DataManager2::LoadData() {
  if (isLoaded) return;
  auto& prefs = engine::Prefs();
  // The launch is counted once: the profile and what its reports write go in one commit.
  const engine::KeyValueStore::Transaction launch(prefs);
  const int32_t today = GameHelper::GetDayNow();

  if (prefs.HasKey(nameGameSave)) {
    GameSave stored = GameSave::NewProfile(today);
    // Unreadable: stop here, unloaded, so the stored text survives this run untouched.
    if (!FromJson(prefs.GetString(nameGameSave), stored)) return;
    gameSave = std::move(stored);
  } else {
    gameSave = GameSave::NewProfile(today);
  }

  if (gameSave.isNew) {
    gameSave = GameSave::NewProfile(today);
    gameSave.isNew = false;
    engine::Announce(LaunchDayCounted{0, 0});
  } else {
    // An edited profile may hold anything: the counts stop at their limits rather than wrap.
    gameSave.totalSession = GameHelper::SaturatingAdd(gameSave.totalSession, 1);
    if (static_cast<std::int64_t>(today) - gameSave.timeLastOpen > 0) {
      gameSave.daysPlayed = GameHelper::SaturatingAdd(gameSave.daysPlayed, 1);
      gameSave.totalDays =
          static_cast<int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(today) - gameSave.timeInstall, INT32_MIN, INT32_MAX));
      // Analytics also sends its once-only seventh-day report from this.
      engine::Announce(LaunchDayCounted{gameSave.daysPlayed, gameSave.totalDays});
    }
    // Also when the clock went back: the latest launch is today.
    gameSave.timeLastOpen = today;
  }

  isLoaded = true;
  SaveData();
}

void DataManager2::SaveData() {
  if (!isLoaded) return;
  // The store keeps every write in memory and logs its own failures; nothing here can fail.
  backupGameSave = gameSave;
  auto& prefs = engine::Prefs();
  prefs.SetString(nameGameSave, ToJson(gameSave));
  prefs.Flush();
}

void DataManager2::Reload_DataModeDaily(const engine::LocalDateTime& now) {
  const YearMonth current{now.year, now.month};
  std::vector<YearMonth> months;
  for (int k = 0; k < 12; ++k) {
    const YearMonth m = MonthsBack(current, k);
    if (MonthsSinceRelease(m) < 0) break;
    months.push_back(m);
  }
  std::reverse(months.begin(), months.end());

  // A stored month or day that is out of range or repeated is dropped here; the days that
  // are still sound keep their flags, matched by their own date rather than their position.
  bool faulty = false;
  std::vector<const DailyMode_Month*> stored;
  for (const DailyMode_Month& old : gameSave.listData_Month) {
    const bool known = old.month >= 1 && old.month <= 12;
    const bool repeated = std::any_of(stored.begin(), stored.end(), [&](const DailyMode_Month* m) {
      return m->year == old.year && m->month == old.month;
    });
    if (!known || repeated) {
      faulty = true;
      continue;
    }
    stored.push_back(&old);
  }

  std::vector<DailyMode_Month> list;
  list.reserve(months.size());
  for (const YearMonth& m : months) {
    DailyMode_Month month(m.month, m.year);
    const bool isCurrent = m.year == current.year && m.month == current.month;
    const int dayCount = isCurrent ? now.day : DaysInMonth(m);
    month.listData_Day.reserve(dayCount);
    for (int day = 1; day <= dayCount; ++day) month.listData_Day.emplace_back(day, m.month, m.year);

    for (const DailyMode_Month* old : stored) {
      if (old->year != month.year || old->month != month.month) continue;
      month.listClaim = old->listClaim;
      month.listUnlock = old->listUnlock;
      std::vector<bool> seen(static_cast<std::size_t>(DaysInMonth(m)) + 1, false);
      for (const DailyMode_Day& day : old->listData_Day) {
        const bool sound = day.day >= 1 && day.day <= DaysInMonth(m) && day.month == old->month && day.year == old->year &&
                           !seen[static_cast<std::size_t>(day.day)];
        if (!sound) {
          faulty = true;
          continue;
        }
        seen[static_cast<std::size_t>(day.day)] = true;
        // A day past today (the clock went back) is not offered yet and is left out.
        if (day.day > dayCount) continue;
        DailyMode_Day& into = month.listData_Day[static_cast<std::size_t>(day.day - 1)];
        into.isWin = day.isWin;
        into.isUnlockByAds = day.isUnlockByAds;
      }
    }
    list.push_back(std::move(month));
  }
  if (faulty)
    engine::Log::Warning("DataManager2: the stored calendar held days out of range or twice; rebuilt, keeping the sound ones");
  gameSave.listData_Month = std::move(list);
}

void DataManager2::OnApplicationPause(bool /*paused*/) { SaveData(); }

void DataManager2::OnApplicationQuit() { SaveData(); }

