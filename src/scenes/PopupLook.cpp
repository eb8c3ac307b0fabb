/*
 * Builds the shared pieces of popups out of the interface kit and hands back the part a caller
 * goes on to fill or change. Most pieces stack on each other: Layer gives a full-size node,
 * Overlay colours it, Dialog puts a panel on it and Ribbon reads that panel's width. Spotlight
 * stands apart: it shows a painted square with a clear round hole and surrounds it with four plain
 * veils. Pictures and veils that must not stop a finger have raycastTarget switched off.
 */
#include "scenes/PopupLook.h"

#include <algorithm>
#include <cmath>

#include "platform/Bitmap.h"
#include "platform/ui/MadePictures.h"
#include "platform/ui/RectTransform.h"
#include "screens/PopIn.h"

namespace look {
namespace kit = engine::kit;
using engine::Color;
using engine::Vec2;

namespace {

// The spotlight is painted at two pixels to the unit. A diameter of 300 gives a square of 300 + 84
// = 384 units, so a bitmap 768 pixels wide with a ring 28 pixels thick.
constexpr float kSpotPixelsPerUnit = 2;
constexpr float kRingWidth = 14;  // units
constexpr Color kRing{1.f, 0.84f, 0.3f, 1};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(engine::Clamp01(v) * 255.f + 0.5f); }

// `top` drawn over `under`, straight alpha.
Color Over(Color top, Color under) {
  // What shows of `under` is its own alpha times what `top` lets through: 0.5 over 0.72 gives 0.5
  // + 0.72 * 0.5 = 0.86. Where both are clear, as in the middle of the spot, the early return
  // avoids dividing by zero.
  const float a = top.a + under.a * (1 - top.a);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

// The square around the spot: clear inside, a golden ring with a soft glow, the veil
// outside. Painted once per size.
engine::Bitmap SpotBitmap(int side, float radiusPx, float ringPx) {
  engine::Bitmap b(side, side);
  const float c = side / 2.f;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - radiusPx;  // 0 on the ring's middle
      const float edge = std::abs(d) - ringPx / 2;                        // 0 on the ring's sides
      // Fades in over one pixel at the ring's outer side, which keeps the circle smooth. With a
      // ring of 28 pixels the veil is absent at d = 13.5, half there at 14 and full at 14.5.
      const Color veil{kDim.r, kDim.g, kDim.b, engine::Clamp01(d - ringPx / 2 + 0.5f) * kDim.a};
      // A glow that has died out well before the square's sides, so they never show.
      const float glowA = std::max(0.f, 0.5f * std::exp(-std::max(0.f, edge) / (ringPx * 0.6f)) - 0.01f);
      const Color glow{kRing.r, kRing.g, kRing.b, glowA};
      const Color ring{kRing.r, kRing.g, kRing.b, engine::Clamp01(0.5f - edge)};
      // The ring lies on the glow and the glow on the veil, so the ring's soft outer pixels blend
      // into what is behind them instead of leaving a clear seam.
      const Color out = Over(ring, Over(glow, veil));
      b.at(x, y) = engine::Argb(Byte(out.a), Byte(out.r), Byte(out.g), Byte(out.b));
    }
  }
  return b;
}

// Callers pass an anchor on one side of the square and a pivot on the opposite side of the veil,
// so the veil touches the square there and grows outwards.
engine::Image& Veil(engine::Node& parent, std::string name, Vec2 anchor, Vec2 pivot, Vec2 size) {
  auto& rt = parent.AddChild(std::move(name)).AddComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.sizeDelta = size;
  auto& image = rt.node().AddComponent<engine::Image>();
  image.color = kDim;
  image.raycastTarget = false;
  return image;
}

}  // namespace

engine::Node& Layer(engine::Node& parent, std::string name) {
  auto& rt = parent.AddChild(std::move(name)).AddComponent<engine::RectTransform>();
  rt.Stretch();
  return rt.node();
}

engine::Node& Overlay(engine::Node& parent, std::string name, Color veil) {
  engine::Node& node = Layer(parent, std::move(name));
  node.AddComponent<engine::Image>().color = veil;
  return node;
}

engine::Image& Dialog(engine::Node& parent, std::string name, Vec2 size, Vec2 offset) {
  engine::Image& panel = kit::Panel(parent, std::move(name), {{0.5f, 0.5f}, offset, size});
  // The animation sits on the panel and not on its parent, so the veil behind does not pop with
  // it.
  panel.node().AddComponent<PopIn>();
  return panel;
}

engine::Text& Ribbon(engine::Node& dialog, std::string titleName, std::string title, Color base) {
  // The dialog must have a RectTransform whose sizeDelta is its width. A dialog of 920 gives
  // min(820, 860) = 820, one of 800 gives 740, so the ribbon stays inside a narrow dialog.
  const float width = std::min(820.f, dialog.GetComponent<engine::RectTransform>()->sizeDelta.x - 60);
  engine::Image& ribbon = kit::Panel(dialog, "ribbon", {{0.5f, 1}, {0, 56}, {width, 150}}, base);
  ribbon.raycastTarget = false;
  engine::Text& label = kit::Label(ribbon.node(), std::move(titleName), std::move(title),
                                   {{0.5f, 0.5f}, {0, 4}, {width - 60, 120}}, 64, kit::kWhite);
  label.shadow = true;
  label.shadowColor = {base.r * 0.4f, base.g * 0.4f, base.b * 0.4f, 0.8f};
  label.wrap = false;
  return label;
}

engine::Text& Body(engine::Node& parent, std::string name, std::string text, const kit::Spot& spot, float size) {
  return kit::Label(parent, std::move(name), std::move(text), spot, size, kit::kInk);
}

engine::Image& Framed(engine::Node& parent, std::string name, std::string_view picture, const kit::Spot& spot) {
  // `name` is still needed here for the frame's name, so it may be moved from only afterwards,
  // when the inner picture takes it.
  engine::Node& card = kit::Box(parent, name + "Frame", spot).node();
  kit::AddShadow(card, 8);
  kit::Dress(card.AddComponent<engine::Image>(), kit::Piece::Card, kit::kWhite).raycastTarget = false;
  auto& inner = card.AddChild(std::move(name)).AddComponent<engine::RectTransform>();
  // A margin of 22 on each side: a card of 640 by 420 leaves 596 by 376 for the picture.
  inner.Stretch(22, 22, 22, 22);
  engine::Image& image = inner.node().AddComponent<engine::Image>();
  image.SetPicture(picture);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

engine::Button& IconTextButton(engine::Node& parent, std::string name, std::string_view icon, std::string label,
                               const kit::Spot& spot, Color base, float textSize) {
  engine::Button& button = kit::TextButton(parent, std::move(name), std::move(label), spot, base, textSize);
  const float side = spot.size.y * 0.58f;
  kit::Icon(button.node(), "Icon", icon, {{0, 0.5f}, {spot.size.y * 0.3f, 6}, {side, side}});
  // The label keeps to the room right of the emoji.
  if (engine::Node* text = button.node().Find("Label")) {
    auto* rt = text->GetComponent<engine::RectTransform>();
    // The label moves right by half of what it loses in width, so a centred label keeps its right
    // edge. For a button 150 high that is 49.5 and 99.
    rt->anchoredPosition.x += side / 2 + 6;
    rt->sizeDelta.x -= side + 12;
  }
  return button;
}

engine::Node& Spotlight(engine::Node& parent, std::string name, float diameter) {
  // Leaves 42 units, or 84 pixels, from the ring's middle to the square's side. The glow reaches
  // zero about 80 pixels out, so a smaller margin would cut it off in a visible straight edge.
  const float side = diameter + 2 * kRingWidth * 3;
  auto& rt = parent.AddChild(std::move(name)).AddComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = {side, side};
  engine::Node& node = rt.node();

  const int px = static_cast<int>(side * kSpotPixelsPerUnit);
  const float radius = diameter / 2 * kSpotPixelsPerUnit, ring = kRingWidth * kSpotPixelsPerUnit;
  auto& spot = node.AddComponent<engine::Image>();
  // The name holds just the pixel size, which settles the radius and the ring, so spots of one
  // size can share a picture. The painter captures by value and needs nothing from this call
  // later.
  spot.picture = engine::MadePicture(
      "look/spotlight-" + std::to_string(px), [=] { return SpotBitmap(px, radius, ring); }, kSpotPixelsPerUnit);
  spot.raycastTarget = false;

  // The veil goes on past any screen from the square's four sides.
  constexpr float kFar = 6000;
  // The side veils run the full height and cover the corners, while the upper and lower ones are
  // just as wide as the square. So no two overlap, which would show as a darker patch.
  Veil(node, "veilLeft", {0, 0.5f}, {1, 0.5f}, {kFar, 2 * kFar + side});
  Veil(node, "veilRight", {1, 0.5f}, {0, 0.5f}, {kFar, 2 * kFar + side});
  Veil(node, "veilTop", {0.5f, 1}, {0.5f, 0}, {side, kFar});
  Veil(node, "veilBottom", {0.5f, 0}, {0.5f, 1}, {side, kFar});
  return node;
}

}  // namespace look
