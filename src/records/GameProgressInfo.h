#pragma once

#include <cstdint>

// A summary of the current level for the between-finds advert popup.
struct GameProgressInfo {
  bool isLv1 = false;
  int32_t remainingItem = 0;  // to the next area threshold when isLv1, else to full progress
  bool isUnlockAllArea = false;

  GameProgressInfo() = default;
  GameProgressInfo(bool isLv1, int32_t remainingItem, bool isUnlockAllArea)
      : isLv1(isLv1), remainingItem(remainingItem), isUnlockAllArea(isUnlockAllArea) {}
};
