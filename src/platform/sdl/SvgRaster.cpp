/*
 * Parses the SVG, lets librsvg draw it through a cairo surface laid over the Bitmap's own pixels,
 * then turns premultiplied colour into straight colour in place. Cairo must be finished with the
 * memory before that last pass reads it. Each failure returns an empty Bitmap, and the unique_ptrs
 * release the library objects on every path.
 */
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
  // Cairo draws straight into the bitmap: its native-endian ARGB32 is the bitmap's 0xAARRGGBB,
  // premultiplied, so only the alpha is divided out afterwards (no second copy of the pixels).
  Bitmap b(width, height);
  // The surface borrows b's pixels without owning them. Being declared after b, it is destroyed
  // first on the early returns.
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(b.pixels.data()), CAIRO_FORMAT_ARGB32, width, height,
                                          width * 4),
      cairo_surface_destroy);
  // The rows must be packed as the Bitmap's are: a width of 100 needs a stride of exactly 400
  // bytes.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS || cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != width * 4) {
    error = "cairo cannot draw a " + std::to_string(width) + " x " + std::to_string(height) + " raster";
    return {};
  }
  {
    // The inner scope destroys the drawing context before the surface is flushed and released.
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{placement.x, placement.y, placement.width, placement.height};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
      error = std::string("cannot draw the SVG: ") + (gerror ? gerror->message : "unknown fault");
      if (gerror) g_error_free(gerror);
      return {};
    }
  }
  cairo_surface_flush(surface.get());
  surface.reset();
  for (std::uint32_t& p : b.pixels) {
    const std::uint32_t a = AlphaOf(p);
    // At alpha 255 dividing changes nothing, and at alpha 0 there is no colour to recover and the
    // division would be by zero.
    if (a == 0 || a == 255) continue;
    // Adding a / 2 rounds to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The cap
    // keeps a result above 255 from wrapping in the cast.
    auto unmul = [a](std::uint32_t c) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
    p = Argb(static_cast<std::uint8_t>(a), unmul(RedOf(p)), unmul(GreenOf(p)), unmul(BlueOf(p)));
  }
  return b;
}

}  // namespace engine::sdl
