// The seven-day login reward on the real home screen, on the fake network's trusted time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "daily/DailyInternetCheck.h"
#include "daily/DailyRewardManager.h"
#include "platform/Engine.h"
#include "platform/FakeNetwork.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Text.h"
#include "play/GameContent.h"
#include "scenes/BootScreen.h"
#include "scenes/HomeScene.h"
#include "screens/PressButton.h"
#include "state/GameManager.h"
#include "state/MyConst.h"
#include "state/SoundManager.h"

namespace {

// The boot scene's game manager, then the home scene, with the device and the network agreeing
// on `now` unless a test says otherwise.
struct HomeRig {
  engine::Engine engine;

  // A test that passes storePath can build a second rig on the same file and find what the first
  // one stored, as after a new launch.
  explicit HomeRig(const std::string& now, const std::function<void()>& stored = {}, std::string storePath = {})
      : engine(engine::EngineOptions{engine::Clock::Kind::Virtual, std::move(storePath)}) {
    engine::Screen::SetSize(1080, 1920);
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
    engine::AttachTouch(engine);
    engine::Pictures().SetContentRoot(SPYGLASS_SOURCE_DIR "/content");
    engine.clock().SetTimeZone("+07:00");
    engine.clock().SetDeviceTime(now);
    engine::FakeNet()->SetTime(engine.clock().UtcMicroseconds());
    engine.scenes().Register(MyConst::SCENE_LOAD, "Boot", [](engine::Scene& s) {
      auto& gm = s.CreateRoot("GameManager").AddComponent<GameManager>();
      AuthorGameManager(gm, GameContent::Current().pack());
      AddSoundManager(s.CreateRoot("SoundManager"));
    });
    engine.scenes().Register(MyConst::SCENE_HOME, "Home", BuildHomeScene);
    engine.scenes().Register(MyConst::SCENE_GAME, "Game", [](engine::Scene& s) { s.CreateRoot("Game"); });
    engine.scenes().LoadScene(MyConst::SCENE_LOAD);
    engine.Frame();
    // Runs between the boot and the home scene, so the reward panel's first look at the store and
    // the network already sees the changes.
    if (stored) stored();
    GoHome();
  }
  ~HomeRig() {
    engine::Input().Reset();
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }
  // Also called by a test for a second visit within one run: the home scene is loaded anew while
  // the store and clock carry on.
  void GoHome() {
    engine.scenes().LoadScene(MyConst::SCENE_HOME);
    engine.RunFor(2.5);  // the gate has the time and has opened the panel, popped in, if it would
  }
  // Searches the scene active at the call, so nodes must be looked up again after GoHome. Names
  // such as "notiClaim" occur under several day buttons; for those, find the button first and
  // search inside it.
  engine::Node* Find(const std::string& name) { return engine.scenes().activeScene()->FindDeep(name); }
  bool Shown(const std::string& name) {
    engine::Node* n = Find(name);
    return n && n->activeInHierarchy();
  }
  bool Press(const std::string& name) { return testing_support::PressButton(engine, Find(name)); }
  // A claimed day drops every listener of its button as it is pressed, the press's own too.
  void Claim(int day) { Press("ButtonDailyReward" + std::to_string(day)); }
  // The node and its Text must exist; neither pointer is checked.
  std::string Text(const std::string& name) { return Find(name)->GetComponent<engine::Text>()->text; }
  // -1 marks a key that was never written, which keeps it apart from a stored 0 such as the
  // can-claim flag after a claim.
  int Stored(const std::string& key) { return engine::Prefs().GetInt(key, -1); }
};

// Takes null, so the result of a Find inside a button can be passed straight in and a missing node
// reads as not shown.
bool Shown(engine::Node* n) { return n && n->activeInHierarchy(); }

TEST(LoginReward, AFirstVisitOpensThePanelOnDayOneAndAClaimPaysAndWaitsForMidnight) {
  HomeRig rig("2026-12-22T23:59:00");
  EXPECT_TRUE(rig.Shown("dailyHolder")) << "opened by itself";
  EXPECT_TRUE(rig.Shown("dailyNoti"));
  EXPECT_TRUE(rig.Shown("canClaimText"));
  engine::Node* day1 = rig.Find("ButtonDailyReward0");
  EXPECT_TRUE(Shown(day1->Find("notiClaim")));
  EXPECT_FALSE(Shown(rig.Find("ButtonDailyReward1")->Find("notiClaim")));

  rig.Claim(0);
  EXPECT_EQ(rig.Stored(MyConst::KEY_BOOTSTER_HINT), 1) << "day 1 pays one hint";
  // The stored number is the index of the next button to claim: 1 after the first day, and 6 when
  // the seventh is due.
  EXPECT_EQ(rig.Stored(MyConst::KEY_DAILY_REWARD), 1);
  EXPECT_EQ(rig.Stored(MyConst::KEY_CAN_CLAIM_DAILY), 0);
  EXPECT_TRUE(Shown(day1->Find("claimed")));
  EXPECT_FALSE(rig.Shown("dailyNoti"));
  rig.engine.RunFor(1.1);
  // About 3.6 s have passed since 23:59:00, 2.5 in the rig and 1.1 after the claim, so roughly
  // 56.4 s remain.
  EXPECT_EQ(rig.Text("timeText"), "Get the next reward after: 00:00:57");

  // Brings the clock to about 63 s after 23:59:00, some 3 s into the new day, with the panel open
  // all the while.
  rig.engine.RunFor(59.5);
  EXPECT_TRUE(Shown(rig.Find("ButtonDailyReward1")->Find("notiClaim"))) << "at local midnight";
  EXPECT_TRUE(rig.Shown("dailyNoti"));
  rig.Claim(1);
  EXPECT_EQ(rig.Stored(MyConst::KEY_BOOTSTER_COMPASS), 1) << "day 2 pays one compass";
  EXPECT_EQ(rig.Stored(MyConst::KEY_DAILY_REWARD), 2);
}

TEST(LoginReward, TheDeviceClockMovedOnUnlocksNothing) {
  HomeRig rig("2026-12-22T10:00:00");
  rig.Claim(0);
  // Three days in seconds, on the device alone; the fake network's time is not moved along.
  rig.engine.clock().AdvanceDeviceClock(3 * 86'400);
  rig.engine.RunFor(200);  // past the local window: the time is fetched again, from the network
  EXPECT_FALSE(Shown(rig.Find("ButtonDailyReward1")->Find("notiClaim")));
  const std::string left = rig.Text("timeText");
  // Just over 200 s after 10:00:00 there are 13 hours and some 56 minutes to midnight. The 29
  // characters end with the hour, so minutes and seconds are free to vary.
  EXPECT_EQ(left.substr(0, 29), "Get the next reward after: 13") << left;
}

TEST(LoginReward, ThePanelOpensByItselfOnceADayAndTheSeventhDayPaysTheTrailOnce) {
  // The process id keeps test processes running side by side off each other's file.
  const std::string store =
      (std::filesystem::temp_directory_path() / ("spyglass_login_" + std::to_string(::getpid()) + ".db")).string();
  // A file left by an earlier process with the same id would start the test from its old state.
  std::filesystem::remove(store);
  {
    // Held in an inner block so that this rig has let go of the store before the second one opens
    // it.
    HomeRig rig(
        "2026-12-22T10:00:00",
        [] {
          // Six days taken, so button 6 is next, and the flag below makes it claimable at once.
          engine::Prefs().SetInt(MyConst::KEY_DAILY_REWARD, 6);
          engine::Prefs().SetInt(MyConst::KEY_CAN_CLAIM_DAILY, 1);
        },
        store);
    ASSERT_TRUE(rig.Shown("dailyHolder"));
    EXPECT_TRUE(rig.Shown("daySBonusTrail"));
    rig.Claim(6);
    EXPECT_EQ(engine::Prefs().GetString(MyConst::KEY_REWARD_TRAIL), "done");
    EXPECT_EQ(rig.Stored(MyConst::KEY_CAN_GET_TRAIL), 0);
    EXPECT_EQ(rig.Stored(MyConst::KEY_DAILY_REWARD), 0) << "a new week next";
    // The stored index is already back at 0, yet the panel goes on showing the finished week: the
    // seven ticks cannot come from that number alone.
    for (int day = 0; day < 7; ++day)
      EXPECT_TRUE(Shown(rig.Find("ButtonDailyReward" + std::to_string(day))->Find("claimed")));

    // The panel must be closed first and the home scene loaded again, or the check below would see
    // the panel from the first visit.
    ASSERT_TRUE(rig.Press("ExitDaily"));
    rig.GoHome();
    EXPECT_FALSE(rig.Shown("dailyHolder")) << "the second visit of the day";
  }
  // The next day's launch: a new week, whose last day shows the plain picture.
  HomeRig rig("2026-12-23T09:00:00", {}, store);
  ASSERT_TRUE(rig.Shown("dailyHolder"));
  EXPECT_TRUE(Shown(rig.Find("ButtonDailyReward0")->Find("notiClaim")));
  EXPECT_FALSE(rig.Shown("daySBonusTrail"));
  EXPECT_TRUE(rig.Shown("daySNorm"));
  EXPECT_EQ(rig.Stored(MyConst::KEY_SHOW_TRAIL_SPRITE), 0);
  // SQLite keeps -wal and -shm files beside the database in its write-ahead mode. The rig still
  // has the store open here; on POSIX the names go at once and the data when the last handle
  // closes.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(store + suffix);
}

TEST(LoginReward, WithoutTheTimeThePanelWaitsAndItsRetryBringsTheRewards) {
  HomeRig rig("2026-12-22T10:00:00", [] { engine::FakeNet()->online = false; });
  EXPECT_FALSE(rig.Shown("dailyHolder")) << "no time: no panel by itself";
  EXPECT_FALSE(rig.Shown("dailyNoti"));
  // The player can still open the panel by hand, which then shows the no-connection view in place
  // of the rewards.
  ASSERT_TRUE(rig.Press("OpenDailyPanel"));
  EXPECT_TRUE(rig.Shown("noInternetConnection"));
  EXPECT_FALSE(rig.Shown("dailyReward"));
  ASSERT_TRUE(rig.Press("RetryInternet"));
  // Checked with no time run after the press: the waiting view comes up at once, and the result
  // follows within the next 1.5 s.
  EXPECT_TRUE(rig.Shown("objWaitGettime"));
  rig.engine.RunFor(1.5);
  // The event panel has a view of the same name; this one is the login reward's.
  EXPECT_TRUE(Shown(rig.Find("dailyHolder")->FindDeep("objNoInternet"))) << "still offline";

  // The network's return alone is not what is tested; the second press of the same button starts
  // the new attempt.
  engine::FakeNet()->online = true;
  ASSERT_TRUE(rig.Press("RetryInternet"));
  rig.engine.RunFor(1.5);
  EXPECT_TRUE(rig.Shown("dailyReward"));
  EXPECT_FALSE(rig.Shown("noInternetConnection"));
  EXPECT_TRUE(Shown(rig.Find("ButtonDailyReward0")->Find("notiClaim")));
}

}  // namespace
