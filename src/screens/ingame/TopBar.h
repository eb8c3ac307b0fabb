#pragma once
// The in-game screen's top bar: the map's name, the level's progress bar with its title,
// and whether the chest button shows in the mode being played.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

class PanelProgress;

class TopBar : public engine::Component {
public:
  struct Refs {
    engine::Weak<engine::Text> txtMapName;
    engine::Weak<engine::Text> textProgressMap;  // the progress panel's title
    engine::Weak<PanelProgress> panelProgress;
    engine::Weak<engine::Node> btChest;
  };
  Refs refs;

  // At the screen's start, each at its own step.
  void SetMapName();
  void SetProgressTitle();
  void SetLastAreaTitle();
  void HideChestForMode();

  void UpdateUIPanelProgress();
};
