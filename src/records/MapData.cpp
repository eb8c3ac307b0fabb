/*
 * Passes a map's saved progress to the shared JSON routines.
 */
#include "records/MapData.h"

#include "platform/JsonIO.h"

std::string ToJson(const MapData& map) { return engine::ToJsonText(map); }

bool FromJson(std::string_view text, MapData& out) { return engine::FromJsonText(text, out); }
