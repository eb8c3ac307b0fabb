/*
 * Counts light impacts in one process-wide integer that can be read and reset.
 */
#include "platform/Haptics.h"

namespace engine {
namespace {
int lightImpacts = 0;
}

void Haptics::LightImpact() { ++lightImpacts; }
int Haptics::lightImpactCount() { return lightImpacts; }
void Haptics::ResetCount() { lightImpacts = 0; }

}  // namespace engine
