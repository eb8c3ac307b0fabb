#pragma once
// What level play announces: the level controller's taps, finds and wins, and the camera's
// area moves. The in-game screen, the seasonal event and the daily-event run listen; level
// play knows none of them. Each is announced at the point of the sequence where the
// listener's step belongs.
#include <string>

#include "platform/Math.h"
#include "records/GameMode.h"
#include "records/ItemGroup.h"

// A finger went down on the screen: the found popup of the last find hides.
struct TapStarted {};

// An item of `kind` was found by a tap at `screen`: the found popup shows there. A PAIR
// match announces it for both items of the pair.
struct ItemFound {
  ItemGroup kind = ItemGroup::NONE;
  engine::Vec2 screen{};
};

// A find of ordinary play (not the first-play tutorial's, not a PAIR match) at `screen`:
// the seasonal event may drop an item of its own there.
struct RegularFind {
  engine::Vec2 screen{};
};

// The first-play tutorial's item was found: the tutorial moves to its second step.
struct TutorialItemFound {};

// A quick tap on open map at `screen`: the wrong mark shows there.
struct WrongTap {
  engine::Vec2 screen{};
};

// The level is won, before anything is recorded: clocks stop.
struct LevelWon {
  GameMode mode = GameMode::NONE;  // the win handler's mode
};

// A win is recorded far enough for the screen to show the mode's win popup: for CLASSIC
// `firstWin` chooses the first-win popup over the level panel. A lost level ends through
// the time-lost popup instead.
struct LevelEnded {
  GameMode mode = GameMode::NONE;  // the win handler's mode
  bool firstWin = false;
};

// A win of `mode` counts for the seasonal quests; `lvName` is empty when no catalogue entry
// was being played.
struct ModeWon {
  GameMode mode = GameMode::NONE;
  std::string lvName;
};

// The camera renews the limits of the open part of the map: the new-area panel closes.
struct CameraLimitsUpdated {};

// The fly-over to a newly opened area ended: the found popup hides.
struct AreaFlyOverEnded {};

// The compass points at `target` (world position) this frame: the compass tutorial's arrow
// follows it while that tutorial runs.
struct CompassPointed {
  engine::Vec3 target{};
};

// A highlight was just paid for (or given free in its tutorial) and its cooldown stored: the
// screen's highlight tutorial flag clears and the cooldown starts.
struct HighlightUsed {};

// The highlight's marks are gone (or it had nothing to mark): the screen lifts the blocks of
// the highlight tutorial and lets adverts run again. After every highlight, not only the first.
struct HighlightEnded {};

// A capping step was reached while the game manager's capping test switch is on: the screen
// shows its capping notice instead of asking for the interstitial itself.
struct CappingNoticeDue {
  std::string placement;
};

// A timed level's clock ran out before the level was won, after the lost sound: the
// time-lost popup opens.
struct TimeRanOut {};

// A special map of a kind the player has not been introduced to starts: its introduction
// popup opens (and is remembered), and its start button lets the clock run.
struct SpecialIntroductionDue {};
