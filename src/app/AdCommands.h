#pragma once
class SimDriver;

// `ads`: the advert orchestrator's timers and flags, what shows and what has shown; and the
// house adverts' settings, faults and buttons for a script.
void RegisterAdCommands(SimDriver& driver);
