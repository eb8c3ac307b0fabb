/*
 * Checks that the shared count rises by one a call; it is reset first because the count outlives a
 * test.
 */
#include <gtest/gtest.h>

#include "platform/Haptics.h"

using namespace engine;

TEST(Haptics, LightImpactsAreCounted) {
  Haptics::ResetCount();
  EXPECT_EQ(Haptics::lightImpactCount(), 0);
  Haptics::LightImpact();
  Haptics::LightImpact();
  EXPECT_EQ(Haptics::lightImpactCount(), 2);
  Haptics::ResetCount();
  EXPECT_EQ(Haptics::lightImpactCount(), 0);
}
