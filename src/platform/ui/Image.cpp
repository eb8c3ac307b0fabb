/*
 * Draws a picture over a rectangle as a single quad, as nine slices or as a radial fan.
 * Image::DrawUi settles the colour, the picture and the shape, and for horizontal and vertical
 * fills narrows a visible rectangle. Quads are cut to that rectangle together with their texture
 * coordinates, so a partial fill uncovers the picture rather than squeezing it. Positions are
 * worked out in the frame's units and pass through toScreen on their way to the canvas. DrawSliced
 * gives other widgets the nine slices with nothing cut away.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/Canvas.h"

namespace engine {
namespace {

// The part of `dest` inside `visible`, with the matching part of `uv`.
bool Cut(Rect& dest, Rect& uv, const Rect& visible) {
  const float x0 = std::max(dest.x, visible.x), x1 = std::min(dest.xMax(), visible.xMax());
  const float y0 = std::max(dest.y, visible.y), y1 = std::min(dest.yMax(), visible.yMax());
  // The negated tests also reject a NaN position or size in `dest`.
  if (!(x1 > x0) || !(y1 > y0)) return false;
  const float su = dest.width > 0 ? uv.width / dest.width : 0, sv = dest.height > 0 ? uv.height / dest.height : 0;
  // Worked out before `dest` is overwritten, since it needs the old corner. A 100-wide piece with
  // u from 0 to 1, visible for its first 30 units, keeps u from 0 to 0.3.
  uv = {uv.x + (x0 - dest.x) * su, uv.y + (y0 - dest.y) * sv, (x1 - x0) * su, (y1 - y0) * sv};
  dest = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

void DrawPiece(Canvas& canvas, const UiFrame& f, const Picture& picture, Rect dest, Rect uv, const Rect& visible,
               Color color) {
  if (!Cut(dest, uv, visible)) return;
  const Affine2D& m = f.toScreen;
  canvas.DrawQuad(picture,
                  {m.Apply({dest.x, dest.y}), m.Apply({dest.xMax(), dest.y}), m.Apply({dest.xMax(), dest.yMax()}),
                   m.Apply({dest.x, dest.yMax()})},
                  uv, color, 0);
}

// The largest rectangle of the picture's shape inside `r`, centred.
Rect Fit(Rect r, const Picture& picture) {
  if (picture.width() <= 0 || picture.height() <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = static_cast<float>(picture.width()) / static_cast<float>(picture.height());
  // A square picture in a 100 by 50 rectangle: 2 is more than 1, so the width becomes 50 and x
  // moves in by 25.
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  const float h = r.width / aspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

float OriginDegrees(FillOrigin o) {
  switch (o) {
    case FillOrigin::Bottom: return -90;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: break;
  }
  return 180;
}

// A sweep from the middle of one side round the centre, in the rectangle's own proportions.
void DrawRadial(Canvas& canvas, const UiFrame& f, const Picture& picture, Rect r, float amount, FillOrigin origin,
                bool clockwise, Color color) {
  const float sweep = amount * 360;
  const float start = OriginDegrees(origin), dir = clockwise ? -1.f : 1.f;
  const Vec2 centre = r.center(), half{r.width / 2, r.height / 2};
  std::vector<Vec2> points{f.toScreen.Apply(centre)};
  std::vector<Vec2> uv{{0.5f, 0.5f}};
  auto add = [&](float t) {
    const float a = (start + dir * t) * Deg2Rad;
    const Vec2 d{std::cos(a), std::sin(a)};
    // At 45 degrees both parts are about 0.707 and scale up to 1, the corner itself. The clamp
    // below takes off rounding error, so the texture coordinates stay within 0 to 1.
    const float k = 1 / std::max(std::abs(d.x), std::abs(d.y));  // onto the square's edge
    const Vec2 q{Clamp(d.x * k, -1, 1), Clamp(d.y * k, -1, 1)};
    points.push_back(f.toScreen.Apply({centre.x + q.x * half.x, centre.y + q.y * half.y}));
    uv.push_back({(q.x + 1) / 2, (q.y + 1) / 2});
  };
  // Every origin is the middle of a side, so the corners come at 45, 135, 225 and 315 degrees.
  add(0);
  // Corner points keep the outline on the rectangle's edge instead of cutting across it. A third
  // of a turn sweeps 120 degrees and adds points at 0, 45 and 120.
  for (float corner = 45; corner < sweep; corner += 90) add(corner);
  add(sweep);
  std::vector<int> indices;
  // A fan round point 0, the centre: four points give the triangles 0, 1, 2 and 0, 2, 3.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  canvas.DrawTriangles(picture, points, uv, indices, color);
}

// Nine pieces: the corners keep their size, edges and middle stretch; only what lies in
// `visible` is drawn.
void DrawSlices(Canvas& canvas, const UiFrame& f, const Picture& pic, Rect r, const Border& border, float borderScale,
                const Rect& visible, Color c) {
  // Slices wider than the rectangle shrink together, so the corners still meet.
  float L = border.left * borderScale, R = border.right * borderScale;
  float B = border.bottom * borderScale, T = border.top * borderScale;
  // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each. Only the drawn size
  // shrinks; the texture coordinates below still take in the whole corners.
  if (L + R > r.width && L + R > 0) {
    const float k = r.width / (L + R);
    L *= k;
    R *= k;
  }
  if (B + T > r.height && B + T > 0) {
    const float k = r.height / (B + T);
    B *= k;
    T *= k;
  }
  const float pw = static_cast<float>(pic.width()), ph = static_cast<float>(pic.height());
  const std::array<float, 4> xs{r.x, r.x + L, r.xMax() - R, r.xMax()};
  const std::array<float, 4> ys{r.y, r.y + B, r.yMax() - T, r.yMax()};
  std::array<float, 4> us{0, border.left / pw, 1 - border.right / pw, 1};
  std::array<float, 4> vs{0, border.bottom / ph, 1 - border.top / ph, 1};
  // Slices that meet leave the stretched pieces no texels: they stretch the middle one.
  auto keepMiddle = [](std::array<float, 4>& t, float texels) {
    // The middle gets at least one texel: in a 100-texel picture, borders of 50 and 50 both land
    // on 0.5 and are moved to 0.495 and 0.505.
    if (t[2] - t[1] >= 1 / texels) return;
    const float mid = Clamp((t[1] + t[2]) / 2, 0.5f / texels, 1 - 0.5f / texels);
    t[1] = mid - 0.5f / texels;
    t[2] = mid + 0.5f / texels;
  };
  keepMiddle(us, pw);
  keepMiddle(vs, ph);
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t i = 0; i < 3; ++i) {
      const Rect dest{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      const Rect uv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      if (dest.width > 0 && dest.height > 0) DrawPiece(canvas, f, pic, dest, uv, visible, c);
    }
}

}  // namespace

void DrawSliced(Canvas& canvas, const UiFrame& frame, const Picture& picture, Rect rect, Border border,
                float borderScale, Color color) {
  if (color.a > 0 && picture) DrawSlices(canvas, frame, picture, rect, border, borderScale, rect, color);
}

void Image::DrawUi(Canvas& canvas, const UiFrame& f, Color tint, float) {
  const Color c = Multiply(color, tint);
  if (c.a <= 0) return;
  const Picture pic = picture ? picture : Pictures().white();
  const bool filled = type == ImageType::Filled;
  const bool sliced = type == ImageType::Sliced || (filled && !border.empty() && fillMethod != FillMethod::Radial360);
  const float amount = filled ? Clamp01(fillAmount) : 1.f;
  if (amount <= 0) return;

  Rect r = f.rect;
  // Tests `picture` rather than `pic`, so a flat fill covers the whole rectangle instead of taking
  // the white picture's shape.
  if (preserveAspect && !sliced && picture) r = Fit(r, picture);

  // A full radial fill needs no fan and goes on to the plain quad below.
  if (filled && fillMethod == FillMethod::Radial360 && amount < 1) {
    DrawRadial(canvas, f, pic, r, amount, fillOrigin, fillClockwise, c);
    return;
  }

  Rect visible = r;
  if (filled && fillMethod == FillMethod::Horizontal) {
    visible.width = r.width * amount;
    // Filling from the right keeps the far edge fixed: a rectangle from 10 to 110 at 0.25 shows 85
    // to 110.
    if (fillOrigin == FillOrigin::Right) visible.x = r.xMax() - visible.width;
  } else if (filled && fillMethod == FillMethod::Vertical) {
    visible.height = r.height * amount;
    if (fillOrigin == FillOrigin::Top) visible.y = r.yMax() - visible.height;
  }

  // DrawSlices divides by the picture's size, so a picture without one is drawn as a plain quad.
  if (!sliced || pic.width() <= 0 || pic.height() <= 0) {
    DrawPiece(canvas, f, pic, r, {0, 0, 1, 1}, visible, c);
    return;
  }
  DrawSlices(canvas, f, pic, r, border, borderScale, visible, c);
}

}  // namespace engine
