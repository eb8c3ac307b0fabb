#pragma once
// The soft tint over the parts of the open map the player has never looked at (the
// looked-at grid's unseen cells), drawn over the map under the rest of the screen: one
// rectangle per run of unseen cells in a row, all in one batch. It takes no finger.
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Graphic.h"

struct LookedGrid;

class LookedTint : public engine::Graphic {
public:
  LookedTint() {
    color = {0.12f, 0.1f, 0.35f, 0.38f};
    raycastTarget = false;
  }

  void DrawUi(engine::Canvas& canvas, const engine::UiFrame& frame, engine::Color tint, float pixelsPerUnit) override;

  // The unseen runs of `grid` inside `open` that the view `view` reaches (world rectangles),
  // put in `out` in place of what it held.
  static void UnseenRuns(const LookedGrid& grid, engine::Rect open, engine::Rect view, std::vector<engine::Rect>& out);

private:
  std::vector<engine::Rect> runs_;  // kept between frames for its capacity
};
