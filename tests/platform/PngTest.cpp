#include "platform/Png.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/sdl/SdlImage.h"

using namespace engine;

namespace {

// What we write, SDL_image (libpng) reads back exactly.
void ExpectRoundTrip(const Bitmap& b) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("spyglass-png-" + std::to_string(::getpid()) + ".png")).string();
  std::string error;
  ASSERT_TRUE(WritePng(b, path, error)) << error;
  const Bitmap back = sdl::LoadImageFile(path, error);
  std::filesystem::remove(path);
  ASSERT_EQ(back.width, b.width) << error;
  ASSERT_EQ(back.height, b.height);
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const std::uint32_t want = b.at(x, y), got = back.at(x, y);
      // Fully transparent pixels keep their alpha; their colour is not significant.
      if (AlphaOf(want) == 0) {
        ASSERT_EQ(AlphaOf(got), 0) << x << "," << y;
      } else {
        ASSERT_EQ(got, want) << x << "," << y;
      }
    }
}

TEST(Png, TinyAndOddSizes) {
  ExpectRoundTrip(Bitmap(1, 1, Argb(255, 1, 2, 3)));
  Bitmap odd(3, 5);
  for (std::size_t i = 0; i < odd.pixels.size(); ++i) odd.pixels[i] = Argb(255, static_cast<std::uint8_t>(i * 40), 7, 200);
  ExpectRoundTrip(odd);
}

TEST(Png, NoiseAndTransparency) {
  std::mt19937 rng(3);
  Bitmap opaque(301, 97), alpha(64, 80);
  for (auto& p : opaque.pixels) p = rng() | 0xff000000u;
  for (auto& p : alpha.pixels) p = rng();
  ExpectRoundTrip(opaque);
  ExpectRoundTrip(alpha);
}

TEST(Png, LongRunsAndFarRepeats) {
  // Flat areas give the longest matches; rows repeating three apart give distances near
  // the 32 KiB window's end.
  Bitmap flat(1080, 64, Argb(255, 90, 160, 70));
  for (int x = 0; x < 1080; x += 7) flat.at(x, 10) = Argb(255, 255, 0, 0);
  ExpectRoundTrip(flat);
  std::mt19937 rng(9);
  Bitmap far(3000, 9);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3000; ++x) far.at(x, y) = rng() | 0xff000000u;
  for (int y = 3; y < 9; ++y)
    for (int x = 0; x < 3000; ++x) far.at(x, y) = far.at(x, y - 3);
  ExpectRoundTrip(far);
  // Filtered, rows 4 to 8 repeat rows 1 to 3 (row 3 differs, its row above does): they
  // cost next to nothing.
  Bitmap head(3000, 4);
  std::copy(far.pixels.begin(), far.pixels.begin() + 4 * 3000, head.pixels.begin());
  EXPECT_LT(EncodePng(far).size(), EncodePng(head).size() + 1000);
}

TEST(Png, FailuresSayWhy) {
  std::string error;
  EXPECT_FALSE(WritePng(Bitmap(), "/tmp/never.png", error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(WritePng(Bitmap(2, 2, 0xff000000u), "/nonexistent-folder/x.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
