/*
 * Drives the settings panel through SettingsScene. The panel is built hidden, so each test calls
 * Show first, which also loads the stored values into the switches and the debug date fields. A
 * switch press goes to the key-value store, the picture and marks, and for music and sound to the
 * audio channel, and the tests compare these. In a test build the date fields are stepped and then
 * committed to the game manager's clock by a button. Links are recorded in the scene's opened
 * list.
 */
#include "screens/PanelSetting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SettingsFixture.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "state/MyConst.h"

using engine::AudioChannel;
using engine::Sound;
using testing_support::SettingsOptions;
using testing_support::SettingsScene;

namespace {

struct SwitchNames {
  const char* button;
  const char* picture;
  const char* onMark;
  const char* offMark;
  // Held by reference, so building this table does not read the string while statics are still
  // being initialised.
  const std::string& key;
};

const SwitchNames kSwitches[] = {
    {"buttonMusic", "imgMusic", "imgMuicON", "imgMusicOFF", MyConst::KEY_MUSIC},
    {"buttonSound", "imgSound", "imgSoundON", "imgSoundOFF", MyConst::KEY_SOUND},
    {"buttonVib", "imgVibration", "imgVibOn", "imgVibOff", MyConst::KEY_VIB},
};

// Whether the switch looks on (true) or off (false); fails the test when its parts disagree.
bool LooksOn(SettingsScene& s, const SwitchNames& n) {
  const auto* picture = s.Find(n.picture)->GetComponent<engine::Image>();
  // Anything but the on picture is taken as off here; the next check then fails if it is not the
  // off picture either. The marks have to agree with that same answer.
  const bool on = picture->picture == s.panel->sprOn;
  EXPECT_EQ(picture->picture, on ? s.panel->sprOn : s.panel->sprOff) << n.picture;
  EXPECT_EQ(s.Shown(n.onMark), on) << n.onMark;
  EXPECT_EQ(s.Shown(n.offMark), !on) << n.offMark;
  return on;
}

TEST(PanelSetting, IsBuiltHiddenAndShowsEverySwitchOnForANewPlayer) {
  SettingsScene s;
  EXPECT_FALSE(s.Shown("PanelSetting"));
  s.panel->Show();
  ASSERT_TRUE(s.Shown("PanelSetting"));
  for (const SwitchNames& n : kSwitches) EXPECT_TRUE(LooksOn(s, n)) << n.button;
  EXPECT_TRUE(s.panel->isMusicOn && s.panel->isSoundOn && s.panel->isVibOn);
  EXPECT_NE(s.panel->sprOn, s.panel->sprOff);
}

// Starting from the default of on, the first press must store 0 and the second 1. The scene is
// rebuilt per switch so that the other two are known to be on.
TEST(PanelSetting, EachSwitchStoresTheOppositeAndShowsItAtOnce) {
  for (const SwitchNames& n : kSwitches) {
    SettingsScene s;
    s.panel->Show();
    ASSERT_TRUE(s.Press(n.button)) << n.button;
    // The -1 fallback makes a press that stored nothing fail, as it differs from both 0 and 1.
    EXPECT_EQ(engine::Prefs().GetInt(n.key, -1), 0) << n.key;
    EXPECT_FALSE(LooksOn(s, n));
    // The other two are untouched.
    for (const SwitchNames& other : kSwitches)
      if (&other != &n) {
        EXPECT_TRUE(LooksOn(s, other)) << other.button << " after " << n.button;
      }
    ASSERT_TRUE(s.Press(n.button));
    EXPECT_EQ(engine::Prefs().GetInt(n.key, -1), 1) << n.key;
    EXPECT_TRUE(LooksOn(s, n));
  }
}

TEST(PanelSetting, MusicAndSoundSwitchesMuteTheirChannelsAtOnce) {
  SettingsScene s;
  s.panel->Show();
  ASSERT_TRUE(s.Press("buttonMusic"));
  EXPECT_TRUE(Sound().muted(AudioChannel::Music));
  EXPECT_FALSE(Sound().muted(AudioChannel::Effects));
  ASSERT_TRUE(s.Press("buttonSound"));
  EXPECT_TRUE(Sound().muted(AudioChannel::Effects));
  // Music and effects are both muted at this point, so a vibration switch that touched the music
  // channel would show.
  ASSERT_TRUE(s.Press("buttonVib"));
  EXPECT_TRUE(Sound().muted(AudioChannel::Music)) << "vibration leaves the channels alone";
  ASSERT_TRUE(s.Press("buttonMusic"));
  EXPECT_FALSE(Sound().muted(AudioChannel::Music));
}

TEST(PanelSetting, SoundBackOnPlaysTheNextClick) {
  SettingsScene s;
  s.panel->Show();
  ASSERT_TRUE(s.Press("buttonSound"));
  ASSERT_TRUE(Sound().muted(AudioChannel::Effects)) << "the switch's own click is not heard";
  // Counted after the switch-off press, so the difference below belongs to the switch-on press
  // alone. That click is played only if the channel is unmuted before the sound is asked for.
  const int clicks = Sound().playCount("sounds/click");
  ASSERT_TRUE(s.Press("buttonSound"));
  EXPECT_FALSE(Sound().muted(AudioChannel::Effects));
  EXPECT_EQ(Sound().playCount("sounds/click"), clicks + 1);
  EXPECT_EQ(Sound().clip(AudioChannel::Effects), "sounds/click");
}

TEST(PanelSetting, ShowingAppliesTheStoredValuesAboveZeroAsOn) {
  struct Case {
    int stored;  // -1: absent
    bool on;
  };
  // On means above zero: 1 and 7 are on, 0 and -3 are off. An absent key counts as on, which is
  // the state of a new player.
  for (const Case c : {Case{-1, true}, Case{0, false}, Case{1, true}, Case{7, true}, Case{-3, false}}) {
    SettingsScene s;
    // For the absent case nothing is written, as storing -1 would read as off.
    if (c.stored != -1) engine::Prefs().SetInt(MyConst::KEY_MUSIC, c.stored);
    s.panel->Show();
    EXPECT_EQ(LooksOn(s, kSwitches[0]), c.on) << c.stored;
    EXPECT_EQ(Sound().muted(AudioChannel::Music), !c.on) << c.stored;
  }
}

TEST(PanelSetting, SwitchesPersistAcrossARestart) {
  // Declared outside the inner block so that the file outlasts both scenes.
  testing_support::SettingsStoreFile file("persist");
  {
    // The block ends the first scene before the second opens the same file, which stands in for
    // the restart.
    SettingsScene s(SettingsScene::StoredIn(file.path()));
    s.panel->Show();
    ASSERT_TRUE(s.Press("buttonSound"));
    ASSERT_TRUE(s.Press("buttonVib"));
  }
  SettingsScene s(SettingsScene::StoredIn(file.path()));
  s.panel->Show();
  EXPECT_TRUE(LooksOn(s, kSwitches[0]));
  EXPECT_FALSE(LooksOn(s, kSwitches[1]));
  EXPECT_FALSE(LooksOn(s, kSwitches[2]));
  EXPECT_TRUE(Sound().muted(AudioChannel::Effects));
  EXPECT_FALSE(s.gm().IsVibOn()) << "level play reads it from the game manager";
}

TEST(PanelSetting, TheConsentButtonStaysHiddenOutsideGdprRegions) {
  SettingsScene s;
  s.panel->Show();
  // The button must exist, so that the checks below prove it is hidden and not just missing or
  // misnamed.
  ASSERT_NE(s.Find("btReConsen"), nullptr);
  EXPECT_FALSE(s.Shown("btReConsen"));
  EXPECT_FALSE(s.Press("btReConsen"));
}

TEST(PanelSetting, LinksOpenTheMakersPagesAndTheStorePage) {
  SettingsScene s;
  s.panel->Show();
  ASSERT_TRUE(s.Press("OnButtonPrivacy"));
  ASSERT_TRUE(s.Press("OnButtonTerm"));
  ASSERT_TRUE(s.Press("OnButtonRate"));
  // The comparison covers order and count as well, so a link that opened twice would fail.
  const std::vector<std::string> expected = {
      "https://spyglass-games.example/policy",
      "https://spyglass-games.example/ct-terms-of-service/",
      // On a desktop the store link opens the store's web page of the same id.
      "https://play.google.com/store/apps/details?id=com.spyglassgames.seekandfind",
  };
  EXPECT_EQ(s.opened, expected);
}

TEST(PanelSetting, WithoutTheBuildsConfigurationTheLinksStayClosed) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("spyglass_settings_noapp_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The space in makerHost is the fault. packageId is well formed, yet the store link must stay
  // closed too, because one bad field rejects the whole configuration.
  std::ofstream(dir / "app.json") << R"({"makerHost": "https://x.example/evil path", "packageId": "com.ok.game"})";
  {
    // The scene lives in its own block so that it is gone before its content directory is removed.
    SettingsScene s(SettingsScene::ContentIn(dir));
    s.panel->Show();
    bool logged = false;
    // Taking the captured log also empties it, so the lines are gone through once and the result
    // kept in a flag.
    for (const auto& line : engine::Log::TakeCaptured())
      logged = logged || line.text.find("app.json: $.makerHost") != std::string::npos;
    EXPECT_TRUE(logged) << "the fault is named once";
    // The buttons still accept the press; what is held back is the opening of a page.
    for (const char* link : {"OnButtonPrivacy", "OnButtonTerm", "OnButtonRate"}) EXPECT_TRUE(s.Press(link));
    EXPECT_TRUE(s.opened.empty()) << "a configuration with a fault is not used at all";
  }
  std::filesystem::remove_all(dir);
}

TEST(PanelSetting, TheDebugDateShowsOnlyInATestBuild) {
  for (const bool isTest : {false, true}) {
    SettingsOptions o;
    o.isTest = isTest;
    SettingsScene s(o);
    s.panel->Show();
    EXPECT_EQ(s.Shown("objCheat"), isTest);
    // Outside a test build the button cannot be pressed at all, so the debug clock has no way in
    // from this panel.
    EXPECT_EQ(s.Press("Btn_CheatTime"), isTest);
  }
}

engine::LocalDateTime Date(int y, int mo, int d, int h, int mi) {
  engine::LocalDateTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi;
  return t;
}

// Joins the five fields with a space after each one, which is why the expected strings end in a
// space.
std::string Fields(SettingsScene& s) {
  std::string all;
  for (const char* name : {"inputYear", "inputMonth", "inputDay", "inputHour", "inputMinute"})
    all += s.Find(name)->GetComponent<engine::Text>()->text + " ";
  return all;
}

TEST(PanelSetting, TheDebugDateFieldsShowTheDebugClockOrElseTheDevicesDate) {
  {
    SettingsScene s(SettingsScene::TestBuild());
    // A debug clock that has been set takes precedence over the device's date.
    s.gm().datetimeCheat = PanelSetting::ToTicks(Date(2027, 3, 4, 5, 6));
    s.panel->Show();
    EXPECT_EQ(Fields(s), "2027 03 04 05 06 ");
  }
  SettingsScene s(SettingsScene::TestBuild());
  // The 45 seconds have no field and so do not appear in the result.
  s.engine.clock().SetDeviceTime("2026-12-22T10:30:45");
  s.panel->Show();  // the debug clock is still at 1970: off
  EXPECT_EQ(Fields(s), "2026 12 22 10 30 ");
}

// A step changes its own field without carrying: minute 59 goes to 00 and the hour stays 10. The
// day is cut back when the new month or year is shorter.
TEST(PanelSetting, SteppersWrapWithinEachFieldAndKeepTheDayInItsMonth) {
  using F = PanelSetting::Field;
  struct Case {
    engine::LocalDateTime from;
    F field;
    int step;
    const char* shown;
  };
  // 31 January plus a month gives 28 February in 2026 and 29 in 2028, and 29 February 2028 plus a
  // year gives the 28th. Stepping the day past the month's end returns to 1 in the same month. The
  // year does not wrap but stops at 2000 and 2099.
  const Case cases[] = {
      {Date(2026, 12, 22, 10, 59), F::Minute, 1, "2026 12 22 10 00 "},
      {Date(2026, 12, 22, 0, 0), F::Hour, -1, "2026 12 22 23 00 "},
      {Date(2026, 12, 22, 10, 0), F::Month, 1, "2026 01 22 10 00 "},
      {Date(2026, 1, 31, 10, 0), F::Month, 1, "2026 02 28 10 00 "},
      {Date(2028, 1, 31, 10, 0), F::Month, 1, "2028 02 29 10 00 "},
      {Date(2028, 2, 29, 10, 0), F::Year, 1, "2029 02 28 10 00 "},
      {Date(2026, 2, 28, 10, 0), F::Day, 1, "2026 02 01 10 00 "},
      {Date(2026, 3, 1, 10, 0), F::Day, -1, "2026 03 31 10 00 "},
      {Date(2000, 6, 1, 10, 0), F::Year, -1, "2000 06 01 10 00 "},
      {Date(2099, 6, 1, 10, 0), F::Year, 1, "2099 06 01 10 00 "},
  };
  SettingsScene s(SettingsScene::TestBuild());
  for (const Case& c : cases) {
    // One scene serves all the cases, because Show reloads the fields from the debug clock and so
    // drops what the last case left in them.
    s.gm().datetimeCheat = PanelSetting::ToTicks(c.from);
    s.panel->Show();
    s.panel->StepCheatField(c.field, c.step);
    EXPECT_EQ(Fields(s), c.shown);
  }
}

TEST(PanelSetting, SettingTheClockMakesTheEnteredDateTheTrustedTimeAnchoredNow) {
  SettingsScene s(SettingsScene::TestBuild());
  s.gm().datetimeCheat = PanelSetting::ToTicks(Date(2027, 3, 4, 5, 6));
  s.panel->Show();
  // The day goes from 4 to 5 and the minute from 06 to 05, giving 2027-03-05 05:05.
  ASSERT_TRUE(s.Press("btUpDay"));
  ASSERT_TRUE(s.Press("btDownMin"));
  // Lets real time move off zero before the commit, so that the anchor checked below can be told
  // from one that was never set. The entered date does not move on meanwhile.
  s.engine.RunFor(2);
  ASSERT_TRUE(s.Press("Btn_CheatTime"));
  const std::int64_t expected = PanelSetting::ToTicks(Date(2027, 3, 5, 5, 5));
  // Both clocks take the entered date, and the anchor is the real time of the press, so time can
  // be counted on from there.
  EXPECT_EQ(s.gm().datetimeCheat, expected);
  EXPECT_EQ(s.gm().datetimeInternet, expected);
  EXPECT_DOUBLE_EQ(s.gm().realtimeGetInternet, s.engine.clock().realtimeSinceStartup());
  EXPECT_GT(s.gm().realtimeGetInternet, 0) << "anchored";
  // 2027-03-05 05:05 is 63,939,819,900 seconds after 0001-01-01.
  EXPECT_EQ(expected, 63'939'819'900LL * GameManager::kTicksPerSecond);
}

TEST(PanelSetting, HideClosesThePanel) {
  SettingsScene s;
  s.panel->Show();
  ASSERT_TRUE(s.Press("btCloseSetting"));
  EXPECT_FALSE(s.Shown("PanelSetting"));
}

}  // namespace
