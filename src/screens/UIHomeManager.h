#pragma once
// The home screen's controller: a row of panels sliding under the panel bar, the level
// lists built from the catalogues (classic, special, dark) beside the authored pair and
// time lists, the mode tabs, and the way into a level: the game scene is loaded in the
// background from the start and only let in when a card is pressed, behind the loading
// cover. It reopens the panel and list the last level asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/SceneSingleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "records/LevelMapData.h"
#include "screens/BasePanel.h"

class ButtonLevelMap;
class PanelSetting;

class UIHomeManager : public engine::SceneSingleton<UIHomeManager> {
public:
  // Rows of the built lists: two cards a row, one "coming soon" card after the maps.
  static constexpr float kClassicRowHeight = 1100;
  static constexpr float kSpecialRowHeight = 1050;
  static constexpr float kTabSeconds = 0.3f;
  static constexpr engine::Vec2 kTabSize{555, 138};

  int32_t currentIndex = 2;
  // Indexed by panel index; a panel the screen does not have is empty.
  std::vector<engine::Weak<BasePanel>> panels;
  std::vector<engine::Weak<engine::Button>> buttonPanels;
  engine::Vec3 postLeft{}, postRight{}, postOrigin{};
  float fadeSpeed = 0.3f;
  engine::Picture spriteSelected, spriteDeselect;

  engine::Weak<engine::ScrollView> scrollLevelClassic, scrollLevelTime, scrollLevelPair, scrollLevelSpecial,
      scrollLevelHard;
  engine::Weak<engine::RectTransform> levelContainerClassic, levelContainerSpecial, levelContainerHard;
  engine::Weak<engine::Node> currentLevelContainer;
  // Builds one card under a container; the scene supplies it.
  std::function<ButtonLevelMap&(engine::Node& container)> itemLevel;
  std::function<engine::Node&(engine::Node& container)> itemComingSoon;

  std::vector<engine::Weak<engine::Button>> buttonGameModes;  // 0 classic, 1 pair, 2 time
  std::vector<engine::Weak<engine::Button>> buttonSpecials;
  engine::Picture gameModeClassic, gameModePair, gameModeTime, gameModeSpecial, gameModeHard, gameModeNone;

  engine::Weak<engine::Node> panelLoad;
  engine::Weak<PanelSetting> panelSetting;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;

  void Start() override;
  void OnDestroy() override;

  // Scene bindings.
  void LoadScene(int scene);
  void OnClickChangePanel(int32_t panel);
  void OnClickChangePanel();  // the panel UIHomeIndex asks for
  void OnButtonGameMode(engine::Button& bt);
  void ButtonClassic();
  void ButtonPair();
  void ButtonTime();
  void OnButtonSpecial(engine::Button& bt);
  void ButtonSpecial();
  void ButtonHard();
  void SetButtonPanelSelect(engine::Button& bt);
  void SetButtonPanelDeSelect(engine::Button& bt);
  void OnAHomeButtonClick();
  void ReInit();

  void BuildClassicList();
  void BuildSpecialList();
  void BuildHardList();

  // Puts the cards' map pictures in: those at hand now, the rest queued (the calendar's
  // day cards too).
  void FillThumbnails(engine::Node& container);
  // The cards waiting for their map's picture, drawn one a frame.
  std::size_t thumbnailsPending() const { return pendingThumbnails_.size(); }

private:
  engine::Routine Initialise();
  engine::Routine PreloadGame();
  engine::Routine ReleaseInput();
  engine::Routine LoadSceneRoutine(int scene);
  engine::Routine DrawThumbnails();
  void BuildList(engine::RectTransform& container, const std::vector<LevelMapData>& entries, float rowHeight,
                 bool withLocks);
  // Shows `scroll` in place of the showing classic, pair or time list.
  void ShowModeList(const engine::Weak<engine::ScrollView>& scroll);
  void MarkModeTab(int32_t tab);
  void SetButtonPanelLook(engine::Button& bt, bool selected);

  std::vector<engine::Weak<ButtonLevelMap>> pendingThumbnails_;
  bool drawingThumbnails_ = false;
  bool loading_ = false;
};
