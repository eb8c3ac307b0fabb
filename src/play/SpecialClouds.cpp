/*
 * Reads the bounds of the parent's sprite once at start and lines its four sides with cloud
 * sprites, added as children of this node.
 */
#include "play/SpecialClouds.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Node.h"
#include "platform/SpriteRenderer.h"

void SpecialClouds::Start() {
  engine::Node* frame = node().parent();
  const auto* drawer = frame ? frame->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!drawer) return;
  const engine::Rect b = drawer->bounds();
  if (b.width <= 0 || b.height <= 0) return;
  const float half = kCloudSize / 2;
  int n = 0;
  // Along each side, centred just past the edge; alternate sizes so the border is not a row.
  auto side = [&](engine::Vec2 from, engine::Vec2 to) {
    const float length = (to - from).Length();
    // Spacing is at most 2.24 units, less than a cloud's width, so neighbours overlap: a side 10
    // long gives count 5, hence 6 clouds 2 units apart.
    const int count = std::max(2, static_cast<int>(std::ceil(length / (kCloudSize * 0.7f))));
    for (int i = 0; i <= count; ++i) {
      const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(count));
      engine::Node& cloud = node().AddChild("cloud" + std::to_string(n));
      const float s = n % 2 == 0 ? 1.f : 0.8f;
      cloud.SetPosition({at.x, at.y, frame->position().z});
      auto& sprite = cloud.AddComponent<engine::SpriteRenderer>();
      sprite.SetPicture("emoji:2601");
      sprite.size = {kCloudSize * s * 1.3f, kCloudSize * s};
      sprite.sortingLayer = kCloudSortingLayer;
      // n runs on across the four sides, keeping names and sorting orders distinct; it advances
      // last because the name and size above use it.
      sprite.sortingOrder = n++;
    }
  };
  // This is 1.35: a full-size cloud, 1.6 from middle to top, then reaches 0.25 over the frame's
  // lower and upper edges.
  const float out = half - kOverlap;
  const float x0 = b.x - out, x1 = b.xMax() + out, y0 = b.y - out, y1 = b.yMax() + out;
  side({x0, y0}, {x1, y0});
  side({x0, y1}, {x1, y1});
  side({x0, y0}, {x0, y1});
  side({x1, y0}, {x1, y1});
}

void RegisterSpecialCloudsTemplate(engine::Templates& templates) {
  templates.Register(kSpecialCloudsTemplate, [](engine::Node& root) { root.AddComponent<SpecialClouds>(); });
}
