/*
 * Passes catalogue entries to the shared JSON writer and reader.
 */
#include "records/LevelMapData.h"

#include "platform/JsonIO.h"

std::string ToJson(const LevelMapData& entry) { return engine::ToJsonText(entry); }

bool FromJson(std::string_view text, LevelMapData& out) { return engine::FromJsonText(text, out); }
