#include "ads/MaxManager.h"

void MaxManager::ShowConsenGDPR() {}
