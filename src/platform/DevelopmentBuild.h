#pragma once
// Whether this is a development build: set when the game is configured
// (-DSPYGLASS_DEVELOPMENT_BUILD=ON), and changeable for one run (the headless driver's
// --development), as an editor's play mode would be. A development build sends no analytics.
namespace engine {

bool IsDevelopmentBuild();
void SetDevelopmentBuild(bool on);  // for the running engine only

}  // namespace engine
