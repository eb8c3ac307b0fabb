/*
 * Runs the daily calendar tab, from the locked view to playing a day or opening a monthly chest.
 * Opening the panel fetches the trusted time, which refreshes the saved months and ties each to a
 * page; one page is then drawn with its day cards and its reward track. What a card's buttons show
 * is also what a click on it obeys. While the current month has a card for tomorrow, a countdown
 * runs on it, and at midnight the fetch starts over. The selected page index also picks the saved
 * month, so pages and months must stay in the same order.
 */
#include "daily/Tab_DailyChangllenge.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdsManager.h"
#include "daily/ButtonChestDaily.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "screens/ButtonLevelMap.h"
#include "screens/HomeEvents.h"
#include "screens/PanelChest.h"
#include "screens/SceneRefs.h"
#include "screens/UIHomeManager.h"
#include "state/DataManager2.h"
#include "state/GameManager.h"
#include "state/LevelSituation.h"
#include "state/MyConst.h"

namespace {

// Moves the tick count to the 1970 epoch and cuts it to whole seconds; the fraction of a second is
// lost.
engine::LocalDateTime DateOf(std::int64_t ticks) {
  return engine::Clock::FromLocalSeconds((ticks - GameManager::kTicksAt1970) / GameManager::kTicksPerSecond);
}

// The inverse of DateOf, exact to the second.
std::int64_t TicksOf(const engine::LocalDateTime& t) {
  return engine::Clock::ToLocalSeconds(t) * GameManager::kTicksPerSecond + GameManager::kTicksAt1970;
}

// Points into the live save, so a change made through it is what the next SaveData writes. Null
// while there is no data manager.
std::vector<DailyMode_Month>* Months() {
  return DataManager2::Exists() ? &DataManager2::instance->gameSave.listData_Month : nullptr;
}

// Null for an index outside the list, so callers can pass an unset index such as -1 or a position
// the save lacks.
template <class T>
T* At(std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// The catalogue's day: entry month - 1, then day index; none when the pack lacks it.
const DailyData* CatalogueDay(int32_t month, int32_t dayIndex) {
  const GameManager* gm = Game();
  if (!gm) return nullptr;
  const MonthData* m = At(gm->dailyData.monthDatas, month - 1);
  return m ? At(m->dailyDatas, dayIndex) : nullptr;
}

// `word` must not be empty: an empty word is found again at the same place and the loop would not
// end.
void EraseAll(std::string& text, const std::string& word) {
  for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

bool Shows(const engine::Weak<engine::Node>& node) { return node && node->activeSelf(); }

}  // namespace

// Gives 0 for a month outside 1-12. By the leap rule February has 29 days in 2000 but 28 in 1900.
int32_t DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string MonthAbbreviation(int32_t month) {
  static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : std::string();
}

// Positions are evenly spaced on the bar however far apart their thresholds are, and wins fill the
// stretch between two of them in proportion. With thresholds 0, 5, 10 on a track 400 wide a step
// is 200, so 7 wins give 200 + 2/5 * 200 = 280.
float TrackBarWidth(const std::vector<int32_t>& thresholds, int32_t wins) {
  const int32_t positions = static_cast<int32_t>(thresholds.size());
  if (positions < 2) return 0;
  const int32_t step = static_cast<int32_t>(Tab_DailyChangllenge::kTrackWidth) / (positions - 1);
  for (int32_t j = 0; j < positions; ++j) {
    const int32_t from = thresholds[static_cast<std::size_t>(j)];
    // The last threshold has no successor, so it gets a stretch of one win; reaching it exactly
    // gives the full number of steps.
    const int32_t to = j + 1 < positions ? thresholds[static_cast<std::size_t>(j + 1)] : from + 1;
    // Equal or falling thresholds form an empty stretch, which is skipped so that the division
    // below never meets zero.
    if (wins < from || wins >= to || to <= from) continue;
    const float width = static_cast<float>(j * step) + static_cast<float>(wins - from) / static_cast<float>(to - from) * step;
    return std::clamp(width, 0.f, Tab_DailyChangllenge::kTrackWidth);
  }
  // Past the last threshold the track is full; before the first it is empty.
  return wins >= thresholds.back() ? Tab_DailyChangllenge::kTrackWidth : 0;
}

void Tab_DailyChangllenge::OnEnable() {
  listening_.To<HomePanelOpened>([this](const HomePanelOpened& e) {
    if (e.panel == kPanelIndex) Show();
  });
}

void Tab_DailyChangllenge::OnDisable() {
  listening_.Clear();
  StopCountDown();
}

void Tab_DailyChangllenge::Start() {
  LockCheck();
  // Back from a calendar day: its page comes up again once the time is had.
  if (const GameManager* gm = Game(); gm && gm->currentMode == GameMode::DAILY && gm->UIHomeIndex == kPanelIndex)
    returnPage_ = gm->lvDaily_IDGameSave;
}

void Tab_DailyChangllenge::LockCheck() {
  progressUnlockDaily = engine::Prefs().GetInt(MyConst::KEY_COUNT_WIN_CLASSIC, 0);
  if (!isLocked()) {
    SetActive(panelLockDaily, false);
    return;
  }
  SetActive(panelLockDaily, true);
  SetActive(objWaitGetTime, false);
  SetActive(objGetTimeFail, false);
  SetActive(objGetTimeSuccess, false);
  // Two wins open the tab: one win fills half the bar and reads "1/2".
  if (imgProgressUnlockDaily) imgProgressUnlockDaily->SetFill(static_cast<float>(progressUnlockDaily) * 0.5f);
  SetText(txtProgressUnlockDaily, std::to_string(progressUnlockDaily) + "/2");
}

void Tab_DailyChangllenge::Show() {
  if (isLocked()) return;
  Btn_RetryGetTimeInternet(false);
}

void Tab_DailyChangllenge::Btn_RetryGetTimeInternet(bool isClick) {
  if (isClick) PlayClick();
  SetActive(objWaitGetTime, true);
  SetActive(objGetTimeSuccess, false);
  SetActive(objGetTimeFail, false);
  // Btn_ClickToMonth ignores the page already selected, so the selection is cleared to have even
  // the same page drawn again.
  idPageSelect = -1;
  GameManager* gm = Game();
  const engine::Weak<Tab_DailyChangllenge> self(this);
  auto failed = [self] {
    if (!self) return;
    SetActive(self->objWaitGetTime, false);
    SetActive(self->objGetTimeFail, true);
  };
  // A missing game manager ends in the same retry view as a failed fetch.
  if (!gm) return failed();
  StartRoutine(gm->GetTimeInternet(
      kTimeOut,
      [self] {
        if (self) self->OnTimeFetched();
      },
      failed));
}

void Tab_DailyChangllenge::OnTimeFetched() {
  SetActive(objWaitGetTime, false);
  SetActive(objGetTimeSuccess, true);
  GameManager* gm = Game();
  const std::int64_t now = gm ? gm->GetTimeLocal() : 0;
  // The reload comes before the months are read below, so the pages are tied to the list as it
  // stands for the trusted date.
  if (DataManager2::Exists()) DataManager2::instance->Reload_DataModeDaily(DateOf(now));
  dateTimeCur = now;

  const std::vector<DailyMode_Month>* months = Months();
  const int32_t count = months ? static_cast<int32_t>(months->size()) : 0;
  // Page k belongs to saved month k. Pages beyond the saved months lose both their button and
  // their content.
  for (int32_t k = 0; k < static_cast<int32_t>(listPageMonth.size()); ++k) {
    PageMonth& page = listPageMonth[static_cast<std::size_t>(k)];
    const bool used = k < count;
    SetActive(page.obj_BtnPageMonth, used);
    if (!used) {
      SetActive(page.page, false);
      continue;
    }
    page.month = (*months)[static_cast<std::size_t>(k)].month;
    page.year = (*months)[static_cast<std::size_t>(k)].year;
    SetText(page.txtNamePage, MonthAbbreviation(page.month));
  }
  // A date before the calendar's first month leaves nothing to show: a note, no page.
  SetActive(objNoMonths, count == 0);
  // The old countdown belongs to the previous drawing, so it stops even when no month is left to
  // show.
  StopCountDown();
  if (count == 0) {
    engine::Log::Warning("Tab_DailyChangllenge: no calendar month for the trusted date");
    return;
  }
  // Bounded by both lists: 3 months on 12 pages make index 2 the newest, while 14 months on 12
  // pages make it 11.
  idPageNewest = std::min(count, static_cast<int32_t>(listPageMonth.size())) - 1;
  const int32_t page = returnPage_ >= 0 && returnPage_ <= idPageNewest ? returnPage_ : idPageNewest;
  // The return page serves once; a later retry or the midnight refresh opens the newest page.
  returnPage_ = -1;
  Btn_ClickToMonth(page);
}

// Draws month `idCard`: it selects the page, fills each day card from the catalogue and the save,
// counts the won days on the way, and passes that count to the reward track.
void Tab_DailyChangllenge::Btn_ClickToMonth(int32_t idCard) {
  if (idCard == idPageSelect) return;
  std::vector<DailyMode_Month>* months = Months();
  DailyMode_Month* month = months ? At(*months, idCard) : nullptr;
  PageMonth* page = At(listPageMonth, idCard);
  if (!month || !page) {
    engine::Log::Warning("Tab_DailyChangllenge: no month page " + std::to_string(idCard));
    return;
  }
  PlayClick();
  idPageSelect = idCard;
  for (std::size_t k = 0; k < listPageMonth.size(); ++k) {
    PageMonth& p = listPageMonth[k];
    SetActive(p.page, static_cast<int32_t>(k) == idCard);
    if (p.img_BtnPage) {
      p.img_BtnPage->picture = static_cast<int32_t>(k) == idCard ? sprMonthSelect : sprMonthUnSelect;
      p.img_BtnPage->color = {1, 1, 1, 1};
    }
  }

  const int32_t days = DaysInMonth(month->year, month->month);
  const int32_t today = DateOf(dateTimeCur).day;
  const bool newest = idCard == idPageNewest;
  const GameManager* gm = Game();
  int32_t wins = 0;
  cardDayTomorrow = nullptr;
  for (int32_t i = 0; i < static_cast<int32_t>(page->listAllCardDay.size()); ++i) {
    ButtonLevelMap* card = page->listAllCardDay[static_cast<std::size_t>(i)].get();
    if (!card) continue;
    // The newest page ends one card after today, for tomorrow's countdown. On the 14th that is 15
    // cards; on the last day of the month the limit holds it at the month's length, so there is no
    // card for tomorrow.
    const int32_t visible = newest ? std::min(today + 1, days) : days;
    if (i >= visible) {
      card->node().SetActive(false);
      continue;
    }
    card->node().SetActive(true);
    card->year = month->year;
    card->month = month->month;
    card->day = i + 1;
    card->level = i;
    SetText(card->txtlvIndex, std::to_string(i + 1) + " " + MonthAbbreviation(month->month));
    // Null when the save has no such day, which then counts as neither won nor unlocked.
    const DailyMode_Day* saved = At(month->listData_Day, i);
    const DailyData* entry = CatalogueDay(month->month, i);
    if (entry) {
      std::string name = entry->dailyMapData.lvName;
      // The word marks a dark level inside its name; it is cut from the shown text only, and the
      // test below still reads the catalogue's own name.
      EraseAll(name, "dark");
      SetText(card->txtlvName, name);
      if (card->lvImage) card->lvImage->SetPicture(entry->dailyMapData.lvSprite);
      card->lvMap = entry->dailyMapData;
      card->lvMap.lvGameMode = GameMode::DAILY;
    } else {
      SetText(card->txtlvName, "");
      // The card is reused between drawings, so a day without a catalogue entry is blanked or it
      // would keep an earlier level.
      card->lvMap = LevelMapData{};
    }
    const bool dark = entry && entry->dailyMapData.lvName.find("dark") != std::string::npos;
    // The dark look needs a saved day that is not yet won, so winning the level reveals its normal
    // picture.
    card->UseDarkThumbnail(dark && saved && !saved->isWin && gm && !gm->darkMat.empty());
    card->SetupDaily();

    // Cards count from 0 and days from 1, so the index equal to today's number is tomorrow: on the
    // 14th, card 14 is day 15.
    if (newest && i == today) {
      SetActive(card->obj_DailyCooldown, true);
      SetActive(card->obj_BtnDailyAds, false);
      SetActive(card->obj_BtnDailyPlay, false);
      SetActive(card->obj_BtnDailyDone, false);
      cardDayTomorrow = *card;
      continue;
    }
    SetActive(card->obj_DailyCooldown, false);
    // Today is free to play. Any earlier day, and every day of an older month, needs one advert,
    // after which its saved flag keeps it open.
    if (newest && i + 1 == today) {
      SetActive(card->obj_BtnDailyAds, false);
      SetActive(card->obj_BtnDailyPlay, true);
    } else {
      const bool ads = !(saved && saved->isUnlockByAds);
      SetActive(card->obj_BtnDailyAds, ads);
      SetActive(card->obj_BtnDailyPlay, !ads);
    }
    const bool won = saved && saved->isWin;
    SetActive(card->obj_BtnDailyDone, won);
    if (won) ++wins;
  }
  if (UIHomeManager::Exists() && page->scrollRect_AllCardDay && page->scrollRect_AllCardDay->content)
    UIHomeManager::instance->FillThumbnails(page->scrollRect_AllCardDay->content->node());
  if (page->scrollRect_AllCardDay) page->scrollRect_AllCardDay->SetVerticalNormalizedPosition(1);

  DrawTrack(*page, idCard, wins, days);

  // Only the page of the trusted date's month restarts the countdown. Opening an older month
  // leaves a running one alone, since the routine holds its own reference to the card.
  if (page->month == DateOf(dateTimeCur).month && page->year == DateOf(dateTimeCur).year) {
    StopCountDown();
    if (cardDayTomorrow) cor_CooldownTime = StartRoutine(CountDown(cardDayTomorrow));
  }
}

// Position 0 is the start and has no chest, so the chest at position j uses button and opened
// picture j - 1, while the thresholds and claim flags are indexed by j itself.
void Tab_DailyChangllenge::DrawTrack(PageMonth& page, int32_t monthIndex, int32_t wins, int32_t daysInMonth) {
  std::vector<DailyMode_Month>* months = Months();
  const DailyMode_Month* month = months ? At(*months, monthIndex) : nullptr;
  const int32_t positions = static_cast<int32_t>(listAmountWinToClaimReward.size());
  for (int32_t j = 0; j < positions && j < 5; ++j) {
    const int32_t need = listAmountWinToClaimReward[static_cast<std::size_t>(j)];
    std::string label = "Win " + std::to_string(need);
    if (j == 0) label = "Start";
    if (j + 1 == positions) label = "Win" + std::to_string(daysInMonth);
    if (const auto* text = At(page.list_TxtRewardByAmountWin, j)) SetText(*text, label);
    if (j == 0) continue;
    // The flag is read without a range check, so a saved month needs a claim entry for every
    // position drawn here.
    const bool claimed = month && month->listClaim[static_cast<std::size_t>(j)];
    engine::Button* button = At(page.list_BtnClaimReward, j - 1) ? page.list_BtnClaimReward[static_cast<std::size_t>(j - 1)].get()
                                                                : nullptr;
    if (!button) continue;
    button->node().SetActive(true);
    if (const engine::Picture* opened = At(page.listSpriteOpened, j - 1); claimed && opened)
      if (auto* image = button->node().GetComponent<engine::Image>()) image->picture = *opened;
    // A chest opens once the wins reach its threshold and closes for good when claimed; the glow
    // follows this flag.
    button->interactable = wins >= need && !claimed;
    if (auto* chest = button->node().GetComponent<ButtonChestDaily>()) {
      if (button->interactable) {
        chest->ActiveGlow();
      } else {
        chest->DeActiveGlow();
      }
    }
  }
  if (page.img_ProcessAmountWin)
    page.img_ProcessAmountWin->sizeDelta.x = TrackBarWidth(listAmountWinToClaimReward, wins);
  SetText(page.txtDailyProgress, std::to_string(wins));
}

// An id of 0 means no countdown is running, so calling this twice does no harm.
void Tab_DailyChangllenge::StopCountDown() {
  if (cor_CooldownTime) StopRoutine(cor_CooldownTime);
  cor_CooldownTime = 0;
}

// Counts down once a second to the start of the card's day, and ends early if the card goes away.
engine::Routine Tab_DailyChangllenge::CountDown(engine::Weak<ButtonLevelMap> card) {
  while (card) {
    engine::LocalDateTime midnight = DateOf(dateTimeCur);
    // Only the day number changes, which is enough because tomorrow's card exists only within the
    // current month: on the 14th, card day 15 gives the 15th at 00:00:00.
    midnight.day = card->day;
    midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
    GameManager* gm = Game();
    const std::int64_t remaining = TicksOf(midnight) - (gm ? gm->GetTimeLocal() : dateTimeCur);
    // Zero still counts as waiting, so 00:00:00 is shown before the loop ends on a later pass.
    if (remaining < 0) break;
    const std::int64_t s = remaining / GameManager::kTicksPerSecond;
    char text[32];
    // For example, 3725 seconds are shown as 01:02:05; the fraction of a second is already cut
    // off.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    SetText(card->txtTimeDailyCooldown, text);
    co_await engine::Seconds(1);
  }
  // The id is cleared before the refresh, because that path calls StopCountDown, which must not
  // act on the routine that is just finishing.
  cor_CooldownTime = 0;
  // Midnight: the calendar is drawn again on the new day while it is on screen.
  if (UIHomeManager::Exists() && UIHomeManager::instance->currentIndex == kPanelIndex) Btn_RetryGetTimeInternet(false);
}

// Obeys what Btn_ClickToMonth left visible: a cooldown card does nothing, an advert card plays
// after its advert, and a playable or finished day starts at once, so a won day can be replayed.
void Tab_DailyChangllenge::Btn_ClickToDay(ButtonLevelMap& card) {
  if (Shows(card.obj_DailyCooldown)) return;
  PlayClick();
  if (Shows(card.obj_BtnDailyAds)) {
    const engine::Weak<Tab_DailyChangllenge> self(this);
    const engine::Weak<ButtonLevelMap> target(card);
    ads::ShowRewardedAd(
        kPlacementUnlock,
        [self, target] {
          // The callback runs later, when the tab or the card may be gone; then nothing is
          // unlocked or started.
          if (!self || !target) return;
          self->PlayDay(*target);
          GameManager* gm = Game();
          std::vector<DailyMode_Month>* months = Months();
          engine::Log::Warning("_data" + std::to_string(target->month) + "_day" + std::to_string(target->day - 1));
          // Reads the index that PlayDay has just set, so PlayDay has to run before this lookup.
          DailyMode_Month* month = months && gm ? At(*months, gm->lvDaily_IDGameSave) : nullptr;
          if (DailyMode_Day* day = month ? At(month->listData_Day, target->day - 1) : nullptr) {
            day->isUnlockByAds = true;
            // The advert has been watched: the day stays open even if the game is killed now.
            DataManager2::instance->SaveData();
          }
          target->OnClickDaily();
        },
        [] {});
    return;
  }
  if (!Shows(card.obj_BtnDailyPlay) && !Shows(card.obj_BtnDailyDone)) return;
  PlayDay(card);
  card.OnClickDaily();
}

// Records which day is being played, with two separate month indexes: the position in the save,
// which equals the page, and the position in the catalogue. March on the first page gives 0 and 2.
void Tab_DailyChangllenge::PlayDay(ButtonLevelMap& card) {
  GameManager* gm = Game();
  if (!gm) return;
  gm->lvDaily_Year = card.year;
  gm->lvDaily_Month = card.month;
  gm->lvDaily_Day = card.day;
  gm->lvDaily_IDGameSave = idPageSelect;
  gm->lvDaily_IDScripableObj = card.month - 1;
}

void Tab_DailyChangllenge::Btn_ClaimReward(int32_t id) {
  PlayClick();
  PlayClick();
  std::vector<DailyMode_Month>* months = Months();
  DailyMode_Month* month = months ? At(*months, idPageSelect) : nullptr;
  PageMonth* page = At(listPageMonth, idPageSelect);
  const GameManager* gm = Game();
  // Positions 1-4 carry chests; the start at 0 does not, and no selected page leaves both pointers
  // null.
  if (!month || !page || id < 1 || id > 4 || !panelChest) return;
  engine::Button* button = At(page->list_BtnClaimReward, id - 1) ? page->list_BtnClaimReward[static_cast<std::size_t>(id - 1)].get()
                                                                : nullptr;
  ChestInfo info;
  info.chestType = ChestType::WOOD;
  info.chestRank = 1;
  if (button)
    if (const auto* image = button->node().GetComponent<engine::Image>()) info.chestSprite = image->picture.name();
  const MonthData* catalogue = gm ? At(gm->dailyData.monthDatas, month->month - 1) : nullptr;
  // The track rewards are indexed by position like the thresholds, not by button. Without a
  // catalogue entry the chest keeps the default rewards of ChestInfo.
  if (const MonthTrackReward* track = catalogue ? At(catalogue->trackRewards, id) : nullptr) info.chesRewards = track->rewards;

  panelChest->node().SetActive(true);
  const engine::Weak<Tab_DailyChangllenge> self(this);
  // Copied now, because another page may be selected by the time the chest's callbacks run.
  const int32_t monthIndex = idPageSelect;
  const engine::Weak<engine::Button> chest = button ? engine::Weak<engine::Button>(*button) : engine::Weak<engine::Button>();
  // Looks the month up anew on each call instead of keeping a pointer, which a reload of the
  // save's list could leave dangling.
  auto entry = [monthIndex]() -> DailyMode_Month* {
    std::vector<DailyMode_Month>* list = Months();
    return list ? At(*list, monthIndex) : nullptr;
  };
  panelChest->SetupDaily(
      info,
      [self, chest, entry, id, monthIndex] {
        // The claim is marked and saved before any button is touched, so it holds even if the home
        // screen is gone; the next DrawTrack then reads it from the save.
        if (DailyMode_Month* m = entry()) m->listClaim[static_cast<std::size_t>(id)] = true;
        if (DataManager2::Exists()) DataManager2::instance->SaveData();
        if (!chest) return;
        chest->interactable = false;
        PageMonth* p = self ? At(self->listPageMonth, monthIndex) : nullptr;
        if (const engine::Picture* opened = p ? At(p->listSpriteOpened, id - 1) : nullptr)
          if (auto* image = chest->node().GetComponent<engine::Image>()) image->picture = *opened;
        if (auto* glow = chest->node().GetComponent<ButtonChestDaily>()) glow->DeActiveGlow();
      },
      month->listUnlock[static_cast<std::size_t>(id)],
      [chest, entry, id] {
        if (chest)
          if (auto* glow = chest->node().GetComponent<ButtonChestDaily>()) glow->DeActiveGlow();
        // Clears the flag that was passed to the chest panel for this position, so the next
        // opening passes false.
        if (DailyMode_Month* m = entry()) m->listUnlock[static_cast<std::size_t>(id)] = false;
      });
}
