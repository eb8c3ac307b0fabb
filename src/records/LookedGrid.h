#pragma once
// Where the player has looked on one map: a coarse grid over the backdrop whose cells count
// the seconds they spent under the view at play zoom. It is kept with the map's progress in
// a short text (a count per cell in tenths of a second, runs of equal counts folded).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

struct LookedGrid {
  // One world unit a side: an item's size, and a few hundred cells on the largest map.
  static constexpr float kCellSize = 1;
  // Under the view for less than this, a cell was swept past rather than looked at.
  static constexpr float kGlanceSeconds = 0.2f;
  // The stored count is 16 bits of tenths.
  static constexpr float kMaxSeconds = 6553.5f;

  engine::Rect area{};  // the backdrop the cells cover, left to right, bottom row first
  int cols = 0, rows = 0;
  std::vector<float> seconds;  // cols × rows

  // Cells of kCellSize over `area` (the last row and column may reach past its edge).
  static LookedGrid Over(engine::Rect area);

  bool empty() const { return seconds.empty(); }
  // Every cell whose centre lies in `view` gains `dt` seconds.
  void Record(engine::Rect view, float dt);
  engine::Rect CellRect(int col, int row) const;
  bool Seen(int col, int row) const { return seconds[static_cast<std::size_t>(row * cols + col)] >= kGlanceSeconds; }
  // The range of columns and rows whose centres lie in `rect`; false when there is none.
  bool CellsIn(engine::Rect rect, int& col0, int& col1, int& row0, int& row1) const;
  // Seen cells over cells whose centres lie in `open`, 0..1; 0 when `open` holds none.
  float SeenShare(engine::Rect open) const;
  void Clear();

  // "L1;cols;rows;" then the tenths per cell, "count*value" for a run.
  std::string Encode() const;
  // The counts stored by Encode for a grid of the same shape as this one; false (with the
  // reason, and this grid left as it was) when the text is malformed or of another shape.
  bool Decode(std::string_view text, std::string* error = nullptr);
};
