#pragma once
// The flag the scene-change overlay raises while it is up. Touch components on world objects
// (the gameplay layer's InputUtil, which extends this class) treat every touch as over the UI
// while it is set, so nothing in the scene reacts during a scene change. It lives down here
// because the overlay writes it and the overlay may not see the gameplay layer.
namespace framework {

class InputUtil {
public:
    // True from the moment a scene-change overlay wakes until it has been removed.
    static inline bool isOnUI = false;
};

}  // namespace framework
