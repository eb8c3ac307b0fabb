#include "platform/sdl/SdlGraphics.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/Canvas.h"
#include "platform/sdl/SdlWindow.h"

namespace engine::sdl {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex) && offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "a DrawVertex is handed to SDL as an SDL_Vertex");

struct Graphics::Impl {
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t page = 0;  // the atlas page's id
    int version = 0;
  };
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;  // software output; owned
  std::vector<Texture> textures;  // page * 2 + grey
  bool vsync = false;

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
    // Another page in this slot (the atlas was cleared): start over.
    if (t.texture && t.page != p.id) {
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
  impl->vsync = SDL_GetRendererInfo(impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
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
  return std::unique_ptr<Graphics>(new Graphics(std::move(impl)));
}

void Graphics::Draw(const Canvas& canvas, const Atlas& atlas) {
  SDL_Renderer* r = impl_->renderer;
  const Color bg = canvas.background();
  auto byte = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, byte(bg.r), byte(bg.g), byte(bg.b), byte(bg.a));
  SDL_RenderClear(r);

  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(canvas.vertices().data());
  const int vertexCount = static_cast<int>(canvas.vertices().size());
  const int* indices = canvas.indices().data();
  bool clipped = false;
  PixelRect clip{};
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
    SDL_RenderGeometry(r, texture, vertices, vertexCount, indices + b.firstIndex, b.indexCount);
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
