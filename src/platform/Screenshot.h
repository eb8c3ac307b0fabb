#pragma once
// Headless frames: the current frame drawn by the software renderer, through the same
// drawing code as the window.
#include <string>

#include "platform/Bitmap.h"

namespace engine {

// What a frame shows of the sharper steps of its pictures still being rasterised.
enum class Steps {
  Settled,  // waits for them: a shot shows the settled look whatever the worker threads' timing
  OnHand    // draws what is at hand, as a window's frame does
};

// The frame at the screen's size; empty (with the reason) when no renderer can be made.
Bitmap RenderFrame(std::string& error, Steps steps = Steps::Settled);
// The frame written as a PNG file.
bool SaveScreenshot(const std::string& path, std::string& error);

}  // namespace engine
