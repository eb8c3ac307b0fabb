#include "screens/PanelProgress.h"

void PanelProgress::Refresh() {}
