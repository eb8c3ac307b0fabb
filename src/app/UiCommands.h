#pragma once
// The headless driver's reach into the interface:
//   press NAME   presses the active button named NAME as a finger would: down and up on
//                the middle of its rectangle, one frame apart
//   node NAME    one JSON line per node of that name: name, active (in hierarchy), and
//                where the node has them text (a Text), interactable (a Button: whether a
//                finger would work it, fade groups above included; else a FadeGroup's own
//                flag), alpha (a FadeGroup), fill (a filled Image) and picture (an Image)
// A press that cannot be made (no such node, no active button, not interactable, covered
// by another widget or off the screen) is reported as an error and nothing is pressed.
class SimDriver;

void RegisterUiCommands(SimDriver& driver);
