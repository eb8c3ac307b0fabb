#pragma once
// A picture over the node's rectangle:
//   Simple  stretched over it (or fitted, keeping the picture's shape, with preserveAspect),
//   Sliced  nine-sliced: the corners keep their size, the edges and middle stretch,
//   Filled  only a part of it, `fillAmount` 0..1, uncovered from one side (horizontal,
//           vertical) or swept round the centre (radial 360, from `fillOrigin`, clockwise
//           or not). A filled picture with a border is sliced first, so a rounded bar
//           fills without stretching its ends.
#include <string_view>

#include "platform/Picture.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start Left or Right, vertical ones Bottom or Top; radial fills start at
// the middle of that side.
enum class FillOrigin { Left, Right, Bottom, Top };

// Slice lines, in the picture's pixels from each edge.
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

class Image : public Graphic {
public:
  Picture picture;  // none: a flat fill of `color`
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  Border border{};
  float borderScale = 1;  // units per picture pixel at the slices
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;

  void SetPicture(std::string_view name) { picture = Pictures().Get(name); }
  void SetFill(float amount) { fillAmount = Clamp01(amount); }

  void DrawUi(Canvas& canvas, const UiFrame& frame, Color tint, float pixelsPerUnit) override;
};

// A picture nine-sliced over `rect`, a rectangle in the frame's units.
void DrawSliced(Canvas& canvas, const UiFrame& frame, const Picture& picture, Rect rect, Border border,
                float borderScale, Color color);

}  // namespace engine
