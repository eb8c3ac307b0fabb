#pragma once
class SimDriver;

// The driver's view of a level: `state` (one line of the current situation) and `points`
// (every point of the map being played).
void RegisterPlayCommands(SimDriver& driver);
