#pragma once
// The "cloudSpecial" template the map manager hangs on a special map's framing: a border of
// clouds just outside the frame, so the wide view of a framed map ends in sky rather than at
// the bare edge of the ground.
#include "platform/Component.h"
#include "platform/Template.h"

class SpecialClouds : public engine::Component {
public:
  static constexpr int kCloudSortingLayer = 20;  // with the area clouds, over the scenery
  static constexpr float kCloudSize = 3.2f;       // world units across
  static constexpr float kOverlap = 0.25f;        // how far a cloud reaches over the frame's edge

  // Lays the clouds around the parent's sprite drawer; nothing without one.
  void Start() override;
};

inline constexpr const char* kSpecialCloudsTemplate = "cloudSpecial";
void RegisterSpecialCloudsTemplate(engine::Templates& templates);
