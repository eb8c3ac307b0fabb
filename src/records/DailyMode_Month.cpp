/*
 * Converts a saved month to and from JSON text by instantiating the engine's generic converters
 * here.
 */
#include "records/DailyMode_Month.h"

#include "platform/JsonIO.h"

std::string ToJson(const DailyMode_Month& month) { return engine::ToJsonText(month); }

bool FromJson(std::string_view text, DailyMode_Month& out) { return engine::FromJsonText(text, out); }
