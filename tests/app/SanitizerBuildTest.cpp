// The sanitizer build stops at a float cast beyond its integer's range, a check GCC leaves
// out of -fsanitize=undefined. Other builds have nothing to check here.
#include <gtest/gtest.h>

TEST(SanitizerBuild, AFloatCastBeyondTheIntegerRangeStopsTheProgram) {
#if defined(__SANITIZE_ADDRESS__)
  volatile float huge = 1e20f;
  EXPECT_DEATH({ [[maybe_unused]] volatile int truncated = static_cast<int>(huge); },
               "outside the range of representable values");
#else
  GTEST_SKIP() << "only the sanitizer build checks float casts";
#endif
}
