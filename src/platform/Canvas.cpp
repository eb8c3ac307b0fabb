/*
 * Turns drawing calls into one growing list of vertices, indices and batches. A call resolves its
 * picture, lets SharpestFor pick the step to draw from and asks Passes for colours and blend
 * modes; for each pass, Begin then continues or opens a batch before geometry is appended and
 * counted. The rectangle helpers all end in the cropped DrawQuad, while DrawTriangles follows the
 * same path by itself. The top of clips_ decides the clip of each batch, so PushClip and PopClip
 * must enclose the calls they cut.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {
namespace {

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); }

// Grayscale amounts this close to an end draw in one pass: the difference is below a step of 8-bit colour.
constexpr float kGreyEpsilon = 1.f / 512;

}  // namespace

void Canvas::Reset(int width, int height) {
  assert(width > 0 && height > 0 && "a canvas has a positive size");
  width_ = width;
  height_ = height;
  background_ = {0, 0, 0, 1};
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  // A clip left pushed in one frame must not cut the next.
  clips_.clear();
}

// Fills `passes` and returns how many of them to draw. The result is 0 when nothing would show:
// the alpha rounds to 0 or the current clip is empty.
int Canvas::Passes(Color color, float grayscale, std::array<Pass, 2>& passes, std::uint8_t& alpha) const {
  alpha = Byte(color.a);
  if (alpha == 0) return 0;
  if (!clips_.empty() && clips_.back().empty()) return 0;
  const float g = Clamp01(grayscale);
  if (g < kGreyEpsilon) {
    passes[0] = {false, BlendMode::Alpha, Byte(color.r), Byte(color.g), Byte(color.b)};
    return 1;
  }
  if (g > 1 - kGreyEpsilon) {
    passes[0] = {true, BlendMode::Alpha, Byte(color.r), Byte(color.g), Byte(color.b)};
    return 1;
  }
  // The two tints add up to the full one: white at g = 0.25 gives 191 for the colour pass and 64
  // for the grey pass, 255 together. The order matters, as the Alpha pass dims what lies below and
  // the Add pass goes on top of that.
  const float c = 1 - g;
  passes[0] = {false, BlendMode::Alpha, Byte(color.r * c), Byte(color.g * c), Byte(color.b * c)};
  passes[1] = {true, BlendMode::Add, Byte(color.r * g), Byte(color.g * g), Byte(color.b * g)};
  return 2;
}

// Only the last batch can be continued, since joining an earlier one would change the drawing
// order. A new batch starts at the end of indices_ with a count of 0, so the caller must append
// its indices next and add their number to the batch.
void Canvas::Begin(const PictureData& d, const Pass& pass) {
  const bool clipped = !clips_.empty();
  const PixelRect clip = clipped ? clips_.back() : PixelRect{};
  if (!batches_.empty()) {
    const DrawBatch& last = batches_.back();
    if (last.page == d.region.page && last.grey == pass.grey && last.blend == pass.blend && last.clipped == clipped &&
        last.clip == clip)
      return;
  }
  batches_.push_back(DrawBatch{.page = d.region.page,
                               .grey = pass.grey,
                               .blend = pass.blend,
                               .clipped = clipped,
                               .clip = clip,
                               .firstIndex = static_cast<int>(indices_.size()),
                               .indexCount = 0});
}

DrawVertex Canvas::Vertex(Vec2 p, float u, float v, const Pass& pass, std::uint8_t alpha) const {
  // Flips y to count from the top: at height 600, y = 100 becomes 500.
  return {p.x, static_cast<float>(height_) - p.y, pass.r, pass.g, pass.b, alpha, u, v};
}

const PictureData* SharpestFor(const PictureData& d, const std::array<Vec2, 4>& corners, float grayscale, float cropWidth,
                               float cropHeight) {
  if (d.detailSource < 0 && !d.base) return &d;
  if (grayscale > 0) return d.base ? d.base : &d;
  // Screen pixels per picture pixel along the more stretched side: a 100 × 50 picture drawn at 300
  // × 100 gives max(3, 2) = 3. Edge lengths are used so that rotation does not change the result,
  // and an empty side counts as 0 instead of being divided by.
  const float w = (corners[1] - corners[0]).Length(), h = (corners[3] - corners[0]).Length();
  const float pw = static_cast<float>(d.region.rect.width) * cropWidth, ph = static_cast<float>(d.region.rect.height) * cropHeight;
  const float scale = std::max(pw > 0 ? w / pw : 0.f, ph > 0 ? h / ph : 0.f);
  return Pictures().ForScale(d, scale);
}

void Canvas::DrawQuad(const Picture& picture, const std::array<Vec2, 4>& corners, Color color, float grayscale) {
  DrawQuad(picture, corners, Rect{0, 0, 1, 1}, color, grayscale);
}

void Canvas::DrawQuad(const Picture& picture, const std::array<Vec2, 4>& corners, Rect crop, Color color,
                      float grayscale) {
  const PictureData* d = picture.data();
  if (!d || !d->region) return;
  d = SharpestFor(*d, corners, grayscale, crop.width, crop.height);
  std::array<Pass, 2> passes;
  std::uint8_t alpha = 0;
  const int n = Passes(color, grayscale, passes, alpha);
  const float du = d->u1 - d->u0, dv = d->v1 - d->v0;
  const float uL = d->u0 + du * crop.x, uR = d->u0 + du * crop.xMax();
  // The crop counts y upward while v runs down from the picture's top, hence the 1 - y. A crop
  // with y = 0 and height 0.25 spans 0.75 to 1 of the v range, the bottom quarter.
  const float vT = d->v0 + dv * (1 - crop.yMax()), vB = d->v0 + dv * (1 - crop.y);
  for (int i = 0; i < n; ++i) {
    const Pass& pass = passes[static_cast<std::size_t>(i)];
    Begin(*d, pass);
    // Read before this pass adds its corners, as indices count from the start of vertices_. Each
    // pass needs its own four vertices because the tint is stored in them.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(Vertex(corners[0], uL, vB, pass, alpha));
    vertices_.push_back(Vertex(corners[1], uR, vB, pass, alpha));
    vertices_.push_back(Vertex(corners[2], uR, vT, pass, alpha));
    vertices_.push_back(Vertex(corners[3], uL, vT, pass, alpha));
    // Split along the bottom-right to top-left diagonal: SDL's software renderer knows
    // this pair as a rectangle and copies it instead of filling two triangles.
    indices_.insert(indices_.end(), {base, base + 1, base + 3, base + 1, base + 2, base + 3});
    batches_.back().indexCount += 6;
  }
}

void Canvas::DrawPicture(const Picture& picture, Rect r, Color color, float grayscale) {
  DrawQuad(picture, {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}, color,
           grayscale);
}

void Canvas::DrawPictureAt(const Picture& picture, Vec2 center, Vec2 size, float rotationDegrees, Color color,
                         float grayscale) {
  const Vec2 h = size * 0.5f;
  std::array<Vec2, 4> corners{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
  // Turns each corner about the origin before moving it, so the picture spins around its center.
  for (Vec2& c : corners) c = (rotationDegrees != 0 ? Rotate(c, rotationDegrees) : c) + center;
  DrawQuad(picture, corners, color, grayscale);
}

void Canvas::FillRect(Rect rect, Color color) { DrawPicture(Pictures().white(), rect, color); }

void Canvas::DrawTriangles(const Picture& picture, std::span<const Vec2> points, std::span<const Vec2> pictureUv,
                           std::span<const int> indices, Color color, float grayscale) {
  assert(points.size() == pictureUv.size() && "every point has its place in the picture");
  const PictureData* d = picture.data();
  if (!d || !d->region || indices.empty()) return;
  if (d->detailSource >= 0 || d->base) {
    // The points' spread on screen against their spread in the picture.
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0, u0 = pictureUv[0].x, u1 = u0, v0 = pictureUv[0].y, v1 = v0;
    for (std::size_t k = 1; k < points.size(); ++k) {
      x0 = std::min(x0, points[k].x), x1 = std::max(x1, points[k].x), y0 = std::min(y0, points[k].y), y1 = std::max(y1, points[k].y);
      u0 = std::min(u0, pictureUv[k].x), u1 = std::max(u1, pictureUv[k].x), v0 = std::min(v0, pictureUv[k].y), v1 = std::max(v1, pictureUv[k].y);
    }
    // The two bounding boxes stand in for a quad and its crop: points that span half the picture's
    // width are measured against half its pixels.
    d = SharpestFor(*d, {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, grayscale, u1 - u0, v1 - v0);
  }
  std::array<Pass, 2> passes;
  std::uint8_t alpha = 0;
  const int n = Passes(color, grayscale, passes, alpha);
  for (int i = 0; i < n; ++i) {
    const Pass& pass = passes[static_cast<std::size_t>(i)];
    Begin(*d, pass);
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t k = 0; k < points.size(); ++k)
      vertices_.push_back(Vertex(points[k], d->u0 + (d->u1 - d->u0) * pictureUv[k].x,
                                 d->v0 + (d->v1 - d->v0) * (1 - pictureUv[k].y), pass, alpha));
    for (int index : indices) {
      assert(index >= 0 && static_cast<std::size_t>(index) < points.size() && "a triangle index names a point");
      // The caller's indices count from its own first point, so they are shifted to where this
      // pass put that point.
      indices_.push_back(base + index);
    }
    batches_.back().indexCount += static_cast<int>(indices.size());
  }
}

void Canvas::PushClip(Rect r) {
  // Rounds outward, so a partly covered pixel stays inside, and flips y: at height 100, a
  // rectangle from y = 10.5 to 30.5 becomes y0 = 69 and y1 = 90.
  const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.xMax()));
  const int y0 = static_cast<int>(std::floor(static_cast<float>(height_) - r.yMax()));
  const int y1 = static_cast<int>(std::ceil(static_cast<float>(height_) - r.y));
  PixelRect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // The top entry is already cut by those below it, so one intersection is enough. Rectangles that
  // do not meet give a size of 0, which is still pushed to keep PopClip balanced.
  if (!clips_.empty()) {
    const PixelRect& o = clips_.back();
    const int ix0 = std::max(c.x, o.x), iy0 = std::max(c.y, o.y);
    const int ix1 = std::min(c.x + c.width, o.x + o.width), iy1 = std::min(c.y + c.height, o.y + o.height);
    c = {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
  }
  clips_.push_back(c);
}

void Canvas::PopClip() {
  assert(!clips_.empty() && "PopClip without PushClip");
  clips_.pop_back();
}

}  // namespace engine
