#pragma once
// Rectangles by where they lie: a uniform grid of square cells in world units, each cell
// listing the ids whose rectangles touch it, so a point or a view looks only at what is
// around it however large the map. Rectangles spanning many cells (a backdrop) go in one
// list every query sees instead of filling hundreds of cells. Ids are the caller's small
// integers; the grid keeps no rectangles of its own, so the caller removes an id with the
// rectangle it inserted it with.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace engine {

// `r` grown a little: bounds worked out forwards and an exact test worked out backwards can
// disagree in the last bit at an edge, and a grid must never drop what the test would take.
inline Rect WithRoundingMargin(const Rect& r) {
  const float m = 1e-5f * (std::fabs(r.x) + std::fabs(r.y) + r.width + r.height) + 1e-6f;
  return {r.x - m, r.y - m, r.width + 2 * m, r.height + 2 * m};
}

class SpatialGrid {
public:
  explicit SpatialGrid(float cellSize = 2);

  void Insert(std::uint32_t id, const Rect& rect);
  void Remove(std::uint32_t id, const Rect& rect);
  void Clear();

  // Every id whose rectangle may hold `p` (some may not: the caller tests).
  template <class Visit>
  void AtPoint(Vec2 p, Visit&& visit) const {
    for (std::uint32_t id : wide_) visit(id);
    if (!Placeable(p.x) || !Placeable(p.y)) return;
    const auto it = cells_.find(Key(Cell(p.x), Cell(p.y)));
    if (it != cells_.end())
      for (std::uint32_t id : it->second) visit(id);
  }

  // Every id whose rectangle may touch `rect`, each once.
  template <class Visit>
  void InRect(const Rect& rect, Visit&& visit) const {
    for (std::uint32_t id : wide_) visit(id);
    if (!Placeable(rect.x) || !Placeable(rect.y) || !Placeable(rect.xMax()) || !Placeable(rect.yMax())) return;
    const int x0 = Cell(rect.x), x1 = Cell(rect.xMax()), y0 = Cell(rect.y), y1 = Cell(rect.yMax());
    if (++visit_ == 0) {
      seen_.assign(seen_.size(), 0);
      visit_ = 1;
    }
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) {
        const auto it = cells_.find(Key(cx, cy));
        if (it == cells_.end()) continue;
        for (std::uint32_t id : it->second) {
          if (id >= seen_.size()) seen_.resize(id + 1, 0);
          if (seen_[id] == visit_) continue;  // a rectangle over several cells is met in each
          seen_[id] = visit_;
          visit(id);
        }
      }
  }

  float cellSize() const { return cellSize_; }

private:
  // Beyond this many cells across, a rectangle is wide.
  static constexpr int kWideCells = 24;
  // Coordinates past this are not gridded (they would overflow a cell index): such a
  // rectangle is wide, such a point meets only the wide ones.
  static constexpr float kLimit = 1e7f;

  static bool Placeable(float v) { return v > -kLimit && v < kLimit; }
  int Cell(float v) const { return static_cast<int>(std::floor(v / cellSize_)); }
  static std::uint64_t Key(int cx, int cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
  }
  bool Wide(const Rect& r) const;

  float cellSize_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> wide_;
  mutable std::vector<std::uint32_t> seen_;  // the visit an id was last met in
  mutable std::uint32_t visit_ = 0;
};

}  // namespace engine
