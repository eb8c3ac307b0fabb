#pragma once
// The look the level-end popups and the tutorial panels share: a dimmed screen, a dialog
// panel with a ribbon title, framed pictures, candy buttons with an emoji, and the
// spotlight that darkens everything but one round spot.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Kit.h"
#include "platform/ui/Text.h"

namespace look {

inline constexpr engine::Color kDim{0.04f, 0.06f, 0.14f, 0.72f};

// A node filling `parent` (no picture, nothing drawn).
engine::Node& Layer(engine::Node& parent, std::string name);
// A node filling `parent`, drawn as a dim veil that takes every finger that lands on it.
engine::Node& Overlay(engine::Node& parent, std::string name, engine::Color veil = kDim);
// A dialog panel in the middle of `parent`, popping in whenever it is shown.
engine::Image& Dialog(engine::Node& parent, std::string name, engine::Vec2 size, engine::Vec2 offset = {});
// A ribbon across the top edge of `dialog` with a white title on it; returns the title.
engine::Text& Ribbon(engine::Node& dialog, std::string titleName, std::string title,
                     engine::Color base = engine::kit::kOrange);
// Wrapped text in ink, centred in its rectangle.
engine::Text& Body(engine::Node& parent, std::string name, std::string text, const engine::kit::Spot& spot,
                   float size = 46);
// A card framing a picture; returns the picture (named `name`), fitted inside the card.
engine::Image& Framed(engine::Node& parent, std::string name, std::string_view picture, const engine::kit::Spot& spot);
// A candy button with an emoji before its label.
engine::Button& IconTextButton(engine::Node& parent, std::string name, std::string_view icon, std::string label,
                               const engine::kit::Spot& spot, engine::Color base = engine::kit::kGreen,
                               float textSize = 52);
// A round spot of `diameter` units with a golden ring, centred on the node's position
// (anchored at its parent's lower left), and the rest of the screen dimmed. It takes no
// fingers: taps go through to the map.
engine::Node& Spotlight(engine::Node& parent, std::string name, float diameter);

}  // namespace look
