#include "daily/EventManager.h"

#include "play/LevelEvents.h"

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void EventManager::OnEnable() {
  listening_.To<ModeWon>([this](const ModeWon& e) {
    if (e.mode == GameMode::SPECIAL || e.mode == GameMode::DARK) {
      // A challenge counts by the name of its map.
      if (Contains(e.lvName, "Thief")) {
        CompleteChallengeMode(e.mode, SpecialType::THIEF);
      } else if (Contains(e.lvName, "Balloon")) {
        CompleteChallengeMode(e.mode, SpecialType::BALLOON);
      }
      return;
    }
    CompleteMode(e.mode);
    if (!e.lvName.empty()) CompleteSpecificLevel(e.mode, e.lvName);
  });
  listening_.To<RegularFind>([this](const RegularFind& e) { FindHiddenObj(e.screen); });
}

void EventManager::OnDisable() { listening_.Clear(); }

// The seasonal rules come with the seasonal event; until then no event runs.
void EventManager::CompleteMode(GameMode /*gameMode*/) {}
void EventManager::CompleteChallengeMode(GameMode /*challengeMode*/, SpecialType /*challengeType*/) {}
void EventManager::CompleteSpecificLevel(GameMode /*gameMode*/, const std::string& /*lvName*/) {}
void EventManager::FindHiddenObj(engine::Vec2 /*pos*/) {}
void EventManager::RewardSpecItemsInGame() {}
