#pragma once
// The base of the popups built fresh from a template for each showing: showing activates
// the copy, hiding deactivates it, and a popup that describes a level fills itself from
// the catalogue entry.
#include "platform/Component.h"
#include "platform/Node.h"
#include "records/LevelMapData.h"

class PopupBase : public engine::Component {
 public:
  virtual void Show() { node().SetActive(true); }
  virtual void Hide() { node().SetActive(false); }
  virtual void Setup(const LevelMapData& /*entry*/) {}
};
