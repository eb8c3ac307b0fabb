#include "play/PanelTime.h"

// The countdown comes with timed play; until then no map runs out of time.
void PanelTime::Init() {}
void PanelTime::AddTime(int32_t /*seconds*/) {}
void PanelTime::ActiveTimemode() {}
void PanelTime::OnTimeModeWin() {}
