/*
 * Registers a scene that fills a 40 by 70 field with trees, houses and thousands of small items
 * around a painted ground. BuildShowcase runs when the scene is built: it sets up the camera and
 * its interface first, then scatters the field from a fixed random seed. After that two components
 * work on each update, one moving and zooming the camera within the field and one fading the
 * houses to grey and back. Position drives the look of scattered things, since a lower y gives
 * both a larger scale and a higher drawing order.
 */
#include "scenes/ShowcaseScene.h"

#include <cmath>
#include <random>

#include "platform/AnimatedRenderer.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Touch.h"
#include "scenes/ShowcaseUi.h"

namespace {

using engine::Vec2;

constexpr float kFieldWidth = 40, kFieldHeight = 70;

constexpr const char* kItems[] = {
    "1f337", "1f33b", "1f33c", "1f344", "1faa8", "1f697", "1f6b2", "1f431", "1f436", "1f42d", "1f430", "1f98a",
    "1f43b", "1f43c", "1f428", "1f42f", "1f981", "1f42e", "1f437", "1f438", "1f435", "1f414", "1f427", "1f426",
    "1f986", "1f989", "1f434", "1f984", "1f41d", "1f41b", "1f98b", "1f40c", "1f41e", "1f422", "1f40d", "1f98e",
    "1f419", "1f41f", "1f42c", "1f34e", "1f350", "1f34a", "1f34b", "1f34c", "1f349", "1f347", "1f353", "1f955",
    "1f33d", "1f966", "1f9c0", "1f35e", "26bd",  "1f3c0", "1f388", "1f381", "1f511", "1f514", "1f4e6", "1f9f8",
    "1fa81", "26f5",  "1f3a9", "1f453", "1f302", "1f9e6", "1f45f", "1f392", "1f56f", "1f52d"};
constexpr const char* kTrees[] = {"1f333", "1f332", "1f334", "1f335"};
// One house is built per entry, in this order from left to right, so repeated entries are
// deliberate places in the row.
constexpr const char* kHouses[] = {"1f3e0", "1f3e1", "1f3e1", "26ea", "1f3e0", "1f3f0", "1f3e0"};

// Drag to pan, pinch (or scroll) to zoom, kept over the field.
class ShowcaseCamera : public engine::Component {
public:
  // Pans with the current zoom, then zooms, then limits the position, so the limits fit the new
  // view size. Needs a Camera on the same node.
  void Update() override {
    auto* cam = node().GetComponent<engine::Camera>();
    const engine::FingerFilter fingers;
    // World height of the view divided by the screen's pixels. At size 8 on a screen 1600 pixels
    // high that is 0.01, so a drag of 100 pixels moves the camera 1 unit, against the finger, and
    // the ground stays under it.
    const float unitsPerPixel = 2 * cam->orthographicSize / engine::Screen::height();
    engine::Vec3 p = node().localPosition;
    const Vec2 d = fingers.ScreenDelta();
    p.x -= d.x * unitsPerPixel;
    p.y -= d.y * unitsPerPixel;
    // Spreading the fingers gives a scale above 1 and so a smaller view, which zooms in.
    if (const float s = fingers.PinchScale(); s != 1) cam->orthographicSize = engine::Clamp(cam->orthographicSize / s, 1.5f, 36);
    const Vec2 half = cam->viewSize() * 0.5f;
    // A view wider than the field is centred, because the two limits would otherwise cross. The
    // same goes for height: at size 8 y stays within -27 and 27, while at 36 the view is 72 tall
    // and y becomes 0.
    p.x = half.x * 2 > kFieldWidth ? 0 : engine::Clamp(p.x, -kFieldWidth / 2 + half.x, kFieldWidth / 2 - half.x);
    p.y = half.y * 2 > kFieldHeight ? 0 : engine::Clamp(p.y, -kFieldHeight / 2 + half.y, kFieldHeight / 2 - half.y);
    node().localPosition = p;
  }
};

// Colour to grey and back, continuously.
class GreyPulse : public engine::Component {
public:
  float phase = 0;
  void Update() override {
    auto* s = node().GetComponent<engine::SpriteRenderer>();
    // A full cycle takes 4 on the engine's clock, and phase shifts it by a fraction of a cycle.
    // The cosine gives 0 at the start and 1 halfway.
    const double t = engine::Time().time() / 4 + phase;
    s->material.SetFloat(engine::kGrayscaleAmount, static_cast<float>(0.5 - 0.5 * std::cos(2 * engine::kPi * t)));
  }
};

// Grass with lighter and darker patches, a winding path and a pond.
engine::Picture PaintGround() {
  // 8 pixels per field unit both ways, 320 / 40 and 560 / 70, so one density passed to Add makes
  // the picture cover the field exactly.
  constexpr int w = 320, h = 560;
  engine::Bitmap b(w, h);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> jitter(-6, 6);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x) / w, fy = static_cast<float>(y) / h;
      const float patch = 10 * std::sin(fx * 17 + std::sin(fy * 9)) * std::cos(fy * 13 - fx * 5);
      float r = 92 + patch + jitter(rng), g = 160 + patch * 1.4f + jitter(rng), bl = 70 + jitter(rng);
      const float pathX = 0.5f + 0.22f * std::sin(fy * 7.5f);
      const float dPath = std::abs(fx - pathX);
      // Full path colour within 0.035 of the centre line, then a thin band mixed half and half
      // with the grass to soften the edge.
      if (dPath < 0.035f) {
        r = 206 + jitter(rng), g = 180 + jitter(rng), bl = 128 + jitter(rng);
      } else if (dPath < 0.045f) {
        r = (r + 206) / 2, g = (g + 180) / 2, bl = (bl + 128) / 2;
      }
      // Squared distance from the pond's centre, scaled to its radii: 0 in the middle and 1 at the
      // shore. It is tested after the path, so water covers the path where they meet.
      const float px = (fx - 0.24f) / 0.16f, py = (fy - 0.3f) / 0.07f, pond = px * px + py * py;
      if (pond < 1) {
        r = 58 + 30 * pond, g = 130 + 40 * pond, bl = 200 - 20 * pond;
      } else if (pond < 1.25f) {
        r = 150, g = 170, bl = 110;
      }
      // Converting a float outside the byte's range is undefined, so values are limited first.
      auto c = [](float v) { return static_cast<std::uint8_t>(engine::Clamp(v, 0, 255)); };
      b.at(x, y) = engine::Argb(255, c(r), c(g), c(bl));
    }
  return engine::Pictures().Add("showcase/ground", b, w / kFieldWidth);
}

void BuildShowcase(engine::Scene& scene) {
  engine::Node& camNode = scene.CreateRoot("Main Camera");
  camNode.localPosition = {0, 0, -10};
  auto& cam = camNode.AddComponent<engine::Camera>();
  cam.orthographicSize = 8;
  cam.backgroundColor = {0.35f, 0.55f, 0.3f, 1};
  camNode.AddComponent<ShowcaseCamera>();
  BuildShowcaseUi(scene, camNode);

  engine::Node& field = scene.CreateRoot("Field");
  auto& ground = field.AddChild("Ground").AddComponent<engine::SpriteRenderer>();
  ground.picture = PaintGround();
  // Drawing orders on the field go down to about -690, so the ground needs a lower layer to stay
  // behind everything.
  ground.sortingLayer = -1;

  // All scattering draws from this one generator in sequence. Adding or removing a single draw, or
  // a tree, changes everything placed after it.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> ux(-kFieldWidth / 2 + 0.5f, kFieldWidth / 2 - 0.5f);
  std::uniform_real_distribution<float> uy(-kFieldHeight / 2 + 0.5f, kFieldHeight / 2 - 0.5f);
  std::uniform_real_distribution<float> unit(0, 1);
  // Things grow toward the bottom of the field, so it reads as depth; lower is in front.
  auto depthScale = [](float y) { return 0.55f + 0.5f * (kFieldHeight / 2 - y) / kFieldHeight; };
  // 20 steps per unit: y = -10 gives 200 and y = 10 gives -200, so the lower thing is drawn in
  // front.
  auto order = [](float y) { return static_cast<int>(-y * 20); };

  for (int i = 0; i < 160; ++i) {
    const float x = ux(rng), y = uy(rng), s = depthScale(y) * (1.3f + 0.6f * unit(rng));
    engine::Node& n = field.AddChild("Tree");
    n.localPosition = {x, y, 0};
    n.localScale = {s, s, 1};
    auto& a = n.AddComponent<engine::AnimatedRenderer>();
    a.SetPicture(std::string("emoji:") + kTrees[rng() % std::size(kTrees)]);
    // Random phase, period and angle keep the trees from swaying in step.
    a.phase = unit(rng);
    a.period = 2.5f + unit(rng);
    a.swayDegrees = 3 + 3 * unit(rng);
    a.sortingOrder = order(y);
  }
  for (std::size_t i = 0; i < std::size(kHouses); ++i) {
    const float x = -7.5f + 2.5f * static_cast<float>(i), y = 4;
    engine::Node& n = field.AddChild("House");
    n.localPosition = {x, y, 0};
    n.localScale = {1.8f, 1.8f, 1};
    auto& s = n.AddComponent<engine::SpriteRenderer>();
    s.SetPicture(std::string("emoji:") + kHouses[i]);
    s.sortingOrder = order(y);
    // Spreads the houses evenly over one cycle, so the grey travels along the row.
    n.AddComponent<GreyPulse>().phase = static_cast<float>(i) / std::size(kHouses);
  }
  for (int i = 0; i < 3000; ++i) {
    const float x = ux(rng), y = uy(rng), s = depthScale(y) * (0.35f + 0.35f * unit(rng));
    engine::Node& n = field.AddChild("Item");
    n.localPosition = {x, y, 0};
    n.localRotation = (unit(rng) - 0.5f) * 60;
    n.localScale = {s, s, 1};
    auto& sp = n.AddComponent<engine::SpriteRenderer>();
    sp.SetPicture(std::string("emoji:") + kItems[rng() % std::size(kItems)]);
    sp.sortingOrder = order(y);
    sp.flipX = unit(rng) < 0.3f;
  }
}

}  // namespace

// Does nothing if the index is already taken, so repeated calls are harmless.
void RegisterShowcaseScene(engine::SceneManager& scenes, int buildIndex) {
  if (!scenes.IsRegistered(buildIndex)) scenes.Register(buildIndex, "Showcase", BuildShowcase);
}

// Returns the index even when the scene was registered before, so the caller can load it either
// way.
int RegisterShowcaseScene(engine::SceneManager& scenes) {
  RegisterShowcaseScene(scenes, kShowcaseSceneIndex);
  return kShowcaseSceneIndex;
}
