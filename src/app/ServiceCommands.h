#pragma once
class SimDriver;

// `events`: the analytics and attribution events reported since the last `events`, as one
// JSON list; `services`: what the analytics, remote configuration and consent know.
void RegisterServiceCommands(SimDriver& driver);
