#pragma once
// Marks its object to outlive every scene change from the moment it starts.
#include "platform/Component.h"

class DontDestroyOnLoad : public engine::Component {
public:
  void Start() override;
};
