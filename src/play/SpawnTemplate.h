#pragma once
// Builds a named template under a parent. Content names its effects and visuals; an empty
// name means "none", a name no template answers to is a content fault, logged.
#include <string_view>

#include "platform/Node.h"

// The copy, or null when the name is empty or unknown.
engine::Node* SpawnTemplate(std::string_view name, engine::Node& parent);
