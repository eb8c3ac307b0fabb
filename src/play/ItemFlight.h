#pragma once
// The flight every collected picture makes on its way to where it is counted: it pops,
// then travels while it settles to its end scale, and goes back to the pool on landing.
#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/SpriteRenderer.h"

namespace item_flight {

inline constexpr float kPunch = 1.3f;
inline constexpr float kPunchTime = 0.5f;
inline constexpr float kPunchElasticity = 0.91f;
inline constexpr int kPunchId = 1;
inline constexpr float kSettleTime = 0.5f;
inline constexpr float kPooledScale = 0.9f;  // how a landed picture waits in the pool

struct Plan {
  float endScale = 1;
  float flightTime = 1;
  // Where to land, in world units, read when the travel begins (the target may have
  // moved meanwhile); none: the picture lands where it is.
  std::function<std::optional<engine::Vec3>()> destination;
};

// Starts the flight of `fx`'s node; `landed` runs when the travel ends. Tweens are tied to
// `fx`, so a picture destroyed mid-flight just stops.
void Start(engine::Component& fx, engine::Node* layout, Plan plan, std::function<void()> landed);
// Hides the visible part, returns the picture to the pool and leaves it at the pooled scale.
void Land(engine::Node& fxNode, engine::Node* layout);

// The whole flight of a collected picture: shows `pictureName` on `picture`, flies `fx`'s
// node to the screen point `screenTarget` gives when the travel begins (none: it lands where
// it is) and lands it back in the pool.
void FlyToScreen(engine::Component& fx, engine::SpriteRenderer* picture, const std::string& pictureName,
                 engine::Node* layout, float endScale, float flightTime,
                 std::function<std::optional<engine::Vec2>()> screenTarget);

// A screen point in the world of the effects camera (or of the main camera when the scene
// has no effects camera); none without a camera.
std::optional<engine::Vec3> ScreenToEffectsWorld(engine::Vec2 screen, float z);

}  // namespace item_flight
