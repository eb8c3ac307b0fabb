#pragma once
#include <string>

class SimDriver;

// `events`: the analytics and attribution events reported since the last `events`, as one
// JSON list; `services`: what the analytics, remote configuration and consent know.
void RegisterServiceCommands(SimDriver& driver);

namespace engine {
class FakeNetwork;
}
// What the fake geolocation service answers: a region ("California", or any other name),
// no-region (a reply without "regionName"), none (it fails) or slow (it answers 4 s late).
// False for an empty name.
bool SetGeolocation(engine::FakeNetwork& net, const std::string& what);
