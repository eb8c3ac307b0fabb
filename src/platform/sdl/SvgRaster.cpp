#include "platform/sdl/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace engine::sdl {

Bitmap RasterSvg(std::string_view document, int width, int height, SvgPlacement placement, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "an empty raster size";
    return {};
  }
  GError* gerror = nullptr;
  std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &gerror),
      g_object_unref);
  if (!handle) {
    error = std::string("not a readable SVG: ") + (gerror ? gerror->message : "unknown fault");
    if (gerror) g_error_free(gerror);
    return {};
  }
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "no memory for a " + std::to_string(width) + " x " + std::to_string(height) + " raster";
    return {};
  }
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  const RsvgRectangle viewport{placement.x, placement.y, placement.width, placement.height};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
    error = std::string("cannot draw the SVG: ") + (gerror ? gerror->message : "unknown fault");
    if (gerror) g_error_free(gerror);
    return {};
  }
  cairo_surface_flush(surface.get());
  // Cairo keeps premultiplied native-endian ARGB; bitmaps keep straight alpha.
  Bitmap b(width, height);
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t a = AlphaOf(p);
      if (a == 0) continue;
      auto unmul = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
      b.at(x, y) = Argb(static_cast<std::uint8_t>(a), unmul(RedOf(p)), unmul(GreenOf(p)), unmul(BlueOf(p)));
    }
  }
  return b;
}

}  // namespace engine::sdl
