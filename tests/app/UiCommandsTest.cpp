/*
 * Drives the interface commands against two worlds. The first is a hand-built canvas holding a
 * button for each state a press can meet, and its tests compare the printed JSON exactly. The
 * second loads the showcase scene and checks what its buttons, drags and pinches change. Both set
 * up shared state, such as the screen size, the pictures and the log echo, and reset the input
 * when they go.
 */
#include "app/UiCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "TestEngine.h"
#include "app/InputCommands.h"
#include "app/SimDriver.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "scenes/ShowcaseScene.h"

using namespace engine;

namespace {

RectTransform& Box(Node& parent, std::string name, Vec2 at, Vec2 size) {
  return parent.AddChild(std::move(name)).AddComponent<RectTransform>().Place({0, 0}, at, size);
}

// A canvas with buttons in the states a press can meet.
struct Driven {
  testing_support::EngineWithScene world;
  std::ostringstream out;
  SimDriver driver{world.engine, out};
  int clicks = 0;

  Driven() {
    Screen::SetSize(1080, 1920);
    Pictures().Clear();
    Log::SetEcho(false);
    RegisterInputCommands(driver);
    RegisterUiCommands(driver);
    Node& canvas = world.root().AddChild("Canvas");
    canvas.AddComponent<UiCanvas>();

    Node& ok = Box(canvas, "btOk", {100, 100}, {200, 120}).node();
    ok.AddComponent<Image>().picture = Pictures().white();
    Button& b = ok.AddComponent<Button>();
    Text& count = Box(canvas, "txtCount", {100, 300}, {400, 100}).node().AddComponent<Text>();
    count.text = "0";
    // The label is captured by reference and belongs to the canvas, so it lives as long as the
    // button. Writing the count into it lets a script read the clicks back with the node command.
    b.AddListener([this, &count] { count.text = std::to_string(++clicks); });

    Box(canvas, "btHidden", {400, 100}, {200, 120}).node().AddComponent<Button>().node().SetActive(false);
    Box(canvas, "btOff", {700, 100}, {200, 120}).node().AddComponent<Button>().interactable = false;
    Box(canvas, "btUnder", {100, 600}, {200, 120}).node().AddComponent<Button>();
    // Added after btUnder, so it lies on top and takes the touch meant for that button.
    Box(canvas, "panelOver", {0, 500}, {600, 400}).node().AddComponent<Image>();
    // Starts at x 2000 on a screen 1080 wide, so no finger can reach it.
    Box(canvas, "btAway", {2000, 600}, {200, 120}).node().AddComponent<Button>();

    Node& popup = Box(canvas, "popup", {0, 1200}, {1080, 600}).node();
    popup.AddComponent<FadeGroup>().Set(0.25f, false, true);
    Image& bar = Box(popup, "imgBar", {40, 40}, {600, 60}).node().AddComponent<Image>();
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.5f;
    bar.SetPicture("emoji:2b50");
  }
  ~Driven() {
    // Input is shared between tests; a finger left over from a press must not reach the next one.
    Input().Reset();
    Log::SetEcho(true);
  }
  int Run(const std::string& script) {
    // Emptied for each script, so a test that runs two can compare the second one's output alone.
    out.str("");
    std::istringstream in(script);
    return driver.Run(in);
  }
};

}  // namespace

TEST(UiCommands, PressClicksTheNamedButtonAsAFingerWould) {
  Driven d;
  EXPECT_EQ(d.Run("press btOk\npress btOk\nnode txtCount\n"), 0) << d.out.str();
  EXPECT_EQ(d.clicks, 2);
  // The whole output is this one line, so a press that succeeds prints nothing.
  EXPECT_EQ(d.out.str(), "{\"name\":\"txtCount\",\"active\":true,\"text\":\"2\"}\n");
}

TEST(UiCommands, APressThatCannotBeMadeIsReported) {
  struct Case {
    const char* name;
    const char* error;
  };
  // The cases follow a press through its checks: the name exists, an active button bears it, the
  // button is interactable, and a finger can reach it. A node without a button gives the same
  // error as a hidden button.
  const Case cases[] = {
      {"btNowhere", "{\"error\":\"no node named btNowhere\"}"},
      {"btHidden", "{\"error\":\"no active button named btHidden\"}"},
      {"txtCount", "{\"error\":\"no active button named txtCount\"}"},
      {"btOff", "{\"error\":\"button btOff is not interactable\"}"},
      {"btUnder", "{\"error\":\"button btUnder is covered or off the screen\"}"},
      {"btAway", "{\"error\":\"button btAway is covered or off the screen\"}"},
  };
  for (const Case& c : cases) {
    Driven d;
    EXPECT_EQ(d.Run(std::string("press ") + c.name + "\n"), 3) << c.name;
    EXPECT_EQ(d.out.str(), std::string(c.error) + "\n");
    EXPECT_EQ(d.clicks, 0);
  }
}

TEST(UiCommands, NodePrintsWhatEachNodeOfTheNameHas) {
  Driven d;
  EXPECT_EQ(d.Run("node popup\nnode imgBar\nnode btOff\nnode btHidden\n"), 0) << d.out.str();
  // A line holds only what its node has: the popup's fade group brings alpha, the bar its fill and
  // picture, while a plain button shows just whether it is interactable.
  EXPECT_EQ(d.out.str(),
            "{\"name\":\"popup\",\"active\":true,\"interactable\":false,\"alpha\":0.25}\n"
            "{\"name\":\"imgBar\",\"active\":true,\"fill\":0.5,\"picture\":\"emoji:2b50\"}\n"
            "{\"name\":\"btOff\",\"active\":true,\"interactable\":false}\n"
            "{\"name\":\"btHidden\",\"active\":false,\"interactable\":false}\n");
  // Two nodes of one name: two lines, in tree order.
  d.world.root().AddChild("popup");
  EXPECT_EQ(d.Run("node popup\nnode nothing\n"), 3);
  EXPECT_EQ(d.out.str(),
            "{\"name\":\"popup\",\"active\":true,\"interactable\":false,\"alpha\":0.25}\n"
            "{\"name\":\"popup\",\"active\":true}\n"
            "{\"error\":\"no node named nothing\"}\n");
}

namespace {

// The showcase on the reference screen, driven by a script.
struct Showcase {
  Engine engine;
  std::ostringstream out;
  SimDriver driver{engine, out};
  Node* camera = nullptr;

  Showcase() {
    Screen::SetSize(1080, 1920);
    Pictures().Clear();
    Log::SetEcho(false);
    RegisterInputCommands(driver);
    RegisterUiCommands(driver);
    RegisterShowcaseScene(engine.scenes(), 7);
    // The number must be the one registered above. A frame then runs before the scene is searched
    // for its camera and before the script starts.
    engine.scenes().LoadScene(7);
    engine.Frame();
    camera = engine.scenes().activeScene()->FindRoot("Main Camera");
  }
  ~Showcase() {
    Input().Reset();
    Log::SetEcho(true);
  }
  // Unlike the canvas world's version, this one does not empty the output first, so a second
  // script's lines would follow the first's.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return driver.Run(in);
  }
};

}  // namespace

TEST(UiCommands, TheShowcasesButtonsPunchFadeAndCount) {
  Showcase s;
  // Each wait gives the animation a second to settle before its node is read.
  EXPECT_EQ(s.Run("press btPunch\nwait 1\nnode txtProgress\nnode imgProgress\n"
                  "press btFade\nwait 1\nnode panelTip\n"
                  "press btHint\nnode txtHintCount\n"),
            0)
      << s.out.str();
  const std::string o = s.out.str();
  EXPECT_NE(o.find("{\"name\":\"txtProgress\",\"active\":true,\"text\":\"15/40\"}"), std::string::npos) << o;
  // The bar agrees with its label: 15 / 40 is 0.375.
  EXPECT_NE(o.find("{\"name\":\"imgProgress\",\"active\":true,\"fill\":0.375,"), std::string::npos) << o;
  EXPECT_NE(o.find("{\"name\":\"panelTip\",\"active\":true,\"interactable\":false,\"alpha\":0"), std::string::npos) << o;
  EXPECT_NE(o.find("{\"name\":\"txtHintCount\",\"active\":true,\"text\":\"2\""), std::string::npos) << o;
}

TEST(UiCommands, ADragOnTheShowcasePansItsCamera) {
  Showcase s;
  const Vec3 before = s.camera->position();
  EXPECT_EQ(s.Run("drag 540 1100 300 800 0.5\n"), 0) << s.out.str();
  const Vec3 after = s.camera->position();
  // The field follows the finger: the camera moves the other way, a pixel being 16 / 1920 units.
  EXPECT_NEAR(after.x - before.x, 240 * 16.f / 1920, 1e-3f);
  EXPECT_NEAR(after.y - before.y, 300 * 16.f / 1920, 1e-3f);
}

TEST(UiCommands, ADragThatStartsOnTheInterfaceDoesNotPan) {
  Showcase s;
  const Vec3 before = s.camera->position();
  EXPECT_EQ(s.Run("drag 540 1800 300 1000 0.5\n"), 0) << s.out.str();  // from the top bar
  // An exact comparison: the camera must not move at all, even though the finger leaves the bar on
  // its way.
  EXPECT_EQ(s.camera->position(), before);
}

TEST(UiCommands, APinchOnTheShowcaseZoomsItsCamera) {
  Showcase s;
  EXPECT_EQ(s.Run("pinch 540 1000 2 0.5\nnode txtZoom\n"), 0) << s.out.str();
  // The view is 16 units high, which is a half-height of 8; spreading the fingers to twice the
  // distance halves that to 4.
  EXPECT_NEAR(s.camera->GetComponent<Camera>()->orthographicSize, 4, 1e-3f);
  // The label shows the magnification, not the camera's size: 8 / 4 is written as 2.0 after a
  // multiplication sign.
  EXPECT_EQ(s.out.str(), "{\"name\":\"txtZoom\",\"active\":true,\"text\":\"\u00d72.0\"}\n");
}
