#pragma once
// The little popup over a tap that names the kind just found and how many are left.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/ItemGroup.h"

class ItemFoundPopup : public engine::Component {
public:
  engine::Weak<engine::Text> txtProgress;
  engine::Weak<engine::Text> txtName;
  engine::Weak<engine::Image> imgItem;
  engine::Weak<engine::Image> imgComplete;  // the "complete" badge

  // Fills the popup; false when the kind has its own found effect and shows no popup.
  bool Setup(ItemGroup kind);
};
