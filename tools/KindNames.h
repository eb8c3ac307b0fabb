#pragma once
// The display name of a kind, made readable from its member name: the set prefix and a
// trailing number dropped, words split at underscores, case changes and digits, and
// run-together lower-case words split with a vocabulary ("alarmclock" → "Alarm Clock").
#include <string>
#include <string_view>
#include <vector>

std::string ReadableKindName(std::string_view member, const std::vector<std::string>& vocabulary = {});
