#pragma once
// What one frame is drawn into: a list of textured triangles in batches, which a backend
// (the window's renderer, or the software renderer of a screenshot) hands to the GPU
// as they are. The world is drawn into it first, then the screen-space layers (the UI)
// on top through the same calls.
//
// Positions given to the drawing calls are screen pixels with the origin at the bottom
// left, y up. A grayscale amount between 0 and 1 mixes the picture with its grey twin:
// the colour page is drawn scaled by (1 - g), then the grey page is added scaled by g,
// which is exactly the mix over whatever lies below.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Math.h"
#include "platform/Picture.h"

namespace engine {

// Laid out as SDL_Vertex, so a batch goes to the renderer without a copy. Backend
// convention: pixels from the top left.
struct DrawVertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

enum class BlendMode : std::uint8_t { Alpha, Add };

struct DrawBatch {
  int page = 0;  // atlas page
  bool grey = false;  // the page's grey twin
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  PixelRect clip{};  // backend convention, when clipped
  int firstIndex = 0, indexCount = 0;
};

class Canvas {
public:
  Canvas(int width, int height) { Reset(width, height); }

  // Starts a new frame (buffers keep their capacity).
  void Reset(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  void Clear(Color background) { background_ = background; }
  Color background() const { return background_; }

  // A picture over four corners: bottom left, bottom right, top right, top left.
  void DrawQuad(const Picture& picture, const std::array<Vec2, 4>& corners, Color color = {}, float grayscale = 0);
  // Only the part `crop` of the picture (0..1 of its width and height, y up), over the corners.
  void DrawQuad(const Picture& picture, const std::array<Vec2, 4>& corners, Rect crop, Color color, float grayscale);
  void DrawPicture(const Picture& picture, Rect rect, Color color = {}, float grayscale = 0);
  void DrawPictureAt(const Picture& picture, Vec2 center, Vec2 size, float rotationDegrees, Color color = {},
                     float grayscale = 0);
  void FillRect(Rect rect, Color color);
  // Any shape: triangles over points with their places in the picture (0..1, y up), for
  // radial fills and the like.
  void DrawTriangles(const Picture& picture, std::span<const Vec2> points, std::span<const Vec2> pictureUv,
                     std::span<const int> indices, Color color = {}, float grayscale = 0);

  // Clipping nests: each rectangle is cut by the ones outside it. Scroll views use it.
  void PushClip(Rect rect);
  void PopClip();

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

private:
  struct Pass {
    bool grey;
    BlendMode blend;
    std::uint8_t r, g, b;
  };
  int Passes(Color color, float grayscale, std::array<Pass, 2>& passes, std::uint8_t& alpha) const;
  void Begin(const PictureData& d, const Pass& pass);
  DrawVertex Vertex(Vec2 p, float u, float v, const Pass& pass, std::uint8_t alpha) const;

  int width_ = 0, height_ = 0;
  Color background_{0, 0, 0, 1};
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawBatch> batches_;
  std::vector<PixelRect> clips_;
};

// What drawing `picture` over screen `corners` (the part cropWidth × cropHeight of it) draws
// from: a sharper step of it when the quad covers more screen pixels than it has. Anything
// drawn grey keeps its base: a grey page twin of every step would double their memory for
// what is dimmed anyway.
const PictureData* SharpestFor(const PictureData& picture, const std::array<Vec2, 4>& corners, float grayscale,
                               float cropWidth = 1, float cropHeight = 1);

}  // namespace engine
