#pragma once
// A home panel with nothing of its own beyond its place in the row.
#include "screens/BasePanel.h"

class PanelHome : public BasePanel {};
