#pragma once
// What a home mode tab stands for.
#include "platform/Component.h"
#include "records/GameMode.h"

class ButtonGameMode : public engine::Component {
public:
  GameMode gameMode = GameMode::NONE;
};
