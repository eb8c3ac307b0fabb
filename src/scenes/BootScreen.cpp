/*
 * Builds the loading canvas in code and hands back the component that drives it. The full-screen
 * backdrop comes first, then the logo, the title and the bar's panel; the controller goes on last,
 * once the fill image it needs exists.
 */
#include "scenes/BootScreen.h"

#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCanvas.h"
#include "screens/LoadScene.h"
#include "state/SoundManager.h"

namespace kit = engine::kit;

LoadScene& BuildBootScreen(engine::Scene& scene) {
  engine::Node& canvas = scene.CreateRoot("CanvasLoading");
  canvas.AddComponent<engine::UiCanvas>();

  engine::RectTransform& backdrop = kit::Box(canvas, "imgBackground", {});
  backdrop.Stretch();
  backdrop.node().AddComponent<engine::Image>().color = {0.36f, 0.62f, 0.86f, 1};

  kit::Icon(canvas, "imgLogo", "emoji:1f50e", {{0.5f, 0.5f}, {0, 420}, {360, 360}});
  engine::Text& title = kit::Label(canvas, "txtTitle", "Spyglass", {{0.5f, 0.5f}, {0, 130}, {900, 180}}, 140, kit::kWhite);
  title.shadow = true;

  engine::Image& panel = kit::Panel(canvas, "panelLoading", {{0.5f, 0}, {0, 260}, {860, 220}});
  kit::Label(panel.node(), "txtLoading", "Loading...", {{0.5f, 1}, {0, -24}, {700, 70}}, 48);
  engine::Image& fill = kit::ProgressBar(panel.node(), "barLoading", {{0.5f, 0}, {0, 36}, {760, 70}}, kit::kOrange);
  fill.node().name = "imgFillLoading";
  // The starting fill is the controller's own constant, so the bar and the code that moves it
  // agree on where loading begins.
  fill.SetFill(LoadScene::kFillFrom);

  auto& boot = canvas.AddComponent<LoadScene>();
  // The controller reaches the bar through this pointer, not by the node's name.
  boot.imgFillLoading = &fill;
  return boot;
}

SoundManager& AddSoundManager(engine::Node& node) {
  auto& sound = node.AddComponent<SoundManager>();
  sound.isDontDestroy = true;
  return sound;
}
