#pragma once
// The in-game screen as the scene editor would have authored it: one UiCanvas root with the
// top bar, the progress panel, the clock of timed maps, the booster buttons, the sliding bottom panel with the find
// list, the found popup, and every popup, panel and tutorial step the controller names,
// each a node of that exact name. The root carries the UIManager and, beside it, its parts;
// each part's scene references are filled by the builder of its pieces, and every button is
// bound to the UIManager's command of its name.
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "play/FindListUi.h"
#include "screens/ingame/LevelEndPopups.h"
#include "screens/ingame/Tutorials.h"

class PanelTime;
class UIManager;

// The templates RegisterHudTemplates adds; the screen's builder names them in GameConfig.
inline constexpr const char* kWrongMarkTemplate = "uiWrong";
inline constexpr const char* kToastTemplate = "CompleteToast";
inline constexpr const char* kRewardRowTemplate = "ItemReward";

struct InGameScreen {
  UIManager* ui = nullptr;
  engine::Node* root = nullptr;  // the canvas
  FindListUi findList;
  PanelTime* timer = nullptr;  // the clock of timed maps; the scene starts it
  // Interface units the top bar covers (the camera lets the map run under it); the camera
  // measures the bottom strip where it is.
  float coveredTop = 0;
};

// The top bar, boosters, bottom panel, found popup and small popups (InGameScreen.cpp); it
// calls the two below.
InGameScreen BuildInGameScreen(engine::Scene& scene);
// The level-end popups and panels, and the new-area panel (LevelEndPanels.cpp).
void BuildLevelEndPanels(LevelEndPopups::Refs& refs, UIManager& ui, engine::Node& screen);
// The tutorial panels, cut-outs and arrows (TutorialPanels.cpp), with the compass
// spotlight's post on `compassButton` (on the screen when there is none). The screen's two
// halves in `refs` come with the top bar and the bottom panel.
void BuildTutorialPanels(Tutorials::Refs& refs, UIManager& ui, engine::Node& screen, engine::Node* compassButton);
// The wrong mark and the toast (InGameScreen.cpp), and the template popups PopupWinSpecial,
// PopupHomeSpecial and PopupTutSpecial (LevelEndPanels.cpp), under the names GameConfig
// gives them (uiWrong, ToasText, popWinSpecial, popHomeSpecial, popTutSpecial).
void RegisterHudTemplates(engine::Templates& templates);
void RegisterPopupTemplates(engine::Templates& templates);
