#pragma once
// The chest chain on the play screen: the chest button in the top bar and the chest panel it
// opens once the chest is full.
#include "platform/Component.h"
#include "platform/Object.h"
#include "records/ChestInfo.h"

class ButtonChest;
class PanelChest;

class Chests : public engine::Component {
public:
  struct Refs {
    engine::Weak<ButtonChest> btChest;
    engine::Weak<PanelChest> panelChest;
  };
  Refs refs;

  void SetupButtonChest(const ChestInfo& info);
  void UpdateButtonChest();
  void HideButtonChest();
  void OpenPanelChest();
  // Scene bindings: open the chest without the panel's claim, or only close the panel.
  void OpenChest();
  void OpenChestx2();
};
