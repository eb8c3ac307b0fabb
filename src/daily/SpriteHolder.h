#pragma once
// A reward's picture on a display, from which its trail starts.
#include <string>

#include "platform/Component.h"

class SpriteHolder : public engine::Component {
public:
  std::string itemSprite;
  const std::string& GetSprite() const { return itemSprite; }
};
