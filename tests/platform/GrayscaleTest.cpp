// The grayscale amount, as a software-rendered shot shows it: a known pixel at 0, 0.5
// and 1, continuous in between, and exact over what lies below.
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingSupport.h"
#include "platform/AnimatedRenderer.h"
#include "platform/CustomMaterialOverride.h"
#include "platform/Screenshot.h"

using namespace engine;
using testing_support::DrawingScene;
using testing_support::Solid;

namespace {

// Three clearly different channels, so that turning grey moves each by another amount and a
// mixed-up channel would show.
constexpr std::uint8_t R = 200, G = 60, B = 20;
// Taken from the engine's own grey conversion, so the tests check the mixing and not the weights
// behind the grey.
const float kGrey = static_cast<float>(RedOf(GreyOf(Argb(255, R, G, B))));

std::uint32_t CentrePixel() {
  std::string error;
  const Bitmap shot = RenderFrame(error);
  EXPECT_FALSE(shot.empty()) << error;
  // An empty shot has no pixel to read; the failure is already recorded, and 0 lets the test carry
  // on.
  return shot.empty() ? 0 : shot.at(shot.width / 2, shot.height / 2);
}

// Allows two levels either way for rounding in the drawing and blending.
void ExpectPixel(std::uint32_t p, float r, float g, float b) {
  EXPECT_NEAR(RedOf(p), r, 2.0);
  EXPECT_NEAR(GreenOf(p), g, 2.0);
  EXPECT_NEAR(BlueOf(p), b, 2.0);
}

class Grayscale : public testing::TestWithParam<float> {};

// The 20 unit sprite more than fills the 10 unit view, so the centre shows the sprite alone. At 0
// the colour is untouched, at 1 all three channels equal the grey, and at 0.5 each lies halfway.
TEST_P(Grayscale, MixesAKnownPixelWithItsGrey) {
  const float g = GetParam();
  DrawingScene scene(64, 64);
  scene.AddCamera();
  SpriteRenderer& s = scene.AddSprite(Solid("known", R, G, B), {0, 0}, {20, 20});
  s.material.SetFloat(kGrayscaleAmount, g);
  ExpectPixel(CentrePixel(), Lerp(R, kGrey, g), Lerp(G, kGrey, g), Lerp(B, kGrey, g));
}

INSTANTIATE_TEST_SUITE_P(Amounts, Grayscale, testing::Values(0.f, 0.5f, 1.f, 0.1f, 0.9f));

// The grey mix comes first and the alpha then blends the result over the sprite below. Half of its
// pure blue adds 127.5 to the blue channel and nothing to the other two.
TEST(GrayscaleOverBackground, HalfTransparentHalfGreyIsTheExactMixOverWhatIsBelow) {
  DrawingScene scene(64, 64);
  scene.AddCamera();
  scene.AddSprite(Solid("below", 0, 0, 255), {0, 0}, {20, 20});
  SpriteRenderer& s = scene.AddSprite(Solid("known", R, G, B), {0, 0}, {20, 20});
  s.sortingOrder = 1;
  s.color = {1, 1, 1, 0.5f};
  s.material.grayscaleAmount = 0.5f;
  const float mr = Lerp(R, kGrey, 0.5f), mg = Lerp(G, kGrey, 0.5f), mb = Lerp(B, kGrey, 0.5f);
  ExpectPixel(CentrePixel(), mr * 0.5f, mg * 0.5f, mb * 0.5f + 255 * 0.5f);
}

// The two materials carry different amounts, 1 and 0.5, so the pixel tells which one was used. The
// override counts only while its component is enabled; switched off, the renderer's own material
// shows again.
TEST(GrayscaleOfAnimatedVisuals, TheOverrideSwitchesTheDrawnMaterialOnAndOff) {
  DrawingScene scene(64, 64);
  scene.AddCamera();
  Node& n = scene.root().AddChild("Bendy");
  auto& anim = n.AddComponent<AnimatedRenderer>();
  anim.picture = Solid("known", R, G, B);
  anim.size = {20, 20};
  anim.swayDegrees = 0;
  // A dark map: the first material goes grey and the override is switched on.
  anim.material().shader = "Dark";
  anim.material().SetFloat(kGrayscaleAmount, 1);
  auto& custom = n.AddComponent<CustomMaterialOverride>();
  custom.material.grayscaleAmount = 0.5f;
  custom.SetEnabled(false);
  ExpectPixel(CentrePixel(), kGrey, kGrey, kGrey);
  custom.SetEnabled(true);
  ExpectPixel(CentrePixel(), Lerp(R, kGrey, 0.5f), Lerp(G, kGrey, 0.5f), Lerp(B, kGrey, 0.5f));
  // Found: full colour again, override off.
  anim.material().SetFloat(kGrayscaleAmount, 0);
  // Both steps are needed for full colour: the first material has to be at 0 before the override
  // stops covering it.
  custom.SetEnabled(false);
  ExpectPixel(CentrePixel(), R, G, B);
}

// An amount above 1 is held at 1, so 1.5 reads back as 1. Setting an unknown name stores nothing,
// and reading it gives 0.
TEST(GrayscaleMaterial, OnlyKnownParametersAreKept) {
  Material m;
  EXPECT_TRUE(m.HasProperty(kGrayscaleAmount));
  m.SetFloat(kGrayscaleAmount, 1.5f);
  EXPECT_EQ(m.GetFloat(kGrayscaleAmount), 1.f);
  m.SetFloat("_Glow", 3);
  EXPECT_FALSE(m.HasProperty("_Glow"));
  EXPECT_EQ(m.GetFloat("_Glow"), 0.f);
}

}  // namespace
