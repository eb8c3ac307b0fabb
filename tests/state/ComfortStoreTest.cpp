/*
 * Checks how the comfort settings travel between memory, the key-value store and the running
 * engine. The first tests save and load settings directly on a store, held in memory or in a file,
 * and look at defaults, ranges and values of the wrong type. The stepper test covers how a choice
 * moves along its list of steps. The last test goes through the GameManager, which has to store a
 * change, apply it to the tween and text settings shared by the whole process, and announce it.
 */
#include "state/ComfortStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestEngine.h"
#include "platform/Announce.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Tween.h"
#include "platform/ui/Text.h"
#include "state/GameManager.h"

using testing_support::EngineWithScene;
namespace fs = std::filesystem;

namespace {

// Every field differs from its default, so a field forgotten in saving or loading shows up as an
// inequality after a round trip.
ComfortSettings EveryChoiceChanged() {
  ComfortSettings s;
  s.findOnRelease = true;
  s.panSensitivity = 150;
  s.pinchSensitivity = 50;
  s.zoomOutCap = 70;
  s.leftHanded = true;
  s.shapeMarks = true;
  s.reducedMotion = true;
  s.largerText = true;
  return s;
}

}  // namespace

TEST(ComfortStore, AnEmptyStoreGivesTheGameAsItAlwaysPlayed) {
  const auto store = engine::KeyValueStore::InMemory();
  const ComfortSettings s = LoadComfort(*store);
  EXPECT_EQ(s, ComfortSettings{});
  // The values are also spelled out one by one, because the comparison above would still pass if a
  // default in ComfortSettings itself were changed.
  EXPECT_FALSE(s.findOnRelease);
  EXPECT_EQ(s.panSensitivity, 100);
  EXPECT_EQ(s.pinchSensitivity, 100);
  EXPECT_EQ(s.zoomOutCap, 100);
  EXPECT_FALSE(s.leftHanded || s.shapeMarks || s.reducedMotion || s.largerText);
  EXPECT_TRUE(store->All().empty()) << "reading writes nothing";
}

TEST(ComfortStore, EveryChoiceSurvivesAReopenedFile) {
  // The process id keeps test runs going on side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("comfort-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "store.db").string();
  {
    // This store lives only in the inner block, so it is closed before the file is opened again
    // and the settings must come from the disk.
    const auto store = engine::KeyValueStore::Open(path);
    SaveComfort(*store, EveryChoiceChanged());
  }
  const auto reopened = engine::KeyValueStore::Open(path);
  EXPECT_EQ(LoadComfort(*reopened), EveryChoiceChanged());
  // Read by its key, past LoadComfort, to pin that the value is stored as a plain number under
  // that name.
  EXPECT_EQ(reopened->GetInt(comfort_keys::kZoomOutCap), 70);
  fs::remove_all(dir);
}

// A value from an old build or a tampered save is held to the range; a switch is on for
// any positive number, as the other switches are.
TEST(ComfortStore, StoredValuesOutOfRangeAreHeldToIt) {
  struct Case {
    const std::string* key;
    int32_t stored;
    int32_t pan, cap;
    bool findOnRelease;
  };
  // Both numbers are checked in every row, so a value held to its range must not disturb the
  // other, which stays at 100. Panning runs from 50 to 200: 5 becomes 50 and 9999 becomes 200. The
  // zoom-out cap runs from 55 to 100, so a stored 0 gives 55 and 400 gives 100.
  const std::vector<Case> cases = {
      {&comfort_keys::kPanSensitivity, 5, 50, 100, false},
      {&comfort_keys::kPanSensitivity, 9999, 200, 100, false},
      {&comfort_keys::kZoomOutCap, 0, 100, 55, false},
      {&comfort_keys::kZoomOutCap, 400, 100, 100, false},
      {&comfort_keys::kFindOnRelease, 7, 100, 100, true},
      {&comfort_keys::kFindOnRelease, -1, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.key + " = " + std::to_string(c.stored));
    const auto store = engine::KeyValueStore::InMemory();
    store->SetInt(*c.key, c.stored);
    const ComfortSettings s = LoadComfort(*store);
    EXPECT_EQ(s.panSensitivity, c.pan);
    EXPECT_EQ(s.zoomOutCap, c.cap);
    EXPECT_EQ(s.findOnRelease, c.findOnRelease);
  }
  const auto store = engine::KeyValueStore::InMemory();
  store->SetString(comfort_keys::kPinchSensitivity, "fast");
  EXPECT_EQ(LoadComfort(*store).pinchSensitivity, 100) << "a text where a number belongs reads as absent";
}

TEST(ComfortStore, SteppersWalkTheirChoicesAndStopAtTheEnds) {
  struct Case {
    int32_t value;
    int direction;
    int32_t next;
  };
  // A value between two steps goes to the nearest step in the chosen direction: 120 goes up to 150
  // or down to 100. One beyond the ends enters at the near end, so 10 goes up to 50 and 900 goes
  // down to 200.
  for (const Case c : {Case{100, 1, 150}, Case{100, -1, 75}, Case{200, 1, 200}, Case{50, -1, 50},
                       Case{120, 1, 150}, Case{120, -1, 100}, Case{10, 1, 50}, Case{900, -1, 200}}) {
    SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.direction));
    EXPECT_EQ(StepChoice(c.value, c.direction, kSensitivitySteps), c.next);
  }
}

// The owner stores a change, hands the engine its part and tells every listener.
TEST(ComfortStore, TheGameManagerStoresAppliesAndAnnouncesAChange) {
  EngineWithScene env;
  GameManager& gm = env.scene().CreateRoot("GameManager").AddComponent<GameManager>();
  env.engine.Frame();
  std::vector<ComfortSettings> heard;
  engine::Listening listening;
  listening.To<ComfortChanged>([&](const ComfortChanged& e) { heard.push_back(e.settings); });

  gm.SetComfort(EveryChoiceChanged());
  EXPECT_EQ(gm.Comfort(), EveryChoiceChanged());
  // Exactly one announcement per change; the assertion also protects the access to heard[0] below.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], EveryChoiceChanged());
  EXPECT_EQ(engine::Tweens().fadeShare, kReducedFadeShare);
  EXPECT_FALSE(engine::Tweens().shakes);
  EXPECT_EQ(engine::Text::sizeFactor, kLargerTextFactor);

  // Going back to the defaults has to undo the engine settings too. It also leaves the static text
  // size factor at 1 for tests that run later in the same process.
  gm.SetComfort(ComfortSettings{});
  EXPECT_EQ(engine::Tweens().fadeShare, 1.f);
  EXPECT_TRUE(engine::Tweens().shakes);
  EXPECT_EQ(engine::Text::sizeFactor, 1.f);
}
