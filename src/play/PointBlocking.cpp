#include "play/PointBlocking.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"

bool IsPointBlocked(const PointConfig& point, std::uint32_t layerSelect) {
  const auto hit = engine::Engine::Current().physics().Raycast2D(point.node().position().xy(), {0, 0},
                                                                 MapManager::kRayDistance, layerSelect);
  if (!hit) return true;
  return hit.collider->node().name.find("Block") != std::string::npos;
}
