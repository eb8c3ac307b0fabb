#pragma once
// Explains a special map's challenge the first time one of its kind is played; the level
// clock waits until the player starts.
#include <string>

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PopupBase.h"

class PopupTutSpecial : public PopupBase {
 public:
  engine::Weak<engine::Image> imgPop;
  engine::Weak<engine::Text> txtTittle, txtDESC;
  engine::Weak<engine::Button> btStart;
  // Titles and descriptions by challenge, set with the popup.
  std::string tittleBallon, descBalloon, tittleThief, descThief, tittleBendy, descBendy;

  void Setup(const LevelMapData& entry) override;
  void ButtonStart();
};
