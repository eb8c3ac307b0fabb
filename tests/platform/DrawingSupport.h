/*
 * Sets up the process-wide screen, picture library and log for one test, then adds cameras and
 * sprites under the scene's root. A DrawingScene has to exist before pictures are made, because
 * its constructor clears the library. The references it hands out point at components inside the
 * scene.
 */
#pragma once
// Shared scaffolding of the drawing tests: a running scene, a known screen, an empty
// picture library and solid-colour pictures whose pixels are known.
#include <string>

#include "TestEngine.h"
#include "platform/Bitmap.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Picture.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"

namespace testing_support {

struct DrawingScene : EngineWithScene {
  explicit DrawingScene(int width = 100, int height = 200) {
    engine::Screen::SetSize(width, height);
    engine::Pictures().Clear();
    engine::Log::SetEcho(false);
    engine::Log::StartCapture();
  }
  // Stops capturing, throws away the lines left over and turns echo back on, so the next test
  // starts with the usual log.
  ~DrawingScene() {
    engine::Log::StopCapture();
    engine::Log::TakeCaptured();
    engine::Log::SetEcho(true);
  }

  // With the default size of 5 the view is 10 units high.
  engine::Camera& AddCamera(engine::Vec3 at = {0, 0, -10}, float orthographicSize = 5) {
    engine::Node& n = root().AddChild("Camera");
    n.localPosition = at;
    auto& c = n.AddComponent<engine::Camera>();
    c.orthographicSize = orthographicSize;
    return c;
  }

  engine::SpriteRenderer& AddSprite(const engine::Picture& picture, engine::Vec2 at, engine::Vec2 size,
                                    std::string name = "Sprite") {
    engine::Node& n = root().AddChild(std::move(name));
    // Sprites lie at z 0, in front of the default camera at z -10.
    n.localPosition = {at.x, at.y, 0};
    auto& s = n.AddComponent<engine::SpriteRenderer>();
    s.picture = picture;
    s.size = size;
    return s;
  }
};

// An opaque picture of one colour.
inline engine::Picture Solid(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                             std::uint8_t a = 255, int side = 8) {
  return engine::Pictures().Add(name, engine::Bitmap(side, side, engine::Argb(a, r, g, b)));
}

}  // namespace testing_support
