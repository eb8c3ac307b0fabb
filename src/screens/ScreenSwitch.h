#pragma once
// The cover that hides a scene change, kept for the whole run: the first one to start stays
// and follows every scene; any later one removes itself.
#include <functional>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "platform/ui/FadeGroup.h"

class ScreenSwitch : public engine::Component {
public:
  static constexpr float kDecorationTravel = 700;
  static constexpr float kDecorationSeconds = 3;

  inline static engine::Weak<ScreenSwitch> ins;

  engine::Weak<engine::FadeGroup> group;  // the cover; its node is shown and hidden
  engine::Weak<engine::Tween> transAnim;  // the decoration's endless drift, while it runs
  engine::Weak<engine::Node> objAnim;     // the decoration
  bool isShow = true;                     // the game's interface is visible

  void Start() override;

  // Fades the cover in and runs `callback` a second after; the cover stays up.
  void ShowOn(std::function<void()> callback);
  // Puts the cover up at `alpha` (fading it in when it starts below 0.9), runs `callback`,
  // then fades the cover out.
  void Show(std::function<void()> callback, float alpha, bool isShowAnim);
  // Hides or shows the game's interface (every fade group under the scene's UI container).
  void ShowHideUI();

private:
  void PlayDecoration();
  void Reveal();
};
