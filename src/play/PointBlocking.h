#pragma once
// The blocking test of the level controller: what is drawn on top at the point's own
// position? A point is blocked when that is a blocker ("Block" in its name) or nothing at
// all (its item cannot be hit where it stands).
#include <cstdint>

namespace engine {
class PointQueries;
}
class PointConfig;

bool IsPointBlocked(const PointConfig& point, std::uint32_t layerSelect);
// The same through queries prepared for a search over many points (nothing moves meanwhile).
bool IsPointBlocked(const PointConfig& point, const engine::PointQueries& queries);
