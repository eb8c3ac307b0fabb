/*
 * Builds the kind catalogue from the picture table. RunKinds goes through the ItemGroup values in
 * order, finds the table entry for each, settles its name, draws its picture and records the
 * average colour. ComposePicture does the drawing, using Recolour for the tint and Blit for
 * scaling and layering, all on straight-alpha pixels. A plain emoji is stored just as a name from
 * EmojiPictureName, while a composed picture is also written as two PNG files. Faults are counted
 * rather than ending the loop, and the catalogue itself is written last, only when the count is
 * zero.
 */
#include "tools/KindCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/Picture.h"
#include "platform/PicturePixels.h"
#include "platform/Png.h"
#include "records/ContentLibrary.h"
#include "records/ContentReader.h"
#include "records/ItemGroup.h"
#include "tools/KindNames.h"

namespace {

// Also the source name in fault messages, so they point at the table.
constexpr const char* kTableFile = "kind_pictures.json";
constexpr const char* kComposedFolder = "pictures/kinds";

// Code points of UTF-8 text; the variation selector is left out (the font draws the
// colour glyph either way, and it would only make names differ for the same picture).
std::vector<std::uint32_t> CodePoints(const std::string& text) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // n is how many continuation bytes follow the lead byte, or -1 when the byte cannot start a
    // character. For "🐱" (f0 9f 90 b1) the lead f0 gives 3, its low three bits are 0, and the
    // six-bit pieces 1f, 10 and 31 join to 1f431.
    const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A bad lead byte or a character cut off at the end rejects the whole text, not just that
    // character.
    if (n < 0 || i + static_cast<std::size_t>(n) >= text.size()) return {};
    std::uint32_t cp = n == 0 ? c : c & (0x3fu >> n);
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3fu);
    i += static_cast<std::size_t>(n) + 1;
    if (cp != 0xfe0f) out.push_back(cp);
  }
  return out;
}

struct Rgb {
  float r, g, b;
};

// Hue, saturation and lightness, all 0..1.
void ToHsl(Rgb c, float& h, float& s, float& l) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  l = (mx + mn) / 2;
  h = s = 0;
  // Greys have no hue, and dividing by their near-zero spread would be meaningless, so h and s
  // stay 0.
  if (mx - mn < 1e-6f) return;
  const float d = mx - mn;
  s = l > 0.5f ? d / (2 - mx - mn) : d / (mx + mn);
  // The hue is counted in sixths of the circle from red. The 6 keeps it positive when blue exceeds
  // green: (1, 0, 0.5) gives -0.5 + 6 = 5.5, then 0.917 after the division.
  if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6.f : 0.f);
  else if (mx == c.g) h = (c.b - c.r) / d + 2;
  else h = (c.r - c.g) / d + 4;
  h /= 6;
}

// One channel of a hue, ramping between the low value p and the high value q. FromHsl passes hues
// at most a third of a turn outside 0..1, so a single wrap each way is enough.
float HueToChannel(float p, float q, float t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.f / 6) return p + (q - p) * 6 * t;
  if (t < 0.5f) return q;
  if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
  return p;
}

Rgb FromHsl(float h, float s, float l) {
  if (s <= 0) return {l, l, l};
  // q and p are the largest and smallest channel, with l midway between them: l = 0.5 and s = 1
  // give q = 1 and p = 0.
  const float q = l < 0.5f ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
  return {HueToChannel(p, q, h + 1.f / 3), HueToChannel(p, q, h), HueToChannel(p, q, h - 1.f / 3)};
}

// Clamping comes before rounding, so the cast cannot wrap round.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(engine::Clamp01(v) * 255)); }

// Takes the tint's hue and saturation and keeps the glyph's shading, lifted or lowered by
// the tint's lightness, so a red balloon tinted yellow still looks like a balloon.
void Recolour(engine::Bitmap& b, engine::Color tint) {
  float th, ts, tl;
  ToHsl({tint.r, tint.g, tint.b}, th, ts, tl);
  for (std::uint32_t& p : b.pixels) {
    if (engine::AlphaOf(p) == 0) continue;
    float h, s, l;
    ToHsl({engine::RedOf(p) / 255.f, engine::GreenOf(p) / 255.f, engine::BlueOf(p) / 255.f}, h, s, l);
    // A tint of lightness 0.5, such as pure yellow, leaves the shading alone; white adds 0.4 and
    // black takes 0.4 away. A grey tint has no saturation and so turns the glyph grey.
    const Rgb out = FromHsl(th, ts, engine::Clamp01(l + (tl - 0.5f) * 0.8f));
    p = engine::Argb(engine::AlphaOf(p), Byte(out.r), Byte(out.g), Byte(out.b));
  }
}

// Straight-alpha "over".
std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
  const float sa = engine::AlphaOf(src) / 255.f, da = engine::AlphaOf(dst) / 255.f;
  const float a = sa + da * (1 - sa);
  // Two clear pixels would otherwise divide by zero in mix.
  if (a <= 0) return 0;
  // Colours are weighted by alpha for the sum, then divided by the resulting alpha to make them
  // straight again.
  auto mix = [&](std::uint8_t s, std::uint8_t d) { return (s / 255.f * sa + d / 255.f * da * (1 - sa)) / a; };
  return engine::Argb(Byte(a), Byte(mix(engine::RedOf(src), engine::RedOf(dst))),
                      Byte(mix(engine::GreenOf(src), engine::GreenOf(dst))), Byte(mix(engine::BlueOf(src), engine::BlueOf(dst))));
}

// Draws `src` scaled to w × h with its centre at (cx, cy) (pixels, y down), averaging the
// source pixels each target pixel covers.
void Blit(engine::Bitmap& dst, const engine::Bitmap& src, float cx, float cy, float w, float h) {
  if (w <= 0 || h <= 0) return;
  const float x0 = cx - w / 2, y0 = cy - h / 2;
  // The loops are clipped to the target, so a picture reaching past its edges is cut rather than
  // written outside.
  for (int y = std::max(0, static_cast<int>(std::floor(y0))); y < std::min(dst.height, static_cast<int>(std::ceil(y0 + h))); ++y) {
    for (int x = std::max(0, static_cast<int>(std::floor(x0))); x < std::min(dst.width, static_cast<int>(std::ceil(x0 + w))); ++x) {
      // The target pixel's span in source pixels. Drawing 100 pixels at a width of 50, target
      // pixel 3 covers source 6 to 8.
      const float u0 = (x - x0) / w * src.width, u1 = (x + 1 - x0) / w * src.width;
      const float v0 = (y - y0) / h * src.height, v1 = (y + 1 - y0) / h * src.height;
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      // At least one row is sampled even when enlarging, where a span can be narrower than a
      // source pixel; the columns below do the same.
      for (int sy = std::max(0, static_cast<int>(v0)); sy < std::min(src.height, std::max(static_cast<int>(v0) + 1, static_cast<int>(std::ceil(v1)))); ++sy) {
        for (int sx = std::max(0, static_cast<int>(u0)); sx < std::min(src.width, std::max(static_cast<int>(u0) + 1, static_cast<int>(std::ceil(u1)))); ++sx) {
          const std::uint32_t p = src.at(sx, sy);
          const float pa = engine::AlphaOf(p) / 255.f;
          // Weighting by alpha stops the hidden colour of clear pixels from bleeding into the
          // edges.
          r += engine::RedOf(p) / 255.f * pa;
          g += engine::GreenOf(p) / 255.f * pa;
          b += engine::BlueOf(p) / 255.f * pa;
          a += pa;
          ++n;
        }
      }
      if (n == 0 || a <= 0) continue;
      // Alpha is averaged over all samples but colour only over the visible amount: one opaque red
      // and one clear pixel give full red at half alpha.
      const std::uint32_t s = engine::Argb(Byte(a / n), Byte(r / a), Byte(g / a), Byte(b / a));
      dst.at(x, y) = Over(dst.at(x, y), s);
    }
  }
}

// Puts each kind on its own line. The last one gets no comma, since JSON allows none there.
std::string ToText(const KindsDocument& doc) {
  std::string out = "{\n  \"kinds\": [\n";
  for (std::size_t i = 0; i < doc.kinds.size(); ++i) {
    out += "    " + engine::DumpJson(engine::ToJsonValue(doc.kinds[i]));
    out += i + 1 < doc.kinds.size() ? ",\n" : "\n";
  }
  return out + "  ]\n}\n";
}

}  // namespace

std::string EmojiPictureName(const std::string& glyph) {
  const std::vector<std::uint32_t> points = CodePoints(glyph);
  // An empty or malformed glyph yields an empty name rather than a bare "emoji:".
  if (points.empty()) return "";
  std::string name = "emoji:";
  for (std::size_t i = 0; i < points.size(); ++i) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(points[i]));
    if (i > 0) name += '-';
    name += hex;
  }
  return name;
}

engine::Color AverageColor(const engine::Bitmap& bitmap) {
  double r = 0, g = 0, b = 0, a = 0;
  for (std::uint32_t p : bitmap.pixels) {
    const double pa = engine::AlphaOf(p) / 255.0;
    r += engine::RedOf(p) / 255.0 * pa;
    g += engine::GreenOf(p) / 255.0 * pa;
    b += engine::BlueOf(p) / 255.0 * pa;
    a += pa;
  }
  if (a <= 0) return {0, 0, 0, 0};
  // Three decimals are kept, so 0.12345 becomes 0.123.
  auto round3 = [](double v) { return static_cast<float>(std::round(v * 1000) / 1000); };
  return {round3(r / a), round3(g / a), round3(b / a), 1};
}

engine::Bitmap ComposePicture(const KindPicture& picture, const std::filesystem::path& contentDir, int step, std::string& error) {
  engine::Bitmap base = engine::RenderEmojiPixels(picture.emoji, error, contentDir, step);
  if (base.empty()) return {};
  // Only the base glyph is tinted; the overlay keeps its own colours.
  if (!(picture.tint == engine::Color{})) Recolour(base, picture.tint);
  // The cell's size whatever the glyph came from (the font has base pixels only).
  engine::Bitmap out(engine::kEmojiCellWidth << step, engine::kEmojiCellHeight << step);
  const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
  // Stretched glyphs stand on the cell's bottom edge, as a taller balloon would.
  const float sh = h * picture.stretch.y;
  // The centre is set so that the bottom edge stays at h. A stretch of 1.5 runs from -0.5h to h,
  // and Blit cuts off what rises above the cell.
  Blit(out, base, w / 2, h - sh / 2, w * picture.stretch.x, sh);
  if (!picture.overlay.empty()) {
    engine::Bitmap top = engine::RenderEmojiPixels(picture.overlay, error, contentDir, step);
    if (top.empty()) return {};
    // The offset's y points up while pixel rows count down, hence the minus: an offset of (0.25,
    // 0.25) centres the overlay at three quarters of the width and one quarter of the height.
    Blit(out, top, w / 2 + picture.overlayOffset.x * w, h / 2 - picture.overlayOffset.y * h, w * picture.overlayScale,
         h * picture.overlayScale);
  }
  return out;
}

int RunKinds(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
  std::vector<ContentIssue> issues;
  KindPictureTable table;
  std::string text;
  {
    std::ifstream in(contentDir / kTableFile, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
      err << (contentDir / kTableFile).string() << ": cannot read the file\n";
      return 1;
    }
    text = buffer.str();
  }
  ReadContentText(text, kTableFile, table, issues);
  int faults = 0;
  for (const ContentIssue& issue : issues) {
    err << ToString(issue) << '\n';
    // Warnings are printed but do not stop the catalogue from being written.
    faults += issue.isWarning ? 0 : 1;
  }

  KindsDocument doc;
  std::filesystem::create_directories(contentDir / kComposedFolder);
  // Relies on the ItemGroup values running from 0 without gaps. The catalogue comes out in this
  // order, whatever the table's order.
  for (int32_t value = 0; value < kItemGroupCount; ++value) {
    const auto kind = static_cast<ItemGroup>(value);
    const std::string member = ToString(kind);
    // With duplicate members the first entry is used.
    const auto it = std::find_if(table.pictures.begin(), table.pictures.end(),
                                 [&](const KindPicture& p) { return p.member == member; });
    if (it == table.pictures.end()) {
      err << kTableFile << ": $.pictures: no picture for " << member << '\n';
      ++faults;
      continue;
    }
    KindEntry entry;
    entry.itemGroup = kind;
    entry.member = member;
    // A name given in the table wins over the one derived from the member.
    entry.itemName = it->name.empty() ? ReadableKindName(member, table.words) : it->name;
    std::string error;
    engine::Bitmap pixels = ComposePicture(*it, contentDir, 0, error);
    if (pixels.empty()) {
      err << kTableFile << ": $.pictures[" << (it - table.pictures.begin()) << "] (" << member << ") = \"" << it->emoji
          << "\": " << error << '\n';
      ++faults;
      continue;
    }
    // Measured on the finished picture, so tint, stretch and overlay all count.
    entry.averageColor = AverageColor(pixels);
    if (it->IsComposed()) {
      // The picture and its sharper twin, which the game draws from when it is drawn large.
      const std::string file = std::string(kComposedFolder) + "/" + member + ".png";
      const int twinStep = engine::PictureLibrary::kFileTwinStep;
      // The suffix is the scale, two to the power of the step: a step of 1 would give "@2x".
      const std::string twin = std::string(kComposedFolder) + "/" + member + "@" + std::to_string(1 << twinStep) + "x.png";
      const engine::Bitmap sharp = ComposePicture(*it, contentDir, twinStep, error);
      // The order matters: the normal picture is written first, then the twin is checked for being
      // empty before it is written.
      if (!engine::WritePng(pixels, (contentDir / file).string(), error) || sharp.empty() ||
          !engine::WritePng(sharp, (contentDir / twin).string(), error)) {
        err << file << ": " << error << '\n';
        ++faults;
        continue;
      }
      // Kept relative to the content folder, with forward slashes; the twin is not recorded in the
      // entry.
      entry.itemSprite = file;
    } else {
      entry.itemSprite = EmojiPictureName(it->emoji);
    }
    doc.kinds.push_back(std::move(entry));
  }
  // Returning before the output is opened leaves an existing catalogue untouched, though composed
  // pictures from this run may already be on disk.
  if (faults > 0) {
    err << "kinds: " << faults << " fault(s); " << content_files::kKinds << " not written\n";
    return 1;
  }
  std::ofstream file(contentDir / content_files::kKinds, std::ios::binary | std::ios::trunc);
  file << ToText(doc);
  if (!file) {
    err << content_files::kKinds << ": cannot write the file\n";
    return 1;
  }
  out << "kinds: " << doc.kinds.size() << " kinds written to " << (contentDir / content_files::kKinds).string() << '\n';
  return 0;
}
