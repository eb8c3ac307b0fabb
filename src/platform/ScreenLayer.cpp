#include "platform/ScreenLayer.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {
namespace {
// The run's: a layer an earlier engine left behind is never drawn by the next.
struct EnabledLayers {
  std::vector<ScreenLayer*> list;
  std::uint64_t nextSerial = 1;
};
EnabledLayers& Registry() { return Engine::Current().Shared<EnabledLayers>(); }
}  // namespace

void ScreenLayer::OnEnable() {
  EnabledLayers& enabled = Registry();
  serial_ = enabled.nextSerial++;
  enabled.list.push_back(this);
}

void ScreenLayer::OnDisable() { std::erase(Registry().list, this); }

std::vector<ScreenLayer*> ScreenLayer::allLayers() {
  std::vector<ScreenLayer*> list = Registry().list;
  std::sort(list.begin(), list.end(), [](const ScreenLayer* a, const ScreenLayer* b) {
    return a->order != b->order ? a->order < b->order : a->serial_ < b->serial_;
  });
  return list;
}

}  // namespace engine
