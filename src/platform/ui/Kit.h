#pragma once
// The game's look: rounded panels, candy buttons with a lip, round icon buttons, count
// badges and progress bars, all painted in code (at twice the reference size, so they
// stay sharp on large screens) and nine-sliced where they stretch. Each shape is painted
// once per colour, with its highlights and shading baked in; a white shape can still be
// tinted through the image's colour.
//
// The builders add a node (named as given) with its rectangle placed by a Spot, and the
// widgets that make the piece; they return the part a screen goes on to change.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {
class Node;
}

namespace engine::kit {

inline constexpr Color kCream{1.f, 0.96f, 0.87f, 1};
inline constexpr Color kInk{0.33f, 0.22f, 0.14f, 1};  // text on cream
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kOrange{1.f, 0.6f, 0.13f, 1};
inline constexpr Color kGreen{0.37f, 0.77f, 0.23f, 1};
inline constexpr Color kBlue{0.2f, 0.57f, 0.95f, 1};
inline constexpr Color kRed{0.93f, 0.26f, 0.3f, 1};
inline constexpr Color kPurple{0.58f, 0.38f, 0.92f, 1};
inline constexpr Color kNavy{0.14f, 0.18f, 0.33f, 1};
inline constexpr Color kGold{1.f, 0.8f, 0.2f, 1};

enum class Piece {
  Panel,   // a rounded panel with a rim and a highlight
  Card,    // a smaller-cornered panel, for list entries
  Button,  // a rounded candy button standing on a darker lip
  Round,   // the same as a disc, for icon buttons
  Badge,   // a capsule with a white ring, for counts
  Track,   // the sunken groove of a progress bar
  Fill,    // the glossy filling of a progress bar
  Shadow,  // a soft shadow to put under the others (black; its colour is ignored)
};

// How an image shows a piece.
struct Look {
  Picture picture;
  ImageType type = ImageType::Simple;
  Border border{};
  float borderScale = 1;
};
Look LookOf(Piece piece, Color base = kWhite);

// Where a piece goes in its parent: anchored (and pivoted) at `anchor`, `position` from
// there, `size` units.
struct Spot {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};
};

RectTransform& Box(Node& parent, std::string name, const Spot& spot);
// Gives the image the piece's look.
Image& Dress(Image& image, Piece piece, Color base = kWhite);
// A soft shadow under `node` (added before its image, so it draws first); `round` for a
// disc, whose size is read from the node's rectangle now.
void AddShadow(Node& node, float lift = 12, bool round = false);

Image& Panel(Node& parent, std::string name, const Spot& spot, Color base = kCream);
Text& Label(Node& parent, std::string name, std::string text, const Spot& spot, float size = 48, Color color = kInk);
// The label is a child named "Label".
Button& TextButton(Node& parent, std::string name, std::string label, const Spot& spot, Color base = kOrange,
                   float textSize = 52);
// The icon (an emoji or any picture name) is a child named "Icon".
Button& IconButton(Node& parent, std::string name, std::string_view icon, const Spot& spot, Color base = kBlue);
// A count in a ringed capsule; the text is on the node itself.
Text& Badge(Node& parent, std::string name, std::string text, const Spot& spot, Color base = kRed);
// A groove named `name` with the filling as a child; returns the filling (horizontal,
// from the left), whose node the caller may rename.
Image& ProgressBar(Node& parent, std::string name, const Spot& spot, Color fill = kGreen);
// A picture fitted into its rectangle (an icon).
Image& Icon(Node& parent, std::string name, std::string_view picture, const Spot& spot);

}  // namespace engine::kit
