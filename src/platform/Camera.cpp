/*
 * Converts between world units and screen pixels for an orthographic view, and keeps the list of
 * enabled cameras for the current engine. OnEnable and OnDisable edit that list, which main and
 * allCameras read. The rest is worked out on each call from the node's position, orthographicSize
 * and Screen, so a resize needs no update here.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Screen.h"

namespace engine {
namespace {
// The run's: a camera an earlier engine left behind is never drawn by the next.
struct EnabledCameras {
  std::vector<Camera*> list;
};
std::vector<Camera*>& Enabled() { return Engine::Current().Shared<EnabledCameras>().list; }
}  // namespace

float Camera::aspect() const { return Screen::aspect(); }

Vec2 Camera::viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }

Rect Camera::viewRect() const {
  const Vec2 c = node().position().xy(), s = viewSize();
  return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
}

// Taken from the height alone: 1080 pixels at size 5 give 108 per unit. The size must not be 0.
float Camera::pixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2 * orthographicSize); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 c = node().position();
  const float unitsPerPixel = 1 / pixelsPerUnit();
  return {c.x + (screen.x - Screen::width() * 0.5f) * unitsPerPixel,
          c.y + (screen.y - Screen::height() * 0.5f) * unitsPerPixel, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 c = node().position();
  const float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f,
          world.z - c.z};
}

void Camera::OnEnable() {
  Enabled().push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

std::vector<Camera*> Camera::allCameras() {
  // Sorting a copy leaves the enabling order alone, which main() needs for its ties.
  std::vector<Camera*> list = Enabled();
  std::stable_sort(list.begin(), list.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return list;
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled())
    if (c->isMain && (!best || c->depth < best->depth)) best = c;
  return best;
}

}  // namespace engine
