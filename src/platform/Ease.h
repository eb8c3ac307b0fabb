#pragma once
// Easing curves: how a tween's progress 0..1 maps to the share of the way it has come.
// Every curve starts exactly at 0 and ends exactly at 1, so a tween lands on its end value;
// back and elastic curves overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The ease a tween gets unless it is told otherwise: quick at first, settling gently,
// which is what every camera move, flight and fade of the game expects.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of progress t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

}  // namespace engine
