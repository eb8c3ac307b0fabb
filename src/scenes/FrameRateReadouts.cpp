/*
 * Builds a canvas root with two frame-rate texts and hands each text to the component that drives
 * it. The HUDFPS window carries a background image with its text in a stretched child, while the
 * FPSScript sits on the root and writes to a plain label.
 */
#include "scenes/FrameRateReadouts.h"

#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "screens/FPSScript.h"
#include "screens/HUDFPS.h"

namespace kit = engine::kit;

engine::Node& BuildFrameRateReadouts(engine::Scene& scene) {
  engine::Node& root = scene.CreateRoot("FrameRateReadouts");
  root.AddComponent<engine::UiCanvas>().order = 1000;  // over every screen

  engine::Node& window = root.AddChild("HUDFPS");
  window.AddComponent<engine::RectTransform>();
  window.AddComponent<engine::Image>().color = HUDFPS::kGood;
  auto& hud = window.AddComponent<HUDFPS>();
  engine::RectTransform& inside = kit::Box(window, "txtFPS", {});
  inside.Stretch();
  engine::Text& style = inside.node().AddComponent<engine::Text>();
  style.font = "DejaVuSans-Bold";
  // 26 units is below the legibility floor of every text in the game; the floor holds.
  style.fontSize = engine::Text::kMinFontSize;
  style.color = kit::kWhite;
  style.shadow = true;
  style.wrap = false;
  // The child's text is handed over only after it is fully styled.
  hud.style = style;

  engine::Text& label = kit::Label(root, "text_FPS", "", {{1, 1}, {-16, -10}, {260, 48}}, engine::Text::kMinFontSize,
                                   kit::kWhite);
  label.alignment = engine::TextAnchor::MiddleRight;
  label.shadow = true;
  label.shadowColor = {0, 0, 0, 0.8f};
  label.wrap = false;
  // The label starts empty and belongs to the root's component, so both must live in the same
  // tree.
  root.AddComponent<FPSScript>().text_FPS = label;
  return root;
}
