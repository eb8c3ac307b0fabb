#pragma once
// The headless driver's gestures: `tap X Y`, `drag X1 Y1 X2 Y2 S`, `pinch X Y SCALE S`.
// They feed the touch input as fingers would and run the frames the gesture takes.
#include "platform/Math.h"

class SimDriver;

// One finger from `from` to `to` in equal steps, one a frame, over `seconds`, then lifted.
void Drag(SimDriver& driver, engine::Vec2 from, engine::Vec2 to, float seconds);

// Adds the commands and makes the driver's engine update touch input every frame.
void RegisterInputCommands(SimDriver& driver);
