#pragma once
// Pixels in memory: 32-bit 0xAARRGGBB, straight alpha, rows from the top. This is the
// form pictures are loaded into, packed from and written out as.
#include <cstdint>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width × height

  Bitmap() = default;
  Bitmap(int w, int h, std::uint32_t fill = 0) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A rectangle of whole pixels, origin at the top left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both.
constexpr PixelRect Union(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
  const int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
  const int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
  return {x0, y0, x1 - x0, y1 - y0};
}

constexpr std::uint32_t Argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}
constexpr std::uint8_t AlphaOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
constexpr std::uint8_t RedOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
constexpr std::uint8_t GreenOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
constexpr std::uint8_t BlueOf(std::uint32_t p) { return static_cast<std::uint8_t>(p); }

// The grey a pixel turns into at full grayscale: its luma (BT.601 weights), alpha kept.
constexpr std::uint32_t GreyOf(std::uint32_t p) {
  const std::uint32_t y = (299u * RedOf(p) + 587u * GreenOf(p) + 114u * BlueOf(p) + 500u) / 1000u;
  return Argb(AlphaOf(p), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(y));
}

}  // namespace engine
