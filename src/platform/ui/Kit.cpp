/*
 * Paints the interface's shapes pixel by pixel and builds the widgets that wear them. The painters
 * measure each pixel's signed distance to a rounded rectangle, turn it into edge coverage and mix
 * colours by depth. LookOf passes a painter to MadePicture, which runs it only when no picture is
 * kept under that name, and pairs the picture with its slice borders. The builders get a placed
 * node from Box, add any shadow ahead of the image, and let Dress copy the look onto it. Painting
 * and borders are in pixels, y down; layout is in units, kRes pixels each.
 */
#include "platform/ui/Kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Node.h"
#include "platform/ui/DropShadow.h"
#include "platform/ui/MadePictures.h"

namespace engine::kit {
namespace {

// Pixels per unit the shapes are painted at.
constexpr float kRes = 2;

constexpr Color Mix(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
constexpr Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

std::uint32_t Pack(Color c, float coverage) {
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128. Coverage scales the alpha alone, so
  // the colour is not premultiplied.
  auto byte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); };
  return Argb(byte(c.a * coverage), byte(c.r), byte(c.g), byte(c.b));
}

// Signed distance from p to a rounded rectangle (negative inside), in pixels.
float RoundRect(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  // q is how far the point lies beyond the box left when the radius is taken off every side. With
  // half sizes of 10, a radius of 4 and a point 10 to the right of the centre, qx is 4 and qy is
  // -6, so the result is 4 + 0 - 4 = 0, right on the edge.
  const float qx = std::abs(p.x - centre.x) - (half.x - radius);
  const float qy = std::abs(p.y - centre.y) - (half.y - radius);
  const float outside = std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

// The edge fades over one pixel: full at -0.5 and deeper, half at 0, nothing from 0.5 outwards.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

// Pixels y down, from a shader of pixel centres.
template <class Shader>
Bitmap Paint(int w, int h, Shader shader) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.at(x, y) = shader(Vec2{x + 0.5f, y + 0.5f});
  return b;
}

// A rounded body with a rim; `lip` pixels of a darker copy under it (a button's side).
Bitmap Candy(int w, int bodyH, int lip, float radius, Color base, float rim, bool gloss) {
  const Color light = Mix(base, kWhite, 0.32f), side = Shade(base, 0.7f), edge = Shade(base, 0.55f);
  const Vec2 half{w / 2.f, bodyH / 2.f};
  return Paint(w, bodyH + lip, [&](Vec2 p) {
    const float dBody = RoundRect(p, half, half, radius);
    const float dLip = RoundRect(p, {half.x, half.y + static_cast<float>(lip)}, half, radius);
    // The smaller distance joins the body and its lowered copy into one silhouette, so the smooth
    // edge and the rim run round both.
    const float d = std::min(dBody, dLip);
    const float cover = Coverage(d);
    if (cover <= 0) return 0u;
    Color c;
    if (dBody <= 0) {
      c = Mix(light, base, Clamp01(p.y / static_cast<float>(bodyH)));
      if (gloss) {
        // A soft shine over the upper part, fading downwards.
        const float inset = radius * 0.35f, top = inset * 0.8f, gh = bodyH * 0.42f;
        const float dGloss = RoundRect(p, {half.x, top + gh / 2}, {half.x - inset, gh / 2}, std::max(4.f, radius - inset));
        // The shine is 0.45 at its top and falls evenly to nothing gh pixels lower, so its lower
        // end shows no line.
        const float g = Coverage(dGloss) * (1 - Clamp01((p.y - top) / gh)) * 0.45f;
        c = Mix(c, kWhite, g);
      }
      // A thin dark seam where the body meets the lip.
      if (lip > 0 && dBody > -1.5f * kRes && p.y > half.y) c = Mix(c, edge, 0.6f);
    } else {
      c = side;
    }
    // With a rim of 6 pixels the edge colour is absent at 6.5 pixels deep, half mixed at 6 and
    // full from 5.5 outwards. It comes last, so it covers the gloss and the seam too.
    c = Mix(c, edge, Clamp01(d + rim + 0.5f));
    return Pack(c, cover);
  });
}

Bitmap PanelBitmap(int w, int h, float radius, Color base, float rim) {
  const Color light = Mix(base, kWhite, 0.5f), edge = Shade(base, 0.78f);
  const Vec2 half{w / 2.f, h / 2.f};
  return Paint(w, h, [&](Vec2 p) {
    const float d = RoundRect(p, half, half, radius);
    const float cover = Coverage(d);
    if (cover <= 0) return 0u;
    // The light tone reaches the base colour 35 per cent of the way down: at y = 84 in a panel 240
    // pixels high.
    Color c = Mix(light, base, Clamp01(p.y / (h * 0.35f)));
    // A light line just inside the rim along the top, as if lit from above.
    if (p.y < half.y && d > -rim - 3 * kRes && d < -rim) c = Mix(c, kWhite, 0.55f);
    c = Mix(c, edge, Clamp01(d + rim + 0.5f));
    return Pack(c, cover);
  });
}

// A rounded square whose flat middle is only a little longer than its corners: a disc
// that still stretches into a capsule.
Bitmap BadgeBitmap(int side, float radius, Color base) {
  const float r = side / 2.f, ring = 5 * kRes;
  const Color light = Mix(base, kWhite, 0.3f), edge = Shade(base, 0.6f);
  return Paint(side, side, [&](Vec2 p) {
    const float d = RoundRect(p, {r, r}, {r, r}, radius);
    const float cover = Coverage(d);
    if (cover <= 0) return 0u;
    Color c = Mix(light, base, Clamp01(p.y / side));
    c = Mix(c, kWhite, Clamp01(d + ring + 0.5f));
    // Mixed after the white, so it darkens the outermost 3 pixels or so and leaves the white ring
    // showing between there and about 10 pixels deep.
    c = Mix(c, edge, Clamp01(d + 1.5f * kRes + 0.5f) * 0.7f);
    return Pack(c, cover);
  });
}

Bitmap TrackBitmap(int w, int h, float radius, Color base) {
  const float r = h / 2.f;
  return Paint(w, h, [&](Vec2 p) {
    const float d = RoundRect(p, {w / 2.f, r}, {w / 2.f, r}, radius);
    const float cover = Coverage(d);
    if (cover <= 0) return 0u;
    // Sunken: darker under the top edge, a faint light rim along the bottom.
    Color c = Mix(Shade(base, 0.6f), base, Clamp01(p.y / (h * 0.4f)));
    // Limited to the lower half, so the rim of about 4 pixels does not lighten the shaded top.
    if (p.y > r) c = Mix(c, kWhite, Clamp01(d + 2 * kRes + 0.5f) * 0.35f);
    return Pack(c, cover);
  });
}

// `radius` of the shape inside the blur: `blur` for a rounded box, half the inside for a disc.
Bitmap ShadowBitmap(int side, float blur, float radius) {
  const float h = side / 2.f;
  return Paint(side, side, [&](Vec2 p) {
    const float d = RoundRect(p, {h, h}, {h - blur, h - blur}, radius);
    // With a blur of 56 pixels the shadow is full from 14 pixels inside the shape and gone 42
    // pixels outside it. The sides lie 56 pixels from the bitmap's border, so the fade ends before
    // it could be cut off.
    const float t = Clamp01(1 - (d + blur * 0.25f) / blur);
    return Pack({0, 0, 0, 0.34f}, t * t);
  });
}

// Makes the colour part of a picture's name. Colours that round to the same four bytes share one
// painted picture.
std::string Hex(Color c) {
  char s[16];
  auto b = [](float v) { return static_cast<unsigned>(Clamp01(v) * 255.f + 0.5f); };
  std::snprintf(s, sizeof s, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
  return s;
}

constexpr int Px(float units) { return static_cast<int>(units * kRes); }

}  // namespace

Look LookOf(Piece piece, Color base) {
  // Units per painted pixel: a border of Px(48) is 96 pixels, and half of that gives back 48 units
  // on screen.
  const float s = 1 / kRes;
  const std::string tag = "-" + Hex(base);
  // The name holds the piece and its colour but not its dimensions, so one name must stand for one
  // size; a second size under it would get the picture already kept.
  auto made = [&](const char* name, auto paint) { return MadePicture(std::string("kit/") + name + tag, paint, kRes); };
  auto even = [](float px) { return Border{px, px, px, px}; };
  switch (piece) {
    case Piece::Panel:
      return {made("panel", [&] { return PanelBitmap(Px(120), Px(120), Px(40), base, Px(4)); }), ImageType::Sliced,
              even(Px(48)), s};
    case Piece::Card:
      return {made("card", [&] { return PanelBitmap(Px(80), Px(80), Px(26), base, Px(3)); }), ImageType::Sliced,
              even(Px(32)), s};
    case Piece::Button:
      // The bottom slice is 58 units, the 46 of the other sides plus the 12 of the lip, so the lip
      // keeps its thickness when the button grows.
      return {made("button", [&] { return Candy(Px(120), Px(120), Px(12), Px(40), base, Px(3), true); }),
              ImageType::Sliced, Border{Px(46), Px(58), Px(46), Px(46)}, s};
    case Piece::Round:
      // A radius of half the side makes a disc. It has no slices, because stretching a middle
      // would spoil the circle; the lip makes the picture 128 by 140 units.
      return {made("round", [&] { return Candy(Px(128), Px(128), Px(12), Px(64), base, Px(3), true); }),
              ImageType::Simple, {}, s};
    case Piece::Badge:
      // Two corners of 36 leave 4 of the 76 units to stretch.
      return {made("badge", [&] { return BadgeBitmap(Px(76), Px(36), base); }), ImageType::Sliced, even(Px(36)), s};
    case Piece::Track:
      return {made("track", [&] { return TrackBitmap(Px(76), Px(52), Px(24), base); }), ImageType::Sliced,
              even(Px(24)), s};
    case Piece::Fill:
      return {made("fill", [&] { return Candy(Px(64), Px(38), Px(0), Px(17), base, Px(2), true); }),
              ImageType::Filled, even(Px(17)), s};
    case Piece::Shadow:
      break;
  }
  // The name carries no colour tag because the shadow is painted black whatever `base` is. The
  // border of 56 units spans the 28 of blur and the 28 of corner radius.
  return {MadePicture("kit/shadow", [] { return ShadowBitmap(Px(120), Px(28), Px(28)); }, kRes), ImageType::Sliced,
          even(Px(56)), s};
}

RectTransform& Box(Node& parent, std::string name, const Spot& spot) {
  Node& n = parent.AddChild(std::move(name));
  return n.AddComponent<RectTransform>().Place(spot.anchor, spot.position, spot.size);
}

Image& Dress(Image& image, Piece piece, Color base) {
  const Look look = LookOf(piece, base);
  // Only these four fields change, so a tint or fill settings already on the image stay as they
  // were.
  image.picture = look.picture;
  image.type = look.type;
  image.border = look.border;
  image.borderScale = look.borderScale;
  return image;
}

void AddShadow(Node& node, float lift, bool round) {
  auto& s = node.AddComponent<DropShadow>();
  s.offset = {0, -lift};
  if (round) {
    // A disc's shadow stretches whole; its blur grows with the disc.
    s.picture = MadePicture("kit/shadow-round", [] { return ShadowBitmap(Px(184), Px(28), Px(64)); }, kRes);
    const RectTransform* rt = node.GetComponent<RectTransform>();
    const float side = rt ? std::min(rt->sizeDelta.x, rt->sizeDelta.y) : 128;
    // Matches the bitmap, where 28 units of blur surround a disc 128 across: a node 64 units wide
    // gets a spread of 14. Without a rectangle the side counts as 128 and the spread is 28.
    s.spread = side * 28 / 128;
    return;
  }
  const Look look = LookOf(Piece::Shadow);
  s.picture = look.picture;
  s.border = look.border;
  s.borderScale = look.borderScale;
  s.spread = 28;  // the blur's width: the shadow's solid part then matches the rectangle
}

Image& Panel(Node& parent, std::string name, const Spot& spot, Color base) {
  Node& n = Box(parent, std::move(name), spot).node();
  AddShadow(n);
  return Dress(n.AddComponent<Image>(), Piece::Panel, base);
}

Text& Label(Node& parent, std::string name, std::string text, const Spot& spot, float size, Color color) {
  auto& t = Box(parent, std::move(name), spot).node().AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  return t;
}

// The label's box is 12 units shorter than the button, the height of the lip, and sits half of
// that higher: a 300 by 100 button gets a 260 by 88 label raised by 6.
Button& TextButton(Node& parent, std::string name, std::string label, const Spot& spot, Color base, float textSize) {
  Node& n = Box(parent, std::move(name), spot).node();
  AddShadow(n, 8);
  Dress(n.AddComponent<Image>(), Piece::Button, base);
  // The label sits on the face, above the lip.
  Text& t = Label(n, "Label", std::move(label), {{0.5f, 0.5f}, {0, 6}, {spot.size.x - 40, spot.size.y - 12}}, textSize,
                  kWhite);
  t.shadow = true;
  t.shadowColor = {Shade(base, 0.45f).r, Shade(base, 0.45f).g, Shade(base, 0.45f).b, 0.8f};
  t.shadowOffset = {0, -4};
  t.wrap = false;
  return n.AddComponent<Button>();
}

Button& IconButton(Node& parent, std::string name, std::string_view icon, const Spot& spot, Color base) {
  Node& n = Box(parent, std::move(name), spot).node();
  AddShadow(n, 8, true);
  Image& face = Dress(n.AddComponent<Image>(), Piece::Round, base);
  face.preserveAspect = true;
  // The face is fitted into the rectangle, so the icon follows the shorter side: at 100 units it
  // is 58 across and raised by 5 to sit above the lip.
  const float side = std::min(spot.size.x, spot.size.y);
  Icon(n, "Icon", icon, {{0.5f, 0.5f}, {0, side * 0.05f}, {side * 0.58f, side * 0.58f}});
  return n.AddComponent<Button>();
}

Text& Badge(Node& parent, std::string name, std::string text, const Spot& spot, Color base) {
  Node& n = Box(parent, std::move(name), spot).node();
  Dress(n.AddComponent<Image>(), Piece::Badge, base);
  Text& t = n.AddComponent<Text>();
  t.text = std::move(text);
  // The text follows the capsule's height but stops at the smallest allowed size: 100 units high
  // asks for 55.
  t.fontSize = std::max(Text::kMinFontSize, spot.size.y * 0.55f);
  t.color = kWhite;
  t.wrap = false;
  return t;
}

Image& ProgressBar(Node& parent, std::string name, const Spot& spot, Color fill) {
  Node& n = Box(parent, std::move(name), spot).node();
  // The navy is already in the painted picture, so this tint leaves the colour alone and only
  // lowers the alpha.
  Dress(n.AddComponent<Image>(), Piece::Track, kNavy).color = {1, 1, 1, 0.9f};
  RectTransform& inner = Box(n, "Fill", {});
  inner.Stretch(7, 7, 7, 7);
  Image& f = Dress(inner.node().AddComponent<Image>(), Piece::Fill, fill);
  // fillAmount is left at its default of 1, so the bar starts full until the caller sets it.
  f.fillMethod = FillMethod::Horizontal;
  f.fillOrigin = FillOrigin::Left;
  return f;
}

Image& Icon(Node& parent, std::string name, std::string_view picture, const Spot& spot) {
  Image& i = Box(parent, std::move(name), spot).node().AddComponent<Image>();
  i.SetPicture(picture);
  i.preserveAspect = true;
  // Lets fingers through to what lies beneath, such as the face of an icon button.
  i.raycastTarget = false;
  return i;
}

}  // namespace engine::kit
