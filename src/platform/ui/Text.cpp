/*
 * Turns a string into a white picture at the canvas's pixel scale and draws it tinted and aligned
 * in the node's rectangle. DrawUi and Rasterise both go through RasteriseAt, which picks the size
 * that fits the box, and then RasteriseSized, which looks the picture up by key and renders it
 * when it has to be made. Measuring therefore shares its pictures with drawing.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/sdl/SdlText.h"
#include "platform/ui/FontFile.h"
#include "platform/ui/MadePictures.h"
#include "platform/ui/UiCanvas.h"

namespace engine {
namespace {

// Counts successful renderings across all texts; failed ones are left out.
int rasterised = 0;

// 0, 1, 2: left, centre, right (or top, middle, bottom).
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
// Both helpers rely on TextAnchor being declared in rows of three: MiddleRight is 5, so column 2
// and row 1.
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

int Text::rasterisedCount() { return rasterised; }

float Text::drawnFontSize() const {
  if (fontSize >= kMinFontSize) return fontSize;
  // The flag is mutable because the size is asked for by const methods, and it keeps the warning
  // from repeating at every draw.
  if (!warnedSize_) {
    warnedSize_ = true;
    Log::Warning("Text \"" + node().name + "\" asks for size " + std::to_string(static_cast<int>(fontSize)) +
                 ", below the smallest legible size; drawn at " + std::to_string(static_cast<int>(kMinFontSize)));
  }
  return kMinFontSize;
}

Picture Text::Rasterise(float pixelsPerUnit) const {
  UiFrame f;
  // Under no canvas the box is zero, which means no wrapping and no growth.
  return RasteriseAt(pixelsPerUnit, FrameOf(node(), f) ? Vec2{f.rect.width, f.rect.height} : Vec2{});
}

Picture Text::RasteriseAt(float ppu, Vec2 box) const {
  const float authored = drawnFontSize();
  // Growth needs both sides of the box to measure against; without them the authored size is used.
  if (!(sizeFactor > 1) || box.x <= 0 || box.y <= 0) return RasteriseSized(ppu, box.x, authored);
  auto fits = [&](const Picture& p, float slack) {
    return static_cast<float>(p.width()) / ppu <= box.x + slack && static_cast<float>(p.height()) / ppu <= box.y + slack;
  };
  const Picture grown = RasteriseSized(ppu, box.x, authored * sizeFactor);
  // Half a unit of slack absorbs the rounding to whole pixels.
  if (!grown || fits(grown, 0.5f)) return grown;
  // The letters scale with the size, so the share of the box they overran says how far to
  // come back; a text that did not fit as authored stays as authored.
  const float w = static_cast<float>(grown.width()) / ppu, h = static_cast<float>(grown.height()) / ppu;
  // For example, authored 40 with factor 1.5 is tried at 60; if that is 120 high in a box of 100,
  // the next try is 60 * 100 / 120 = 50.
  const float size = authored * sizeFactor * std::min(box.x / w, box.y / h);
  if (size > authored + 1) {
    const Picture between = RasteriseSized(ppu, box.x, size);
    // Checked again because the lines may break differently at the new size.
    if (between && fits(between, 0.5f)) return between;
  }
  return RasteriseSized(ppu, box.x, authored);
}

Picture Text::RasteriseSized(float pixelsPerUnit, float width, float size) const {
  if (text.empty() || !(pixelsPerUnit > 0)) return {};
  sdl::TextRaster r;
  r.fontFile = FontFile(font);
  if (r.fontFile.empty()) return {};
  r.pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
  if (wrap && width > 0) r.wrapWidth = std::max(1, static_cast<int>(std::lround(width * pixelsPerUnit)));
  // Column's 0, 1 and 2 are cast directly, so LineAlign must keep the order left, centre, right.
  r.align = static_cast<sdl::LineAlign>(Column(alignment));
  r.text = text;

  // The key must hold everything that changes the pixels, or two texts would share a wrong
  // picture. The string comes last because it may contain the separator itself.
  const std::string key = "text:" + r.fontFile + "|" + std::to_string(r.pixelSize) + "|" + std::to_string(r.wrapWidth) +
                    "|" + std::to_string(static_cast<int>(r.align)) + "|" + text;
  return MadePicture(
      key,
      [&] {
        std::string error;
        Bitmap pixels = sdl::RenderText(r, error);
        if (pixels.empty()) {
          // A font file that is there but will not open: the next packaged one.
          if (std::string other = FallbackFontFile(r.fontFile); !other.empty()) {
            // The key was built before this, so the fallback's picture stays filed under the font
            // first asked for.
            r.fontFile = other;
            // A separate string, so the log below reports the first font's failure.
            std::string second;
            pixels = sdl::RenderText(r, second);
          }
        }
        if (pixels.empty())
          Log::Error("Text \"" + text + "\" could not be drawn (" + error + ")");
        else
          ++rasterised;
        return pixels;
      },
      pixelsPerUnit);
}

Vec2 Text::PreferredSize() const {
  const UiCanvas* canvas = UiCanvas::Of(node());
  const float ppu = canvas ? canvas->scaleFactor() : 1.f;
  const Picture p = Rasterise(ppu);
  return {static_cast<float>(p.width()) / ppu, static_cast<float>(p.height()) / ppu};
}

void Text::DrawUi(Canvas& canvas, const UiFrame& f, Color tint, float ppu) {
  const Color c = Multiply(color, tint);
  if (c.a <= 0) return;
  const Picture p = RasteriseAt(ppu, {f.rect.width, f.rect.height});
  if (!p) return;
  const float w = static_cast<float>(p.width()) / ppu, h = static_cast<float>(p.height()) / ppu;
  const Rect& r = f.rect;
  const int column = Column(alignment), row = Row(alignment);
  // The picture may be larger than the rectangle; it then overflows away from the aligned edge, or
  // evenly on both sides when centred.
  const float x = column == 0 ? r.x : column == 2 ? r.xMax() - w : r.center().x - w / 2;
  const float y = row == 0 ? r.yMax() - h : row == 2 ? r.y : r.center().y - h / 2;
  const Affine2D& m = f.toScreen;
  // Drawn pixel for pixel when nothing turns or scales it, so the letters stay sharp.
  const bool exact = m.b == 0 && m.c == 0 && std::abs(m.a - ppu) < 1e-4f && std::abs(m.d - ppu) < 1e-4f;
  auto draw = [&](Vec2 offset, Color colour) {
    const Vec2 o{x + offset.x, y + offset.y};
    if (exact) {
      // Rounding puts the origin on a whole pixel, and the picture's own pixel size is used, so no
      // resampling blurs it.
      const Vec2 s = m.Apply(o);
      canvas.DrawPicture(p, {std::round(s.x), std::round(s.y), static_cast<float>(p.width()), static_cast<float>(p.height())},
                         colour);
    } else {
      canvas.DrawQuad(p, {m.Apply(o), m.Apply({o.x + w, o.y}), m.Apply({o.x + w, o.y + h}), m.Apply({o.x, o.y + h})},
                      colour);
    }
  };
  // Drawn first to lie behind the letters. Its alpha follows theirs: 0.35 on a text faded to 0.5
  // gives 0.175.
  if (shadow) draw(shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a});
  draw({}, c);
}

}  // namespace engine
