#pragma once
// Tweens of widget properties, through the engine's tween manager (which handles
// take-over, kills and completion like any other tween).
#include "platform/Math.h"
#include "platform/Tween.h"

namespace engine {

class FadeGroup;
class Graphic;
class Image;
class RectTransform;

Tween& FadeTo(FadeGroup& group, float alpha, float duration);
Tween& FillTo(Image& image, float amount, float duration);
Tween& ColorTo(Graphic& graphic, Color color, float duration);
Tween& AnchorMove(RectTransform& rect, Vec2 to, float duration);
Tween& SizeTo(RectTransform& rect, Vec2 to, float duration);

}  // namespace engine
