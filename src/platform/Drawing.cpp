#include "platform/Drawing.h"

#include <algorithm>
#include <cmath>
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

// Grayscale amounts this close to an end draw in one pass (as the canvas decides).
constexpr float kGreyEpsilon = 1.f / 512;

// What a quad's passes draw from: its page, and whether it is a grey pass, a colour pass or
// both (a part-grey drawer draws the colour page, then adds the grey one over it).
struct BatchKey {
  int page = 0;
  int look = 0;  // 0 colour, 1 grey, 2 both
  bool operator==(const BatchKey&) const = default;
};

BatchKey KeyOf(const DrawItem& it) {
  const float g = Clamp01(it.grayscale);
  return {it.picture->region.page, g < kGreyEpsilon ? 0 : g > 1 - kGreyEpsilon ? 1 : 2};
}

// Orders the drawn quads for as few texture switches as the picture allows: a quad joins the
// latest run of its page unless something that run would then be drawn under overlaps it on
// screen. Overlap is judged by screen rectangles grown by a pixel, on a grid of cells that
// remember the latest run drawn into them, so what overlaps keeps its order exactly and the
// frame looks as it would quad by quad. A part-grey quad, drawn in two passes, runs alone.
class Batcher {
public:
  void Reset(int width, int height) {
    columns_ = std::max(1, (width + kCell - 1) / kCell);
    rows_ = std::max(1, (height + kCell - 1) / kCell);
    latest_.assign(static_cast<std::size_t>(columns_ * rows_), -1);
    runs_.clear();
    lastOfKey_.clear();
  }

  void Add(std::size_t item, BatchKey key, const std::array<Vec2, 4>& screen) {
    float x0 = screen[0].x, x1 = x0, y0 = screen[0].y, y1 = y0;
    for (const Vec2& p : screen) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const int c0 = Column(x0 - 1), c1 = Column(x1 + 1), r0 = Row(y0 - 1), r1 = Row(y1 + 1);
    int after = -1;  // the latest run drawn under this quad's rectangle
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) after = std::max(after, latest_[static_cast<std::size_t>(r * columns_ + c)]);
    int run = -1;
    if (key.look != 2) {
      for (const auto& [k, index] : lastOfKey_)
        if (k == key && index >= after) run = index;
    }
    if (run < 0) {
      run = static_cast<int>(runs_.size());
      runs_.push_back({});
      if (key.look != 2) {
        bool known = false;
        for (auto& [k, index] : lastOfKey_)
          if (k == key) index = run, known = true;
        if (!known) lastOfKey_.emplace_back(key, run);
      }
    }
    runs_[static_cast<std::size_t>(run)].push_back(item);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        int& cell = latest_[static_cast<std::size_t>(r * columns_ + c)];
        cell = std::max(cell, run);
      }
  }

  const std::vector<std::vector<std::size_t>>& runs() const { return runs_; }

private:
  static constexpr int kCell = 64;  // pixels
  int Column(float x) const { return std::clamp(static_cast<int>(std::floor(x / kCell)), 0, columns_ - 1); }
  int Row(float y) const { return std::clamp(static_cast<int>(std::floor(y / kCell)), 0, rows_ - 1); }

  int columns_ = 1, rows_ = 1;
  std::vector<int> latest_;
  std::vector<std::vector<std::size_t>> runs_;
  std::vector<std::pair<BatchKey, int>> lastOfKey_;
};

DrawStats DrawIndexed(Canvas& canvas, const Camera& camera, const DrawerIndex& index) {
  // Kept between frames for their capacity; drawing happens on the main thread only.
  static std::vector<DrawItem> items;
  static std::vector<Entry> order;
  static std::vector<std::array<Vec2, 4>> screens;
  static Batcher batcher;
  items.clear();
  order.clear();
  if (!(camera.orthographicSize > 0)) return {};

  const Vec3 eye = camera.node().position();
  const float ppu = static_cast<float>(canvas.height()) / (2 * camera.orthographicSize);
  const float halfW = canvas.width() * 0.5f / ppu, halfH = camera.orthographicSize;
  const Rect view{eye.x - halfW, eye.y - halfH, 2 * halfW, 2 * halfH};

  DrawStats stats;
  int eligible = index.CountOnLayers(camera.cullingMask), seen = 0;
  // Siblings are usually enabled together, so their parent's placement is reused.
  const Node* lastParent = nullptr;
  Affine2D parentWorld;
  DrawItem item;
  index.Near(view, [&](const WorldDrawer& drawer) {
    const WorldDrawer* d = &drawer;
    const Node& n = d->node();
    if (d->IsPendingDestroy() || n.layer < 0 || n.layer > 31 || !(camera.cullingMask & (1u << n.layer))) return;
    if (n.parent() != lastParent || !lastParent) {
      lastParent = n.parent();
      parentWorld = lastParent ? Affine2D::World(*lastParent) : Affine2D{};
    }
    WorldDrawer::Shape still;
    const bool moving = !d->StillShape(still);
    if (!d->Describe(parentWorld * Affine2D::Local(n), item)) return;
    if (moving) ++eligible;  // the index counts only the drawers it keeps
    const Rect b = BoundsOf(item.corners);
    if (b.x > view.xMax() || b.xMax() < view.x || b.y > view.yMax() || b.yMax() < view.y) return;
    ++seen;
    if (item.color.a <= 0) return;
    order.push_back({d->sortingLayer, d->sortingOrder, d->enableSerial(), items.size()});
    items.push_back(item);
  });
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.sortingLayer, a.sortingOrder, a.serial) < std::tie(b.sortingLayer, b.sortingOrder, b.serial);
  });

  const float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
  screens.resize(order.size());
  batcher.Reset(canvas.width(), canvas.height());
  for (std::size_t k = 0; k < order.size(); ++k) {
    DrawItem& it = items[order[k].item];
    for (std::size_t i = 0; i < 4; ++i)
      screens[k][i] = {(it.corners[i].x - eye.x) * ppu + cx, (it.corners[i].y - eye.y) * ppu + cy};
    // Batched by the page it will really draw from.
    it.picture = SharpestFor(*it.picture, screens[k], it.grayscale);
    batcher.Add(k, KeyOf(it), screens[k]);
  }
  for (const auto& run : batcher.runs())
    for (std::size_t k : run) {
      const DrawItem& it = items[order[k].item];
      canvas.DrawQuad(Picture(it.picture), screens[k], it.color, it.grayscale);
    }
  stats.drawn = static_cast<int>(order.size());
  stats.culled = eligible - seen;
  return stats;
}

}  // namespace

DrawStats DrawWorld(Canvas& canvas, const Camera& camera) {
  Pictures().BeginFrame();
  DrawerIndex& index = DrawerIndex::Current();
  index.Refresh();
  return DrawIndexed(canvas, camera, index);
}

DrawStats DrawFrame(Canvas& canvas) {
  const std::vector<Camera*> cameras = Camera::allCameras();
  canvas.Clear(cameras.empty() ? Color{0, 0, 0, 1} : cameras.front()->backgroundColor);
  // Before anything is drawn: pages a sharper step left may be freed here, never mid-frame.
  Pictures().BeginFrame();
  DrawerIndex& index = DrawerIndex::Current();
  index.Refresh();  // once: nothing moves while the frame is drawn
  DrawStats total;
  for (const Camera* c : cameras) {
    const DrawStats s = DrawIndexed(canvas, *c, index);
    total.drawn += s.drawn;
    total.culled += s.culled;
  }
  for (ScreenLayer* layer : ScreenLayer::allLayers()) layer->Draw(canvas);
  return total;
}

}  // namespace engine
