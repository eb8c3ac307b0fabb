/*
 * Files ids under each cell their rectangle touches, or in the wide list when it spans too many.
 * Removal works out the same cells again from the rectangle.
 */
#include "platform/SpatialGrid.h"

#include <algorithm>
#include <cassert>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize) {
  assert(cellSize > 0 && "a grid's cells have a size");
}

bool SpatialGrid::Wide(const Rect& r) const {
  // Checked before any call to Cell, whose conversion to int is undefined for huge values.
  if (!Placeable(r.x) || !Placeable(r.y) || !Placeable(r.xMax()) || !Placeable(r.yMax())) return true;
  // With cells of 2 units, a span from 0 to 48 reaches cell 24 and is wide; one ending at 47.9
  // stops at cell 23.
  return Cell(r.xMax()) - Cell(r.x) >= kWideCells || Cell(r.yMax()) - Cell(r.y) >= kWideCells;
}

void SpatialGrid::Insert(std::uint32_t id, const Rect& r) {
  if (Wide(r)) {
    wide_.push_back(id);
    return;
  }
  for (int cy = Cell(r.y); cy <= Cell(r.yMax()); ++cy)
    for (int cx = Cell(r.x); cx <= Cell(r.xMax()); ++cx) cells_[Key(cx, cy)].push_back(id);
}

void SpatialGrid::Remove(std::uint32_t id, const Rect& r) {
  auto drop = [id](std::vector<std::uint32_t>& ids) {
    const auto it = std::find(ids.begin(), ids.end(), id);
    assert(it != ids.end() && "an id is removed with the rectangle it was inserted with");
    // The last id fills the gap, so order within a cell is not kept.
    if (it == ids.end()) return;
    *it = ids.back();
    ids.pop_back();
  };
  if (Wide(r)) {
    drop(wide_);
    return;
  }
  for (int cy = Cell(r.y); cy <= Cell(r.yMax()); ++cy)
    for (int cx = Cell(r.x); cx <= Cell(r.xMax()); ++cx) {
      const auto it = cells_.find(Key(cx, cy));
      assert(it != cells_.end() && "an id is removed with the rectangle it was inserted with");
      if (it == cells_.end()) continue;
      drop(it->second);
      if (it->second.empty()) cells_.erase(it);
    }
}

void SpatialGrid::Clear() {
  cells_.clear();
  wide_.clear();
}

}  // namespace engine
