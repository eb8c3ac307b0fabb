/*
 * Both overloads look up what lies at the point's world position, by a ray or by prepared queries,
 * and judge it by one rule.
 */
#include "play/PointBlocking.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "play/MapManager.h"
#include "play/PointConfig.h"

namespace {

bool BlockedBy(const engine::RaycastHit2D& hit) {
  // An empty hit is tested first, as it has no collider to read; "RockBlock2" blocks, "block" does
  // not.
  return !hit || hit.collider->node().name.find("Block") != std::string::npos;
}

}  // namespace

bool IsPointBlocked(const PointConfig& point, std::uint32_t layerSelect) {
  return BlockedBy(engine::Engine::Current().physics().Raycast2D(point.node().position().xy(), {0, 0},
                                                                 MapManager::kRayDistance, layerSelect));
}

bool IsPointBlocked(const PointConfig& point, const engine::PointQueries& queries) {
  return BlockedBy(queries.At(point.node().position().xy()));
}
