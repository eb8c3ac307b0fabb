#include "platform/Drawing.h"

#include <algorithm>
#include <tuple>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/ScreenLayer.h"
#include "platform/WorldDrawer.h"

namespace engine {
namespace {

struct Entry {
  int sortingLayer;
  int sortingOrder;
  std::uint64_t serial;
  std::size_t item;
};

}  // namespace

DrawStats DrawWorld(Canvas& canvas, const Camera& camera) {
  // Kept between frames for their capacity; drawing happens on the main thread only.
  static std::vector<DrawItem> items;
  static std::vector<Entry> order;
  items.clear();
  order.clear();
  if (!(camera.orthographicSize > 0)) return {};

  const Vec3 eye = camera.node().position();
  const float ppu = static_cast<float>(canvas.height()) / (2 * camera.orthographicSize);
  const float halfW = canvas.width() * 0.5f / ppu, halfH = camera.orthographicSize;
  const Rect view{eye.x - halfW, eye.y - halfH, 2 * halfW, 2 * halfH};

  DrawStats stats;
  // Siblings are usually enabled together, so their parent's placement is reused.
  const Node* lastParent = nullptr;
  Affine2D parentWorld;
  DrawItem item;
  for (const WorldDrawer* d : WorldDrawer::enabledDrawers()) {
    const Node& n = d->node();
    if (d->IsPendingDestroy() || n.layer < 0 || n.layer > 31 || !(camera.cullingMask & (1u << n.layer))) continue;
    if (n.parent() != lastParent || !lastParent) {
      lastParent = n.parent();
      parentWorld = lastParent ? Affine2D::World(*lastParent) : Affine2D{};
    }
    if (!d->Describe(parentWorld * Affine2D::Local(n), item) || item.color.a <= 0) continue;
    const Rect b = BoundsOf(item.corners);
    if (b.x > view.xMax() || b.xMax() < view.x || b.y > view.yMax() || b.yMax() < view.y) {
      ++stats.culled;
      continue;
    }
    order.push_back({d->sortingLayer, d->sortingOrder, d->enableSerial(), items.size()});
    items.push_back(item);
  }
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.sortingLayer, a.sortingOrder, a.serial) < std::tie(b.sortingLayer, b.sortingOrder, b.serial);
  });

  const float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
  for (const Entry& e : order) {
    const DrawItem& it = items[e.item];
    std::array<Vec2, 4> screen;
    for (std::size_t i = 0; i < 4; ++i)
      screen[i] = {(it.corners[i].x - eye.x) * ppu + cx, (it.corners[i].y - eye.y) * ppu + cy};
    canvas.DrawQuad(Picture(it.picture), screen, it.color, it.grayscale);
  }
  stats.drawn = static_cast<int>(order.size());
  return stats;
}

DrawStats DrawFrame(Canvas& canvas) {
  const std::vector<Camera*> cameras = Camera::allCameras();
  canvas.Clear(cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor);
  DrawStats total;
  for (const Camera* c : cameras) {
    const DrawStats s = DrawWorld(canvas, *c);
    total.drawn += s.drawn;
    total.culled += s.culled;
  }
  for (ScreenLayer* layer : ScreenLayer::allLayers()) layer->Draw(canvas);
  return total;
}

}  // namespace engine
