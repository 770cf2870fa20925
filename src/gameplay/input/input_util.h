#pragma once
// Whether the pointer is over the UI, for the components that poll the pointer themselves
// (world sprites, drags, layer input): they ignore a touch that a UI element, or a scene
// change, has already claimed.
#include "framework/input/input_util.h"

namespace gameplay {

class InputUtil : public framework::InputUtil {
public:
    // The pointer, or any finger on the glass, is over a UI element; false without any UI.
    static bool CheckMouseOnKGUI();
    // True while a scene change is under way (isOnUI), else CheckMouseOnKGUI.
    static bool CheckMouseOnUI();
};

}  // namespace gameplay
