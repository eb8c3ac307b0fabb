#pragma once
// The attribution service's kit as the game sees it: events with a map of text values, and
// the device's attribution id. This one is local: events go to the run's outlets
// (EventOutlets.h) and the id is the installation's.
#include <map>
#include <string>

namespace engine {

class AttributionKit {
public:
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {});
  std::string DeviceId() const;
};

// The run's kit.
AttributionKit& Attribution();

}  // namespace engine
