#pragma once
// The clouds over one area of a map; they thin out and vanish when the area opens. A cloud
// is any drawer (a sprite, or an animated one that drifts).
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Object.h"
#include "platform/Renderer.h"

class CloudsControl : public engine::Component {
public:
  engine::Weak<engine::Renderer> cloud1, cloud2, cloud3;
  std::vector<engine::Weak<engine::Renderer>> otherCloud;

  // Fades this area's clouds away, then switches the area's cloud object off.
  void CloudActive();
};

// Puts a CloudsControl on an area's cloud node as the map builder lays it out: drawers
// named cloud1..3 and any others; an area that already has one keeps it.
CloudsControl& AttachCloudsControl(engine::Node& area);
