#pragma once

#include <string>

#include "records/Booster.h"

// The display entry of one booster; boosterName titles the offer panel, boosterDESC explains it.
struct BoosterInfo {
  Booster booster = Booster::NONE;
  std::string boosterSprite;
  std::string boosterName;
  std::string boosterDESC;
};

template <class V>
void Fields(V&& v, BoosterInfo& r) {
  v("booster", r.booster);
  v("boosterSprite", r.boosterSprite);
  v("boosterName", r.boosterName);
  v("boosterDESC", r.boosterDESC);
}
