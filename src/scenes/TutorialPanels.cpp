// The tutorial panels, spotlights and arrows of the in-game screen, all hidden until their
// step shows them. Nodes carry the names the controller knows them by; a button known only
// by its command is named after the command, and bound to the screen's command of that name.
#include <string>

#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InGameScreen.h"
#include "scenes/PopupLook.h"
#include "play/PanelTime.h"
#include "scenes/SceneBinding.h"
#include "screens/UIManager.h"
#include "screens/ingame/Tutorials.h"

namespace {

namespace kit = engine::kit;
using engine::Vec2;

constexpr float kDialogWidth = 920;
constexpr Vec2 kWideButton{700, 160};
constexpr const char* kGoOn = "emoji:1f680";

engine::Node& Hidden(engine::Node& node) {
  node.SetActive(false);
  return node;
}

// A speech-bubble tip with an emoji, wrapped text in it.
engine::Node& Tip(engine::Node& parent, const std::string& name, std::string_view emoji, std::string text,
                  const kit::Spot& spot) {
  engine::Node& tip = kit::Panel(parent, name, spot, kit::kWhite).node();
  kit::Icon(tip, "Icon", emoji, {{0, 0.5f}, {36, 0}, {130, 130}});
  kit::Label(tip, "Text", std::move(text), {{0, 0.5f}, {190, 0}, {spot.size.x - 230, spot.size.y - 40}}, 54, kit::kInk);
  return tip;
}

// An introduction panel: a dialog with a ribbon, a big emoji, a few words and one button.
engine::Node& Introduction(engine::Node& screen, const std::string& name, std::string title, std::string_view emoji,
                           std::string body, engine::Color base) {
  engine::Node& panel = Hidden(look::Overlay(screen, name));
  engine::Node& dialog = look::Dialog(panel, "dialog" + name, {kDialogWidth, 1000}).node();
  look::Ribbon(dialog, "txtTitle", std::move(title), base);
  kit::Icon(dialog, "imgIntro", emoji, {{0.5f, 1}, {0, -130}, {280, 280}});
  look::Body(dialog, "txtIntro", std::move(body), {{0.5f, 1}, {0, -450}, {820, 220}}, 50);
  return dialog;
}

void BuildClassic(Tutorials::Refs& refs, UIManager& ui, engine::Node& screen) {
  engine::Node& intro =
      Introduction(screen, "panelTutClassic1", "Let's Play!", "emoji:1f50e",
                   "Items are hidden all over the map. Spot one, tap it, and it's yours!", kit::kGreen);
  Bind(look::IconTextButton(intro, "ActiveStep1ClassicTut", kGoOn, "Let's Go!", {{0.5f, 0}, {0, 60}, kWideButton}),
       ui, &UIManager::ActiveStep1ClassicTut);
  refs.panelTutClassic1 = intro.parent();

  engine::Node& panel = Hidden(look::Layer(screen, "panelTutClassic"));
  // Step 1 lets taps through to the map: only the tip takes fingers.
  engine::Node& step1 = look::Layer(panel, "step1");
  refs.cutoutObj = Hidden(look::Spotlight(step1, "cutoutObj", 300));
  Tip(step1, "tipStep1", "emoji:1f446", "Find the item in the circle!", {{0.5f, 0}, {0, 1300}, {880, 230}});
  refs.step1 = step1;

  engine::Node& step2 = Hidden(look::Overlay(panel, "step2", {0.04f, 0.06f, 0.14f, 0.5f}));
  engine::Node& dialog = look::Dialog(step2, "dialogStep2", {kDialogWidth, 900}).node();
  look::Ribbon(dialog, "txtTitleStep2", "Great Job!", kit::kGreen);
  kit::Icon(dialog, "imgStep2", "emoji:1f389", {{0.5f, 1}, {0, -120}, {240, 240}});
  look::Body(dialog, "txtStep2", "You found it! The list below shows everything else still hiding.",
             {{0.5f, 1}, {0, -390}, {820, 200}}, 50);
  Bind(look::IconTextButton(dialog, "FinishTutClassic", "emoji:1f44d", "Continue", {{0.5f, 0}, {0, 60}, kWideButton}),
       ui, &UIManager::FinishTutClassic);
  refs.step2 = step2;
  refs.panelTutClassic = panel;
}

// A spotlight that flies to a button, with a tip below the screen's middle, clear of the
// booster buttons.
engine::Node& ButtonSpotlight(engine::Node& screen, const std::string& layerName, const std::string& spotName,
                              std::string_view emoji, std::string text, engine::Weak<engine::Node>& spot) {
  engine::Node& layer = Hidden(look::Layer(screen, layerName));
  engine::Node& cutout = look::Spotlight(layer, spotName, 220);
  cutout.localScale = {0, 0, 1};  // grows in when it reaches the button
  spot = cutout;
  Tip(layer, "tip" + spotName, emoji, std::move(text), {{0.5f, 0.5f}, {0, -150}, {880, 230}});
  return layer;
}

void BuildBoosters(Tutorials::Refs& refs, UIManager& ui, engine::Node& screen, engine::Node* compassButton) {
  engine::Node& compass =
      Introduction(screen, "panelNewBooster", "New Booster: Compass", "emoji:1f9ed",
                   "The compass points to the nearest hidden item. Here are two to try!", kit::kBlue);
  Bind(look::IconTextButton(compass, "ActiveTutBooster", "emoji:1f44d", "Got It!", {{0.5f, 0}, {0, 60}, kWideButton}),
       ui, &UIManager::ActiveTutBooster);
  refs.panelNewBooster = compass.parent();
  refs.cutoutNewBooster = ButtonSpotlight(screen, "cutoutNewBooster", "cutoutCompass", "emoji:1f9ed",
                                          "Tap the compass!", refs.cutoutCompass);
  // Where the compass spotlight goes: on the compass button.
  engine::Node& onCompass = compassButton ? *compassButton : screen;
  refs.postCompassTut = kit::Box(onCompass, "postCompassTut", {{0.5f, 0.5f}, {}, {10, 10}}).node();

  // The arrow's tip sits on its node, which follows the compass's target.
  auto& arrow = screen.AddChild("uiTutArrow").AddComponent<engine::RectTransform>();
  arrow.anchorMin = arrow.anchorMax = {0, 0};
  arrow.sizeDelta = {10, 10};
  kit::Icon(arrow.node(), "Icon", "emoji:1f447", {{0.5f, 0.5f}, {0, 80}, {150, 150}});
  refs.uiTutArrow = Hidden(arrow.node());

  engine::Node& highlight =
      Introduction(screen, "panelNewBooster_Highlight", "New Booster: Highlight", "emoji:1f526",
                   "It lights up to five hidden items near you. Your first one is free!", kit::kPurple);
  Bind(look::IconTextButton(highlight, "BtnHighlightActive", "emoji:2728", "Try It!",
                            {{0.5f, 0}, {0, 60}, kWideButton}),
       ui, &UIManager::BtnHighlightActive);
  // Opened from the button outside its tutorial too, so it can always be closed.
  Bind(kit::IconButton(highlight, "CloseNewBoosterHighlight", "emoji:2716", {{1, 1}, {30, 30}, {124, 124}}, kit::kRed),
       ui, &UIManager::CloseNewBoosterHighlight);
  refs.panelNewBooster_Highlight = highlight.parent();
  refs.cutoutNewBooster_Highlight = ButtonSpotlight(screen, "cutoutNewBooster_Highlight", "cutoutHighlight",
                                                    "emoji:1f526", "Tap the highlight!", refs.cutoutHighlight);
}

void BuildModes(Tutorials::Refs& refs, engine::Node& screen) {
  engine::Node& pair = Introduction(screen, "panelTutPair", "Pair Mode", "emoji:1f46f",
                                    "Every item has a twin. Tap one, then tap its match!", kit::kPurple);
  engine::Node* pairPanel = pair.parent();
  look::IconTextButton(pair, "btPlayPair", kGoOn, "Play", {{0.5f, 0}, {0, 60}, kWideButton}).AddListener([pairPanel] {
    pairPanel->SetActive(false);
  });
  refs.panelTutPair = pairPanel;

  // Its button starts the level's clock with the full time, which also closes it.
  engine::Node& time = Introduction(screen, "panelTutTime", "Time Mode", "emoji:23f1",
                                    "Find every item before the clock runs out!", kit::kOrange);
  engine::Node* timePanel = time.parent();
  look::IconTextButton(time, "ActiveTimemode", kGoOn, "Start", {{0.5f, 0}, {0, 60}, kWideButton}).AddListener([timePanel] {
    if (PanelTime* timer = LevelTimer()) {
      timer->ActiveTimemode();
    } else {
      timePanel->SetActive(false);
    }
  });
  refs.panelTutTime = timePanel;
}

}  // namespace

void BuildTutorialPanels(Tutorials::Refs& refs, UIManager& ui, engine::Node& screen, engine::Node* compassButton) {
  BuildClassic(refs, ui, screen);
  BuildBoosters(refs, ui, screen, compassButton);
  BuildModes(refs, screen);
}
