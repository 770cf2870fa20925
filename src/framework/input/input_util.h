#pragma once
// What the framework knows of the pointer rules: one flag, set while a scene change covers the
// screen, so that nothing in the world reacts to a touch then. The gameplay layer's pointer test
// derives from this class and reads the flag as its own.
namespace framework {

class InputUtil {
public:
    // True from the moment a scene-change overlay wakes until it has been removed.
    static inline bool isOnUI = false;
};

}  // namespace framework
