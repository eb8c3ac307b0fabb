/*
 * Keeps the development-build switch as state shared through the running engine, starting from the
 * compile-time setting, so both functions need an engine to be running.
 */
#include "platform/DevelopmentBuild.h"

#include "platform/Engine.h"

namespace engine {
namespace {

#ifdef SPYGLASS_DEVELOPMENT_BUILD
constexpr bool kBuiltForDevelopment = true;
#else
constexpr bool kBuiltForDevelopment = false;
#endif

struct DevelopmentFlag {
  bool on = kBuiltForDevelopment;
};

}  // namespace

bool IsDevelopmentBuild() { return Engine::Current().Shared<DevelopmentFlag>().on; }
void SetDevelopmentBuild(bool on) { Engine::Current().Shared<DevelopmentFlag>().on = on; }

}  // namespace engine
