/*
 * Adds up viewing time per cell of a grid laid over an area, and turns it into a seen share or a
 * short text. Over fixes the shape and zeroes the counts; Record then adds time and SeenShare
 * reads it, both picking cells through CellsIn. The text holds the shape and counts but not the
 * area, so a grid must be built with Over before Decode can fill it.
 */
#include "records/LookedGrid.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr std::string_view kPrefix = "L1;";

std::uint16_t Tenths(float seconds) {
  // The small lift keeps sums of frame times that land just under a tenth on it.
  const float t = std::floor(std::clamp(seconds, 0.f, LookedGrid::kMaxSeconds) * 10 + 1e-3f);
  // The clamp bounds the product at 65535, so the cast cannot overflow; 0.25 s becomes 2.
  return static_cast<std::uint16_t>(t);
}

// Takes a number off the front of `text`. With `end` 0 it leaves whatever follows the digits to
// the caller; otherwise the next character must be `end` and is consumed too. A number too large
// for long fails.
bool ReadInt(std::string_view& text, char end, long& out) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(first, last, out);
  if (ec != std::errc() || ptr == first) return false;
  text.remove_prefix(static_cast<std::size_t>(ptr - first));
  if (end == 0) return true;
  if (text.empty() || text.front() != end) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

LookedGrid LookedGrid::Over(engine::Rect area) {
  LookedGrid grid;
  // Negated comparisons make a NaN size yield the empty grid too, which Record skips and SeenShare
  // rates 0.
  if (!(area.width > 0) || !(area.height > 0)) return grid;
  grid.area = area;
  grid.cols = std::max(1, static_cast<int>(std::ceil(area.width / kCellSize)));
  grid.rows = std::max(1, static_cast<int>(std::ceil(area.height / kCellSize)));
  grid.seconds.assign(static_cast<std::size_t>(grid.cols * grid.rows), 0.f);
  return grid;
}

bool LookedGrid::CellsIn(engine::Rect rect, int& col0, int& col1, int& row0, int& row1) const {
  if (empty()) return false;
  // Cell c's centre is at area.x + (c + 0.5) · size.
  col0 = std::max(0, static_cast<int>(std::ceil((rect.x - area.x) / kCellSize - 0.5f)));
  // On an area starting at 0, a rect from 0.5 to 2.4 gives columns 0 to 1, since centre 2.5 lies
  // outside; one from 0.6 to 1.4 gives 1 to 0, an empty range.
  col1 = std::min(cols - 1, static_cast<int>(std::floor((rect.xMax() - area.x) / kCellSize - 0.5f)));
  row0 = std::max(0, static_cast<int>(std::ceil((rect.y - area.y) / kCellSize - 0.5f)));
  row1 = std::min(rows - 1, static_cast<int>(std::floor((rect.yMax() - area.y) / kCellSize - 0.5f)));
  return col0 <= col1 && row0 <= row1;
}

void LookedGrid::Record(engine::Rect view, float dt) {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!(dt > 0) || !CellsIn(view, c0, c1, r0, r1)) return;
  for (int r = r0; r <= r1; ++r) {
    float* row = &seconds[static_cast<std::size_t>(r * cols)];
    for (int c = c0; c <= c1; ++c) row[c] = std::min(row[c] + dt, kMaxSeconds);
  }
}

engine::Rect LookedGrid::CellRect(int col, int row) const {
  return {area.x + static_cast<float>(col) * kCellSize, area.y + static_cast<float>(row) * kCellSize, kCellSize,
          kCellSize};
}

float LookedGrid::SeenShare(engine::Rect open) const {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!CellsIn(open, c0, c1, r0, r1)) return 0;
  int seen = 0;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) seen += Seen(c, r) ? 1 : 0;
  // CellsIn succeeded, so the divisor is at least 1.
  return static_cast<float>(seen) / static_cast<float>((c1 - c0 + 1) * (r1 - r0 + 1));
}

void LookedGrid::Clear() { std::fill(seconds.begin(), seconds.end(), 0.f); }

std::string LookedGrid::Encode() const {
  std::string out(kPrefix);
  out += std::to_string(cols) + ';' + std::to_string(rows) + ';';
  for (std::size_t i = 0; i < seconds.size();) {
    // Runs compare tenths, not raw seconds, so 0.31 and 0.38 fold together. A 2x2 grid of 0, 0, 0
    // and 1.5 s gives "L1;2;2;3*0,15".
    const std::uint16_t value = Tenths(seconds[i]);
    std::size_t run = 1;
    while (i + run < seconds.size() && Tenths(seconds[i + run]) == value) ++run;
    if (i > 0) out += ',';
    if (run > 1) out += std::to_string(run) + '*';
    out += std::to_string(value);
    i += run;
  }
  return out;
}

bool LookedGrid::Decode(std::string_view text, std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (text.substr(0, kPrefix.size()) != kPrefix) return fail("not a looked-at grid");
  text.remove_prefix(kPrefix.size());
  long c = 0, r = 0;
  if (!ReadInt(text, ';', c) || !ReadInt(text, ';', r)) return fail("no grid size");
  // Counts are stored by position alone, so another shape would put them on the wrong cells.
  if (c != cols || r != rows) return fail("a grid of " + std::to_string(c) + "x" + std::to_string(r) + ", not " +
                                         std::to_string(cols) + "x" + std::to_string(rows));
  std::vector<float> read;
  read.reserve(seconds.size());
  while (!text.empty()) {
    long first = 0;
    if (!ReadInt(text, 0, first) || first < 0) return fail("a count that is not a number");
    long run = 1, value = first;
    if (!text.empty() && text.front() == '*') {
      text.remove_prefix(1);
      // The number before the star was the run length: "3*0" is three cells of 0.
      run = first;
      if (!ReadInt(text, 0, value) || value < 0 || run < 1) return fail("a run that is not a number");
    }
    // Tested before the insert, so a huge run length is refused without allocating for it.
    if (value > 65535 || read.size() + static_cast<std::size_t>(run) > seconds.size()) return fail("counts past the grid");
    // A cell at the 0.2 s glance limit is stored as 2 and comes back as 0.2f, so it still counts
    // as seen.
    read.insert(read.end(), static_cast<std::size_t>(run), static_cast<float>(value) / 10);
    if (!text.empty()) {
      if (text.front() != ',') return fail("a count not followed by a comma");
      text.remove_prefix(1);
      if (text.empty()) return fail("a trailing comma");
    }
  }
  if (read.size() != seconds.size()) return fail("fewer counts than cells");
  seconds = std::move(read);
  return true;
}
