#pragma once
// The headless driver's drawing commands:
//   shot FILE.png   draw the current frame with the software renderer and write it
class SimDriver;

void RegisterDrawingCommands(SimDriver& driver);
