#pragma once
// The headless driver's gestures: `tap X Y`, `drag X1 Y1 X2 Y2 S`, `pinch X Y SCALE S`.
// They feed the touch input as fingers would and run the frames the gesture takes.
class SimDriver;

// Adds the commands and makes the driver's engine update touch input every frame.
void RegisterInputCommands(SimDriver& driver);
