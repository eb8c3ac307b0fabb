#include "platform/ScreenLayer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<ScreenLayer*>& Registry() {
  static std::vector<ScreenLayer*> layers;
  return layers;
}
std::uint64_t nextSerial = 1;
}  // namespace

void ScreenLayer::OnEnable() {
  serial_ = nextSerial++;
  Registry().push_back(this);
}

void ScreenLayer::OnDisable() { std::erase(Registry(), this); }

std::vector<ScreenLayer*> ScreenLayer::allLayers() {
  std::vector<ScreenLayer*> list = Registry();
  std::sort(list.begin(), list.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
    return a->order != b->order ? a->order < b->order : a->serial_ < b->serial_;
  });
  return list;
}

}  // namespace engine
