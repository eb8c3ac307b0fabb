#pragma once
// One entry of the find list: a kind's picture, its found/needed count and the badge it
// gets once complete. Pressing it asks the list to centre it and show the kind's name.
#include <string>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/ItemGroup.h"
#include "records/ItemInfo.h"

class ItemHunt : public engine::Component {
public:
  ItemInfo itemInfo;  // only itemGroup is used
  std::string itemName;
  engine::Weak<engine::Button> bt;  // its image shows the kind's picture
  engine::Weak<engine::Text> txtItemProgress;
  engine::Weak<engine::Image> foundAll;
  engine::Weak<engine::Node> highLightParent;  // where the pair highlight sits

  void Awake() override;

  void Setup_2(ItemGroup kind);
  void UpdateProgress();
  void FoundAll();

  // "found/needed" as the entry shows it; PAIR counts pairs.
  static std::string ProgressText(int found, int needed, bool isPair);
};
