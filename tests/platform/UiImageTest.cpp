#include <gtest/gtest.h>

#include <string>

#include "UiSupport.h"
#include "platform/Screenshot.h"
#include "platform/ui/Image.h"

using namespace engine;
using testing_support::Solid;
using testing_support::UiScene;

namespace {

// A 108 × 192 screen (a tenth of the reference) with a black camera and one image over
// the middle 600 × 600 units: 60 × 60 pixels from (24, 66) to (84, 126), y up.
struct Painted : UiScene {
  Image& image;
  Painted() : UiScene(108, 192), image(Add("Image", {0.5f, 0.5f}, {0, 0}, {600, 600}).node().AddComponent<Image>()) {
    AddCamera().backgroundColor = {0, 0, 0, 1};
    image.picture = Solid("red", 255, 0, 0);
  }
  // Whether the pixel at (x, y), y up from the bottom, is the picture's red.
  bool Red(int x, int y) {
    std::string error;
    const Bitmap shot = RenderFrame(error);
    EXPECT_FALSE(shot.empty()) << error;
    return !shot.empty() && RedOf(shot.at(x, 191 - y)) > 200;
  }
};

}  // namespace

TEST(UiImage, HorizontalAndVerticalFillsUncoverFromTheirOrigin) {
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    int x, y;
    bool red;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 30, 96, true},   // inside the left quarter
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 45, 96, false},  // past it
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 80, 96, true},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 60, 96, false},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 54, 80, true},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 54, 110, false},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, 54, 110, true},
      {FillMethod::Horizontal, FillOrigin::Left, 0, 30, 96, false},
      {FillMethod::Horizontal, FillOrigin::Left, 1, 82, 96, true},
  };
  for (const Case& c : cases) {
    Painted p;
    p.image.type = ImageType::Filled;
    p.image.fillMethod = c.method;
    p.image.fillOrigin = c.origin;
    p.image.fillAmount = c.amount;
    EXPECT_EQ(p.Red(c.x, c.y), c.red) << static_cast<int>(c.method) << " " << static_cast<int>(c.origin) << " "
                                      << c.amount << " at " << c.x << "," << c.y;
  }
}

TEST(UiImage, RadialFillSweepsFromItsOriginRoundTheCentre) {
  // Quadrant points 15 pixels from the centre (54, 96).
  const Vec2 upRight{66, 108}, downRight{66, 84}, downLeft{42, 84}, upLeft{42, 108};
  struct Case {
    FillOrigin origin;
    bool clockwise;
    float amount;
    Vec2 in, out;
  };
  const Case cases[] = {
      {FillOrigin::Top, true, 0.25f, upRight, upLeft},
      {FillOrigin::Top, false, 0.25f, upLeft, upRight},
      {FillOrigin::Top, true, 0.5f, downRight, downLeft},
      {FillOrigin::Bottom, true, 0.25f, downLeft, downRight},
      {FillOrigin::Right, false, 0.25f, upRight, downRight},
      {FillOrigin::Left, true, 0.75f, downRight, downLeft},
  };
  for (const Case& c : cases) {
    Painted p;
    p.image.type = ImageType::Filled;
    p.image.fillMethod = FillMethod::Radial360;
    p.image.fillOrigin = c.origin;
    p.image.fillClockwise = c.clockwise;
    p.image.fillAmount = c.amount;
    EXPECT_TRUE(p.Red(static_cast<int>(c.in.x), static_cast<int>(c.in.y))) << static_cast<int>(c.origin) << c.amount;
    EXPECT_FALSE(p.Red(static_cast<int>(c.out.x), static_cast<int>(c.out.y))) << static_cast<int>(c.origin) << c.amount;
  }
}

TEST(UiImage, SlicedCornersKeepTheirSizeWhileTheMiddleStretches) {
  // An 8 × 8 picture: a 2-pixel red frame round a white middle, sliced 2 in from each edge
  // and drawn at 50 units a picture pixel: 100-unit (10-pixel) frames on any size.
  Bitmap framed(8, 8, Argb(255, 255, 255, 255));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (x < 2 || y < 2 || x >= 6 || y >= 6) framed.at(x, y) = Argb(255, 255, 0, 0);
  Painted p;
  p.image.picture = Pictures().Add("framed", framed);
  p.image.type = ImageType::Sliced;
  p.image.border = {2, 2, 2, 2};
  p.image.borderScale = 50;
  std::string error;
  const Bitmap shot = RenderFrame(error);
  ASSERT_FALSE(shot.empty()) << error;
  auto at = [&](int x, int y) { return shot.at(x, 191 - y) & 0xffffff; };
  EXPECT_EQ(at(26, 96), 0xff0000u);  // the left frame, 2 pixels in
  EXPECT_EQ(at(31, 96), 0xff0000u);  // still within its 10 pixels
  EXPECT_EQ(at(38, 96), 0xffffffu);  // the middle
  EXPECT_EQ(at(54, 124), 0xff0000u);  // the top frame
  EXPECT_EQ(at(54, 112), 0xffffffu);
}

TEST(UiImage, PreserveAspectFitsThePictureInsideItsRectangle) {
  Painted p;
  p.image.picture = Pictures().Add("wide", Bitmap(16, 8, Argb(255, 255, 0, 0)));
  p.image.preserveAspect = true;  // 60 × 30 pixels in the middle of the 60 × 60
  EXPECT_TRUE(p.Red(54, 96));
  EXPECT_TRUE(p.Red(54, 110));
  EXPECT_FALSE(p.Red(54, 120));
  EXPECT_FALSE(p.Red(54, 70));
}
