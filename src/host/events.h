#pragma once
// Turns the window's SDL events into the few things the game understands: one finger (mouse
// or the first real touch, never both for one tap), the back key, a tilt, focus and closing.
#include <SDL.h>

#include <optional>
#include <vector>

namespace host {

struct InputEvent {
    enum Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Back,
        Tilt,
        FocusLost,
        FocusGained,
        Minimised,
        Restored,
        ToggleFullscreen,
        Quit,
        KeyTap  // a key of the desktop keyboard that authoring aids read; x holds the engine's key
    };
    Kind kind;
    float x = 0, y = 0;  // window pixels from the top left (pointer), or the tilt in units of gravity
};

class EventTranslator {
public:
    // Appends what one SDL event means; windowW and windowH convert normalised touches.
    void Translate(const SDL_Event& e, int windowW, int windowH, std::vector<InputEvent>& out);
    // The tilt that the arrow keys stand for, while no accelerometer is there.
    float keyTilt() const { return static_cast<float>(right_ - left_); }
    // The engine's key for a desktop key that authoring aids read, or -1.
    static int AuthoringKey(SDL_Keycode sym);

private:
    std::optional<SDL_FingerID> finger_;
    bool mouseDown_ = false;
    int left_ = 0, right_ = 0;
};

}  // namespace host
