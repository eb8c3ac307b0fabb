#pragma once
// A text in the node's rectangle: a packaged font, a size in units, a colour, alignment
// and word wrapping at the rectangle's width. It is rasterised white at the canvas's
// scale, once per distinct string, font, pixel size, wrap width and line alignment, and
// kept in the picture atlas; the colour is a tint, so recolouring costs nothing.
//
// No text is drawn below kMinFontSize units (legibility on a phone held at arm's
// length): a smaller size is raised to it, with a warning once per text.
#include <string>

#include "platform/Picture.h"
#include "platform/ui/Graphic.h"

namespace engine {

// Where the text sits in the rectangle; wrapped lines align the same way across.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
public:
  static constexpr float kMinFontSize = 32;
  static constexpr const char* kDefaultFont = "Quicksand-Bold";

  std::string text;
  std::string font = kDefaultFont;  // see FontFile.h
  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  // A soft drop shadow under the letters, so a label reads over a busy map.
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.35f};
  Vec2 shadowOffset{0, -4};

  // The player's text size, for every text of the process (1: as authored). A text grows
  // only as far as its box allows, and never draws below its authored size.
  static inline float sizeFactor = 1;

  Text() { raycastTarget = false; }

  // The size it is drawn at (fontSize, or the minimum).
  float drawnFontSize() const;
  // The rasterised text at `pixelsPerUnit` (empty for an empty text or no font).
  Picture Rasterise(float pixelsPerUnit) const;
  // Its size in units as its canvas draws it, unwrapped width included when it fits.
  Vec2 PreferredSize() const;

  void DrawUi(Canvas& canvas, const UiFrame& frame, Color tint, float pixelsPerUnit) override;

  // How many strings have been rasterised in this run (each only once).
  static int rasterisedCount();

private:
  // At the player's size, as far as `box` (units; a zero side does not limit) allows.
  Picture RasteriseAt(float pixelsPerUnit, Vec2 box) const;
  Picture RasteriseSized(float pixelsPerUnit, float width, float size) const;
  mutable bool warnedSize_ = false;
};

}  // namespace engine
