/*
 * Builds a first-launch profile whose install and last-open days coincide, and passes JSON
 * conversion to the engine's helpers.
 */
#include "state/GameSave.h"

#include "platform/JsonIO.h"

GameSave GameSave::NewProfile(int32_t dayNumber) {
  GameSave save;
  save.timeInstall = dayNumber;
  save.timeLastOpen = dayNumber;
  return save;
}

std::string ToJson(const GameSave& save) { return engine::ToJsonText(save); }

bool FromJson(std::string_view text, GameSave& out) { return engine::FromJsonText(text, out); }
