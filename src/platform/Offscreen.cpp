#include "platform/Offscreen.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Picture.h"
#include "platform/sdl/SdlGraphics.h"

namespace engine {
namespace {

// A renderer and its canvas for one size, kept between calls: the canvas keeps its buffers
// and the atlas pages stay uploaded (for pictures drawn now and then, while calls follow
// frame after frame, as the level cards' pictures are drawn one a frame). Shots and map
// pictures come in turns, so a few sizes are kept rather than one.
struct Target {
  int width = 0;
  int height = 0;
  std::unique_ptr<sdl::Graphics> graphics;
  std::unique_ptr<Canvas> canvas;
  Uploads uploads = Uploads::Kept;  // as the last call asked
  bool used = false;                // since the last ReleaseIdleOffscreen
};
constexpr std::size_t kKeptSizes = 3;

// For the process, as the atlas whose pages these renderers hold (src/platform/README.md).
std::vector<Target>& Targets() {
  static auto* targets = new std::vector<Target>;  // the most recently used last
  return *targets;
}

}  // namespace

void ReleaseIdleOffscreen() {
  for (Target& t : Targets()) {
    if (!t.used && t.uploads == Uploads::LetGoWhenIdle) t.graphics->ReleaseTextures();
    t.used = false;
  }
}

Bitmap RenderOffscreen(int width, int height, const std::function<void(Canvas&)>& paint, std::string& error,
                       Uploads uploads) {
  std::vector<Target>& targets = Targets();
  auto found = std::find_if(targets.begin(), targets.end(),
                            [&](const Target& t) { return t.width == width && t.height == height; });
  Target target;
  if (found != targets.end()) {
    target = std::move(*found);
    targets.erase(found);
  } else {
    target.graphics = sdl::Graphics::Software(width, height, error);
    if (!target.graphics) return {};
    target.width = width;
    target.height = height;
    target.canvas = std::make_unique<Canvas>(width, height);
    if (targets.size() >= kKeptSizes) targets.erase(targets.begin());
  }
  target.uploads = uploads;
  target.used = true;
  target.canvas->Reset(width, height);
  paint(*target.canvas);
  target.graphics->Draw(*target.canvas, Pictures().atlas());
  Bitmap pixels = target.graphics->ReadPixels();
  targets.push_back(std::move(target));
  return pixels;
}

}  // namespace engine
