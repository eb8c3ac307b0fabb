/*
 * Draws the current frame into a bitmap off screen, a second time if picture details were still
 * unsettled after the first, and can write the result as a PNG.
 */
#include "platform/Screenshot.h"

#include "platform/Canvas.h"
#include "platform/Drawing.h"
#include "platform/Offscreen.h"
#include "platform/Picture.h"
#include "platform/Png.h"
#include "platform/Screen.h"

namespace engine {

Bitmap RenderFrame(std::string& error, Steps steps) {
  Bitmap frame = RenderOffscreen(Screen::width(), Screen::height(), [](Canvas& canvas) { DrawFrame(canvas); }, error);
  if (frame.empty() || steps == Steps::OnHand || !Pictures().details().unsettled()) return frame;
  // The frame just drawn lacks those details, so it is dropped and drawn afresh once they are
  // finished.
  Pictures().FinishPending();
  return RenderOffscreen(Screen::width(), Screen::height(), [](Canvas& canvas) { DrawFrame(canvas); }, error);
}

bool SaveScreenshot(const std::string& path, std::string& error) {
  const Bitmap frame = RenderFrame(error);
  return !frame.empty() && WritePng(frame, path, error);
}

}  // namespace engine
