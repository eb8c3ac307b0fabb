#pragma once
// Window events into touch input. The window loop hands every event it polls to
// FeedSdlEvent before the frame's touch update; touches become fingers 0, 1, ..., the
// left mouse button finger kMouseFinger, and the vertical wheel (a two-finger trackpad
// scroll included) the wheel's pinch.
union SDL_Event;

namespace engine {

// Event coordinates are the window's (SDL_GetWindowSize); screen pixels are what is drawn
// (the renderer's output size). They differ on high-density displays.
struct SdlInputSizes {
  int windowWidth = 1, windowHeight = 1;
  int screenWidth = 1, screenHeight = 1;
};

// Returns true when the event was touch, mouse button, motion or wheel input.
bool FeedSdlEvent(const SDL_Event& event, const SdlInputSizes& sizes);

}  // namespace engine
