#pragma once
// `spyglass play`: the game in a resizable window, portrait 540 × 960 by default, at 60
// frames a second (vsync where it holds, a frame limiter always). Losing focus pauses the
// game (no frames run until it comes back); closing the window quits it.
//
//   --content DIR  --save FILE  --screen WxH  --showcase
//   --fps          the two frame-rate readouts over the game
//   --frames N     quit after N frames          (trying the window out)
//   --shot FILE    write the window's last frame (with --frames)
#include <string>
#include <vector>

int RunPlay(const std::vector<std::string>& args);
