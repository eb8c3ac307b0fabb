/*
 * Exercises the comfort panel that opens from the settings panel, with its on/off switches and its
 * steppers. Each test builds a SettingsScene, shows the settings panel and presses through to the
 * comfort panel, then compares what the nodes show with what the key-value store holds. Node names
 * are put together from a short name, so the tables here and the names in the built screen have to
 * agree.
 */
#include "screens/PanelComfort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "platform/KeyValueStore.h"
#include "state/ComfortStore.h"

using testing_support::SettingsScene;

namespace {

struct ComfortSwitch {
  std::string name;  // btNAME, imgNAMEOn, imgNAMEOff
  // A pointer, so the table takes just the key's address during static initialisation; the text is
  // read once a test runs.
  const std::string* key;
};

const std::vector<ComfortSwitch> kComfortSwitches = {
    {"FindOnRelease", &comfort_keys::kFindOnRelease}, {"LeftHanded", &comfort_keys::kLeftHanded},
    {"ShapeMarks", &comfort_keys::kShapeMarks},       {"ReducedMotion", &comfort_keys::kReducedMotion},
    {"LargerText", &comfort_keys::kLargerText},
};

std::string ValueShown(SettingsScene& s, const std::string& stepper) {
  engine::Node* n = s.Find("txt" + stepper + "Value");
  const engine::Text* t = n ? n->GetComponent<engine::Text>() : nullptr;
  return t ? t->text : "<none>";
}

}  // namespace

TEST(PanelComfort, TheSettingsPanelOpensItAndANewPlayerSeesTheDefaults) {
  SettingsScene s;
  s.panel->Show();
  EXPECT_FALSE(s.Shown("PanelComfort"));
  ASSERT_TRUE(s.Press("OnButtonComfort"));
  ASSERT_TRUE(s.Shown("PanelComfort"));
  for (const ComfortSwitch& c : kComfortSwitches) {
    EXPECT_FALSE(s.Shown("img" + c.name + "On")) << c.name;
    EXPECT_TRUE(s.Shown("img" + c.name + "Off")) << c.name;
  }
  EXPECT_EQ(ValueShown(s, "PanSensitivity"), "100%");
  EXPECT_EQ(ValueShown(s, "PinchSensitivity"), "100%");
  EXPECT_EQ(ValueShown(s, "ZoomOutCap"), "Full");
  ASSERT_TRUE(s.Press("btCloseComfort"));
  EXPECT_FALSE(s.Shown("PanelComfort"));
  EXPECT_TRUE(s.Shown("PanelSetting")) << "back on the settings panel";
}

TEST(PanelComfort, EachSwitchStoresAndShowsItsOwnChoiceOnly) {
  for (const ComfortSwitch& c : kComfortSwitches) {
    SCOPED_TRACE(c.name);
    SettingsScene s;
    s.panel->Show();
    ASSERT_TRUE(s.Press("OnButtonComfort"));
    ASSERT_TRUE(s.Press("bt" + c.name));
    // The fallback of -1 tells a key that was never stored from a stored 0 or 1.
    EXPECT_EQ(engine::Prefs().GetInt(*c.key, -1), 1);
    EXPECT_TRUE(s.Shown("img" + c.name + "On"));
    // The loop variables are references into the same table, so comparing addresses is enough to
    // leave out the switch under test.
    for (const ComfortSwitch& other : kComfortSwitches)
      if (&other != &c) {
        EXPECT_FALSE(s.Shown("img" + other.name + "On")) << other.name;
      }
    ASSERT_TRUE(s.Press("bt" + c.name));
    EXPECT_EQ(engine::Prefs().GetInt(*c.key, -1), 0);
    EXPECT_TRUE(s.Shown("img" + c.name + "Off"));
  }
  // The factor is static and outlives the scenes, so it is put back to 1 in case the larger-text
  // switch changed it; later tests in this process would otherwise inherit it.
  engine::Text::sizeFactor = 1;
}

TEST(PanelComfort, SteppersWalkTheirChoicesStoreThemAndStopAtTheEnds) {
  struct Case {
    std::string stepper;
    const std::string* key;
    std::string button;
    int presses;
    std::string shown;
    int stored;
  };
  // Steppers start at 100. Panning goes up to 150 and then stops at 200 however many presses
  // follow; pinching goes down to 75 and stops at 50. The zoom-out cap starts at its top, shown as
  // "Full" and stored as 100, so one press up changes nothing and two down give 70.
  const std::vector<Case> cases = {
      {"PanSensitivity", &comfort_keys::kPanSensitivity, "Up", 1, "150%", 150},
      {"PanSensitivity", &comfort_keys::kPanSensitivity, "Up", 5, "200%", 200},
      {"PinchSensitivity", &comfort_keys::kPinchSensitivity, "Down", 1, "75%", 75},
      {"PinchSensitivity", &comfort_keys::kPinchSensitivity, "Down", 5, "50%", 50},
      {"ZoomOutCap", &comfort_keys::kZoomOutCap, "Down", 2, "70%", 70},
      {"ZoomOutCap", &comfort_keys::kZoomOutCap, "Up", 1, "Full", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stepper + " " + c.button + " x" + std::to_string(c.presses));
    // A new scene for each case, so the presses count from the defaults and not from where the
    // last case stopped.
    SettingsScene s;
    s.panel->Show();
    ASSERT_TRUE(s.Press("OnButtonComfort"));
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(s.Press("bt" + c.stepper + c.button));
    EXPECT_EQ(ValueShown(s, c.stepper), c.shown);
    EXPECT_EQ(engine::Prefs().GetInt(*c.key, -1), c.stored);
  }
}
