#pragma once
// Gives a rewarded-advert button its look: available (pressable, its ready picture) while
// the device has a connection or in marketing capture, waiting (not pressable, its advert
// icon spinning) otherwise. It looks again every half second while the button is shown,
// and shows waiting for the first half second.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

namespace engine {
class FadeGroup;
class Image;
class Node;
}  // namespace engine

class CheckAdsReward : public engine::Component {
public:
  static constexpr float kStepSeconds = 0.5f;
  static constexpr float kTurnSeconds = 2;  // one full turn of the waiting icon

  engine::Weak<engine::Node> imgIconAds;
  engine::Weak<engine::Image> btnImg;  // optional: the button's picture
  engine::Picture imgOn;               // its picture while available
  float alphaDisable = 0.8f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Back to a plain button, and this component gone.
  void Remove();

  bool showsAvailable() const { return shown_ == Look::Available; }

private:
  enum class Look { Available, Waiting };
  engine::Routine Watch();
  void Show(Look look);
  void StopSpin();

  Look shown_ = Look::Available;
  Look wanted_ = Look::Waiting;
  engine::Weak<engine::FadeGroup> group_;
  engine::Weak<engine::Tween> spin_;
  engine::RoutineId watch_ = 0;
};
