#include "screens/ingame/LookedTint.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "play/CameraControl.h"
#include "play/LookRecorder.h"
#include "records/LookedGrid.h"

void LookedTint::UnseenRuns(const LookedGrid& grid, engine::Rect open, engine::Rect view, std::vector<engine::Rect>& out) {
  out.clear();
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!grid.CellsIn(open, c0, c1, r0, r1)) return;
  // Only the rows and columns the view reaches, widened by a cell so a run's edge is not cut
  // where a cell straddles the view's border.
  int v0 = 0, v1 = 0, w0 = 0, w1 = 0;
  const engine::Rect reach{view.x - LookedGrid::kCellSize, view.y - LookedGrid::kCellSize,
                           view.width + 2 * LookedGrid::kCellSize, view.height + 2 * LookedGrid::kCellSize};
  if (!grid.CellsIn(reach, v0, v1, w0, w1)) return;
  c0 = std::max(c0, v0);
  c1 = std::min(c1, v1);
  r0 = std::max(r0, w0);
  r1 = std::min(r1, w1);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1;) {
      if (grid.Seen(c, r)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c <= c1 && !grid.Seen(c, r)) ++c;
      const engine::Rect first = grid.CellRect(start, r), last = grid.CellRect(c - 1, r);
      // Cells reach past the map's edge on the last row and column; the tint stops at the open part.
      const engine::Rect run = engine::Intersect({first.x, first.y, last.xMax() - first.x, first.height}, open);
      if (run.width > 0 && run.height > 0) out.push_back(run);
    }
  }
}

void LookedTint::DrawUi(engine::Canvas& canvas, const engine::UiFrame& /*frame*/, engine::Color tint,
                        float /*pixelsPerUnit*/) {
  const LookedGrid* grid = LookRecorder::Grid();
  const engine::Camera* cam = CameraControl::Exists() ? CameraControl::instance->camera.get() : engine::Camera::main();
  if (!grid || !cam) return;
  engine::Rect open = LookRecorder::OpenRect();
  if (open.width <= 0) open = grid->area;
  const engine::Color c = engine::Multiply(color, tint);
  UnseenRuns(*grid, open, cam->viewRect(), runs_);
  for (const engine::Rect& world : runs_) {
    const engine::Vec3 a = cam->WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec3 b = cam->WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    canvas.FillRect({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}, c);
  }
}
