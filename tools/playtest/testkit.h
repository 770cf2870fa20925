#pragma once
// Components of the test-only scenes: just enough behaviour to exercise the engine by touch.
namespace playtest {

// Registers Spinner, DragAround, TapCounter and PaintPad.
void RegisterTestkitTypes();

}  // namespace playtest
