#pragma once
// What the home screen announces for the daily panels above it.
#include <cstdint>

// A panel of the home screen came on screen (the calendar is 4, the event panel 1).
struct HomePanelOpened {
  int32_t panel = 0;
};
