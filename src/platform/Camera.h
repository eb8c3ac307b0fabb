#pragma once
// An orthographic camera looking down -z at the x-y plane. `orthographicSize` is half
// the view's height in world units; the width follows the screen's aspect. Screen points
// are pixels with the origin at the bottom left, y up; screen z is the distance in front
// of the camera, as the world point's z minus the camera's. The game never turns its
// cameras, so their node's rotation and scale are not used.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class Camera : public Component {
public:
  float orthographicSize = 5;
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1};
  int depth = 0;                        // cameras draw in ascending depth
  std::uint32_t cullingMask = 0xffffffffu;  // node layers this camera draws
  bool isMain = true;                   // a candidate for main(); an effects camera clears it

  float aspect() const;  // the screen's width / height
  Vec2 viewSize() const;  // world units
  Rect viewRect() const;  // the world rectangle in view
  float pixelsPerUnit() const;

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The enabled main candidate of lowest depth (the first enabled on a tie); nullptr
  // when there is none.
  static Camera* main();
  // Enabled cameras in drawing order.
  static std::vector<Camera*> allCameras();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
