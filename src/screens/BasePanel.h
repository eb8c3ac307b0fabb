#pragma once
// A panel of the home screen's sliding row; its position in the row is its index.
#include <cstdint>

#include "platform/Component.h"

class BasePanel : public engine::Component {
public:
  int32_t index = 0;
};
