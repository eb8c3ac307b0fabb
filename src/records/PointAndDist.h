#pragma once

class PointConfig;

// A candidate of a nearest-point search.
struct PointAndDist {
  PointConfig* point = nullptr;
  float dist = 0.0f;  // planar distance in world units

  PointAndDist() = default;
  PointAndDist(PointConfig* point, float dist) : point(point), dist(dist) {}
};
