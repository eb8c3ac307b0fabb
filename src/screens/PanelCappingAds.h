#pragma once
// The notice before a capping interstitial: how far the player is from the next area or the
// end of the map, a picture for fun, and a continue button that fades the notice out and
// asks for the "cappingads" interstitial; capping resumes once it is over.
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Tween.h"
#include "screens/PopupBase.h"

namespace engine {
class Button;
class FadeGroup;
class Image;
class Text;
}  // namespace engine
class GameManager;

class PanelCappingAds : public PopupBase {
public:
  static constexpr float kFadeSeconds = 0.54f;
  static constexpr const char* kPlacement = "cappingads";

  engine::Weak<engine::FadeGroup> canvasGroup;
  engine::Weak<engine::Button> btContinue;
  engine::Weak<engine::Image> imgFx;
  std::vector<std::string> sprFxs;
  engine::Weak<engine::Text> txtMessage;

  void Show() override;
  void Continue();

  // What the notice says about the level being played.
  static std::string Message();

private:
  engine::Weak<engine::Tween> fade_;
};
