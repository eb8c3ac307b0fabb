#pragma once
// The display name of a kind, made readable from its member name: the set prefix and a
// trailing number dropped, words split at underscores, case changes and digits, and
// run-together lower-case words split with a vocabulary ("alarmclock" → "Alarm Clock").
#include <string>
#include <string_view>
#include <vector>

std::string ReadableKindName(std::string_view member, const std::vector<std::string>& vocabulary = {});

// Why a display name does not fit the game, or empty when it does: a word of the short list
// of rude words, other companies' characters and grown-ups' things, or an internal suffix
// left from the member name (a variant number, "No Bag", a bracketed note, an underscore).
std::string UnfitDisplayName(std::string_view name);

// The form two display names are compared in: a map never shows two kinds named alike.
std::string DisplayNameKey(std::string_view name);
