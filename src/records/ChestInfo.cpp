/*
 * Converts one chest tier to and from JSON through shared helpers.
 */
#include "records/ChestInfo.h"

#include "platform/JsonIO.h"

std::string ToJson(const ChestInfo& chest) { return engine::ToJsonText(chest); }

bool FromJson(std::string_view text, ChestInfo& out) { return engine::FromJsonText(text, out); }
