#pragma once
// Headless frames: the current frame drawn by the software renderer, through the same
// drawing code as the window.
#include <string>

#include "platform/Bitmap.h"

namespace engine {

// The frame at the screen's size; empty (with the reason) when no renderer can be made.
Bitmap RenderFrame(std::string& error);
// The frame written as a PNG file.
bool SaveScreenshot(const std::string& path, std::string& error);

}  // namespace engine
