/*
 * Builds a plain backdrop and a component whose Start loads the game scene at once; after a
 * refused map that load waits for the panel's button instead.
 */
#include "scenes/HomeStandIn.h"

#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "scenes/GameScene.h"
#include "state/GameManager.h"
#include "state/LevelChoice.h"
#include "state/MyConst.h"

namespace kit = engine::kit;

namespace {

// The manager is checked first because the choice dereferences its instance. With no manager, or
// when the choice returns false, nothing loads and the player stays here.
void PlayFurthestClassic() {
  if (GameManager::Exists() && ChooseFurthestClassic(*GameManager::instance))
    engine::Engine::Current().scenes().LoadScene(MyConst::SCENE_GAME);
}

class HomeStandIn : public engine::Component {
public:
  void Start() override {
    if (!LastMapRefused()) PlayFurthestClassic();
  }
};

}  // namespace

void BuildHomeStandIn(engine::Scene& scene) {
  engine::Node& canvas = scene.CreateRoot("Home");
  canvas.AddComponent<engine::UiCanvas>();
  engine::RectTransform& backdrop = kit::Box(canvas, "imgBackground", {});
  backdrop.Stretch();
  backdrop.node().AddComponent<engine::Image>().color = {0.36f, 0.62f, 0.86f, 1};
  canvas.AddComponent<HomeStandIn>();
  // Start reads this flag again, so it must not change in between: false here and true there would
  // leave a bare backdrop with no button and no load.
  if (!LastMapRefused()) return;

  engine::Image& panel = kit::Panel(canvas, "panelMapRefused", {{0.5f, 0.5f}, {0, 0}, {900, 560}});
  kit::Label(panel.node(), "txtTitle", "This map could not be opened", {{0.5f, 1}, {0, -50}, {820, 90}}, 56);
  kit::Label(panel.node(), "txtBody", "Its file is damaged. Your progress is safe.", {{0.5f, 0.5f}, {0, 20}, {820, 120}}, 44);
  kit::TextButton(panel.node(), "btContinue", "Continue", {{0.5f, 0}, {0, 60}, {480, 140}}, kit::kGreen)
      .AddListener(PlayFurthestClassic);
}
