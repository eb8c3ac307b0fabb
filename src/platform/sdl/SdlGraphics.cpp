#include "platform/sdl/SdlGraphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/Canvas.h"
#include "platform/sdl/SdlWindow.h"

namespace engine::sdl {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex) && offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "a DrawVertex is handed to SDL as an SDL_Vertex");

namespace {

// SDL's software rasteriser crashes on large, strongly magnified triangles, as the ground
// makes when the camera is close (its quick copy of upright rectangles rounds the texture
// rectangle to whole texels, and overflows). Those are cut to the target's rectangle and
// split until no side spans more than kMaxSide pixels; texture coordinates and colour are
// interpolated; every other triangle is drawn as it is. This holds for a window whose
// renderer fell back to software as much as for shots.
constexpr float kMaxSide = 256;

struct Bounds {
  float x0, y0, x1, y1;
};

SDL_Vertex Mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto channel = [t](Uint8 p, Uint8 q) {
    return static_cast<Uint8>(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t + 0.5f);
  };
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  v.color = {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b),
             channel(a.color.a, b.color.a)};
  return v;
}

// A new corner on a whole pixel, as every other corner of software drawing is.
SDL_Vertex MixOnPixel(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  SDL_Vertex v = Mix(a, b, t);
  v.position = {std::round(v.position.x), std::round(v.position.y)};
  return v;
}

bool Large(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const float x0 = std::min({a.position.x, b.position.x, c.position.x}), x1 = std::max({a.position.x, b.position.x, c.position.x});
  const float y0 = std::min({a.position.y, b.position.y, c.position.y}), y1 = std::max({a.position.y, b.position.y, c.position.y});
  return x1 - x0 > kMaxSide || y1 - y0 > kMaxSide;
}

// Sutherland-Hodgman against one edge; `inside` is the signed distance to the kept side.
template <class Inside>
void ClipEdge(std::vector<SDL_Vertex>& poly, Inside inside) {
  std::vector<SDL_Vertex> out;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex& a = poly[i];
    const SDL_Vertex& b = poly[(i + 1) % poly.size()];
    const float da = inside(a), db = inside(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(MixOnPixel(a, b, da / (da - db)));
  }
  poly = std::move(out);
}

void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& vertices,
                 std::vector<int>& indices) {
  if (!Large(a, b, c)) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    return;
  }
  // Halve the longest side.
  auto len = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    const float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
    return dx * dx + dy * dy;
  };
  const float ab = len(a, b), bc = len(b, c), ca = len(c, a);
  if (ab >= bc && ab >= ca) {
    const SDL_Vertex m = MixOnPixel(a, b, 0.5f);
    AppendSplit(a, m, c, vertices, indices);
    AppendSplit(m, b, c, vertices, indices);
  } else if (bc >= ca) {
    const SDL_Vertex m = MixOnPixel(b, c, 0.5f);
    AppendSplit(a, b, m, vertices, indices);
    AppendSplit(a, m, c, vertices, indices);
  } else {
    const SDL_Vertex m = MixOnPixel(c, a, 0.5f);
    AppendSplit(a, b, m, vertices, indices);
    AppendSplit(m, b, c, vertices, indices);
  }
}

// The part of triangle a, b, c inside `k`, in small triangles.
void AppendSafe(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Bounds& k,
                std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  std::vector<SDL_Vertex> poly{a, b, c};
  ClipEdge(poly, [&](const SDL_Vertex& v) { return v.position.x - k.x0; });
  ClipEdge(poly, [&](const SDL_Vertex& v) { return k.x1 - v.position.x; });
  ClipEdge(poly, [&](const SDL_Vertex& v) { return v.position.y - k.y0; });
  ClipEdge(poly, [&](const SDL_Vertex& v) { return k.y1 - v.position.y; });
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) AppendSplit(poly[0], poly[i], poly[i + 1], vertices, indices);
}

// Two triangles covering an upright rectangle with an upright texture rectangle and one
// colour, as sprites and panels are: SDL copies those as a scaled blit, which is quick and
// has no seams. `rect`/`uv` receive the rectangle and its texture rectangle.
bool UprightQuad(const SDL_Vertex* t, Bounds& rect, Bounds& uv) {
  float x0 = t[0].position.x, x1 = x0, y0 = t[0].position.y, y1 = y0;
  for (int i = 1; i < 6; ++i) {
    x0 = std::min(x0, t[i].position.x), x1 = std::max(x1, t[i].position.x);
    y0 = std::min(y0, t[i].position.y), y1 = std::max(y1, t[i].position.y);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  float u[2] = {0, 0}, v[2] = {0, 0};
  bool seenU[2] = {false, false}, seenV[2] = {false, false};
  for (int i = 0; i < 6; ++i) {
    const SDL_Vertex& q = t[i];
    const int side = q.position.x == x0 ? 0 : q.position.x == x1 ? 1 : -1;
    const int edge = q.position.y == y0 ? 0 : q.position.y == y1 ? 1 : -1;
    if (side < 0 || edge < 0 || std::memcmp(&q.color, &t[0].color, sizeof q.color) != 0) return false;
    if (seenU[side] && u[side] != q.tex_coord.x) return false;
    if (seenV[edge] && v[edge] != q.tex_coord.y) return false;
    seenU[side] = seenV[edge] = true;
    u[side] = q.tex_coord.x;
    v[edge] = q.tex_coord.y;
  }
  rect = {x0, y0, x1, y1};
  uv = {u[0], v[0], u[1], v[1]};
  return true;
}

void AppendQuad(const Bounds& rect, const Bounds& uv, SDL_Color color, std::vector<SDL_Vertex>& vertices,
                std::vector<int>& indices) {
  const int first = static_cast<int>(vertices.size());
  vertices.push_back({{rect.x0, rect.y0}, color, {uv.x0, uv.y0}});
  vertices.push_back({{rect.x1, rect.y0}, color, {uv.x1, uv.y0}});
  vertices.push_back({{rect.x1, rect.y1}, color, {uv.x1, uv.y1}});
  vertices.push_back({{rect.x0, rect.y1}, color, {uv.x0, uv.y1}});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

bool Inside(const Bounds& r, const Bounds& k) { return r.x0 >= k.x0 && r.y0 >= k.y0 && r.x1 <= k.x1 && r.y1 <= k.y1; }

}  // namespace

struct Graphics::Impl {
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t page = 0;  // the atlas page's id
    int version = 0;
  };
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // software output; owned
  bool software = false;          // drawn by SDL's software rasteriser (into memory or a window)
  std::vector<Texture> textures;  // page * 2 + grey
  bool vsync = false;
  // Kept between frames for their capacity.
  std::vector<SDL_Vertex> snapped, safeVertices;
  std::vector<int> safeIndices;

  ~Impl() {
    for (Texture& t : textures)
      if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
  }

  // The page's texture, brought up to date where the atlas changed since the last upload.
  SDL_Texture* PageTexture(const Atlas& atlas, int page, bool grey) {
    const std::size_t slot = static_cast<std::size_t>(page) * 2 + (grey ? 1 : 0);
    if (textures.size() <= slot) textures.resize(slot + 1);
    Texture& t = textures[slot];
    const AtlasPage& p = atlas.page(page);
    const Bitmap& pixels = grey ? p.grey() : p.color;
    // Another page in this slot (the atlas was cleared), or the page grew: start over.
    if (t.texture && (t.page != p.id || t.width != pixels.width || t.height != pixels.height)) {
      SDL_DestroyTexture(t.texture);
      t = {};
    }
    if (!t.texture) {
      t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                    pixels.height);
      if (!t.texture) return nullptr;
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
      t.width = pixels.width;
      t.height = pixels.height;
      t.page = p.id;
      t.version = 0;
    }
    if (t.version < p.version()) {
      const PixelRect r = t.version == 0 ? PixelRect{0, 0, pixels.width, pixels.height} : p.ChangedSince(t.version);
      const SDL_Rect rect{r.x, r.y, r.width, r.height};
      SDL_UpdateTexture(t.texture, &rect, pixels.pixels.data() + static_cast<std::size_t>(r.y) * pixels.width + r.x,
                        pixels.width * 4);
      t.version = p.version();
    }
    return t.texture;
  }
};

Graphics::Graphics(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Graphics::~Graphics() = default;

std::unique_ptr<Graphics> Graphics::ForWindow(Window& window, bool vsync, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->renderer =
      SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  const bool known = SDL_GetRendererInfo(impl->renderer, &info) == 0;
  impl->vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  impl->software = known && ((info.flags & SDL_RENDERER_SOFTWARE) || std::strcmp(info.name, "software") == 0);
  return std::unique_ptr<Graphics>(new Graphics(std::move(impl)));
}

std::unique_ptr<Graphics> Graphics::Software(int width, int height, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl->target) impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
  if (!impl->renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->software = true;
  return std::unique_ptr<Graphics>(new Graphics(std::move(impl)));
}

void Graphics::ReleaseTextures() {
  for (Impl::Texture& t : impl_->textures)
    if (t.texture) SDL_DestroyTexture(t.texture);
  impl_->textures.clear();
}

void Graphics::Draw(const Canvas& canvas, const Atlas& atlas) {
  SDL_Renderer* r = impl_->renderer;
  // A page the atlas freed (a sharper step let go) frees its textures too.
  for (std::size_t slot = 0; slot < impl_->textures.size(); ++slot) {
    Impl::Texture& t = impl_->textures[slot];
    const int page = static_cast<int>(slot / 2);
    if (t.texture && (page >= atlas.pageCount() || atlas.page(page).id != t.page)) {
      SDL_DestroyTexture(t.texture);
      t = {};
    }
  }
  const Color bg = canvas.background();
  auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
  SDL_RenderClear(r);

  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(canvas.vertices().data());
  // The software rasteriser leaves hairline gaps between triangles that meet at fractional
  // pixels (nine-sliced panels at a scale that is not whole, split triangles); on whole
  // pixels they meet exactly.
  const bool software = impl_->software;
  std::vector<SDL_Vertex>& snapped = impl_->snapped;
  if (software) {
    snapped.assign(vertices, vertices + canvas.vertices().size());
    for (SDL_Vertex& v : snapped) v.position = {std::round(v.position.x), std::round(v.position.y)};
    vertices = snapped.data();
  }
  const int vertexCount = static_cast<int>(canvas.vertices().size());
  const int* indices = canvas.indices().data();
  bool clipped = false;
  PixelRect clip{};
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  const Bounds target{0, 0, static_cast<float>(outW), static_cast<float>(outH)};
  std::vector<SDL_Vertex>& safeVertices = impl_->safeVertices;
  std::vector<int>& safeIndices = impl_->safeIndices;
  for (const DrawBatch& b : canvas.batches()) {
    if (b.indexCount == 0) continue;
    if (b.clipped != clipped || (b.clipped && !(b.clip == clip))) {
      clipped = b.clipped;
      clip = b.clip;
      const SDL_Rect rect{clip.x, clip.y, clip.width, clip.height};
      SDL_RenderSetClipRect(r, clipped ? &rect : nullptr);
    }
    SDL_Texture* texture = impl_->PageTexture(atlas, b.page, b.grey);
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture, b.blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const int* batch = indices + b.firstIndex;
    // Only the software rasteriser needs this; a GPU takes any triangle.
    bool unsafe = false;
    for (int i = 0; software && i + 2 < b.indexCount && !unsafe; i += 3)
      unsafe = Large(vertices[batch[i]], vertices[batch[i + 1]], vertices[batch[i + 2]]);
    if (!unsafe) {
      SDL_RenderGeometry(r, texture, vertices, vertexCount, batch, b.indexCount);
      continue;
    }
    int texW = 1, texH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    safeVertices.clear();
    safeIndices.clear();
    for (int i = 0; i + 2 < b.indexCount; i += 3) {
      const SDL_Vertex &p = vertices[batch[i]], &q = vertices[batch[i + 1]], &t = vertices[batch[i + 2]];
      // A quad whose triangles the rasteriser takes goes as it is, whichever others share
      // its batch: how a quad is drawn never depends on what it is batched with.
      const bool pair = i + 5 < b.indexCount;
      if (!Large(p, q, t) &&
          (!pair || !Large(vertices[batch[i + 3]], vertices[batch[i + 4]], vertices[batch[i + 5]]))) {
        // Shared corners stay shared: the rasteriser knows a pair of triangles as a rectangle
        // to copy by its indices.
        const int take = pair ? 6 : 3;
        const int first = static_cast<int>(safeVertices.size());
        int source[6] = {};
        int copied = 0;
        for (int k = 0; k < take; ++k) {
          int at = 0;
          while (at < copied && source[at] != batch[i + k]) ++at;
          if (at == copied) {
            source[copied++] = batch[i + k];
            safeVertices.push_back(vertices[batch[i + k]]);
          }
          safeIndices.push_back(first + at);
        }
        i += take - 3;
        continue;
      }
      Bounds rect{}, uv{};
      if (pair) {
        const SDL_Vertex quad[6] = {p, q, t, vertices[batch[i + 3]], vertices[batch[i + 4]], vertices[batch[i + 5]]};
        if (UprightQuad(quad, rect, uv)) {
          // On the target it is copied as it is; past its edges it is cut to them first, as
          // long as the part shown still spans a few texels (the blit works in whole texels).
          const Bounds cut{std::max(rect.x0, target.x0), std::max(rect.y0, target.y0), std::min(rect.x1, target.x1),
                           std::min(rect.y1, target.y1)};
          auto at = [](float a0, float a1, float b0, float b1, float x) { return b0 + (b1 - b0) * (x - a0) / (a1 - a0); };
          const Bounds cutUv{at(rect.x0, rect.x1, uv.x0, uv.x1, cut.x0), at(rect.y0, rect.y1, uv.y0, uv.y1, cut.y0),
                             at(rect.x0, rect.x1, uv.x0, uv.x1, cut.x1), at(rect.y0, rect.y1, uv.y0, uv.y1, cut.y1)};
          const bool wide = std::fabs(cutUv.x1 - cutUv.x0) * static_cast<float>(texW) >= 4 &&
                            std::fabs(cutUv.y1 - cutUv.y0) * static_cast<float>(texH) >= 4;
          if (cut.x1 <= cut.x0 || cut.y1 <= cut.y0) {
            i += 3;
            continue;
          }
          if (Inside(rect, target) || wide) {
            AppendQuad(Inside(rect, target) ? rect : cut, Inside(rect, target) ? uv : cutUv, p.color, safeVertices, safeIndices);
            i += 3;
            continue;
          }
        }
      }
      AppendSafe(p, q, t, target, safeVertices, safeIndices);
    }
    if (!safeIndices.empty())
      SDL_RenderGeometry(r, texture, safeVertices.data(), static_cast<int>(safeVertices.size()), safeIndices.data(),
                         static_cast<int>(safeIndices.size()));
  }
  SDL_RenderSetClipRect(r, nullptr);
}

void Graphics::Present() {
  if (!impl_->target) SDL_RenderPresent(impl_->renderer);
}

Bitmap Graphics::ReadPixels() {
  SDL_RenderFlush(impl_->renderer);
  if (impl_->target) {
    SDL_Surface* s = impl_->target;
    Bitmap b(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&b.at(0, y), static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                  static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    return b;
  }
  Bitmap b(outputWidth(), outputHeight());
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, b.pixels.data(), b.width * 4) != 0)
    return {};
  return b;
}

int Graphics::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int Graphics::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

std::string Graphics::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "unknown";
}

bool Graphics::vsync() const { return impl_->vsync; }

SDL_Renderer* Graphics::renderer() const { return impl_->renderer; }

}  // namespace engine::sdl
