#pragma once
// What the player does, as the game sees it. The host feeds raw events between frames; the
// world applies them in its input phase, so one seed and one input give one run.
//
// Screen positions fed by the host are pixels from the top left; every position read back is
// in pixels from the bottom left with y up, so screen deltas point the way world deltas do.
// One finger: the pointer follows the first finger down and ignores the others until it lifts.
#include <array>
#include <vector>

#include "engine/base/math.h"

namespace eng {

class World;

// Back and the arrows are the game's; the rest are a desktop keyboard's, for authoring aids.
enum class Key {
    Back,
    Left,
    Right,
    Up,
    Down,
    Space,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    T,
    H,
    S,
    E,
    R,
    Count
};

// How pointer pixels map to the world: the view's size in pixels and where the camera looks.
// The design is 768 wide; the visible height is 1024 to 1366 design pixels, and beyond either
// limit come bars. While it follows the view, the input phase copies the window's size and
// the main camera's place into it.
struct ScreenMap {
    bool followView = true;
    static constexpr float kDesignWidth = 768, kMinHeight = 1024, kMaxHeight = 1366;
    static constexpr float kPixelsPerUnit = 100;  // design pixels per world unit
    vec2 size{768, 1024};                         // pixels
    vec2 camera{0, 0};                            // world point at the centre of the view

    // The visible design area, in design pixels.
    vec2 visibleDesignSize() const;
    // Screen pixels per design pixel.
    float scale() const;
    // Bottom-left pixel coordinates to the world point on the z = 0 plane, and back.
    vec2 ScreenToWorld(vec2 screen) const;
    vec2 WorldToScreen(vec3 world) const;
};

enum class PointerPhase { Down, Move, Up, Cancel, Scroll };

struct PointerEvent {
    PointerPhase phase;
    vec2 position;   // bottom-left pixels
    vec2 scroll{0};  // wheel steps, for Scroll
};

struct Touch {
    int finger;
    vec2 position;  // bottom-left pixels
};

class Input {
public:
    explicit Input(World& world);
    // The input of a world (made on first use) and of the current world.
    static Input& Of(World& world);
    static Input& Current();

    // Host side. finger identifies a touch (the mouse is finger 0).
    void PointerDown(int finger, vec2 topLeftPixels);
    void PointerMove(int finger, vec2 topLeftPixels);
    void PointerUp(int finger, vec2 topLeftPixels);
    // A wheel or a two-finger scroll of the host, in steps (y up).
    void Scroll(vec2 delta);
    void KeyDown(Key key);
    void KeyUp(Key key);
    // A key pressed and let go between two frames (a back button that reports one event).
    void TapKey(Key key) {
        KeyDown(key);
        KeyUp(key);
    }
    void SetAcceleration(vec3 a) { acceleration_ = a; }
    // Losing focus releases the pointer and every finger; the world's focus hooks hear it too.
    void SetFocus(bool focused);
    ScreenMap& screen() { return screen_; }
    const ScreenMap& screen() const { return screen_; }
    // Copies the window's size and the main camera's place, when the map follows the view.
    void SyncView();

    // Game side. Press and release stay visible until the next physics step has run (one
    // frame while the time scale is 0, since no step comes then).
    bool PointerPressed(int button = 0) const { return button == 0 && down_; }
    bool PointerReleased(int button = 0) const { return button == 0 && up_; }
    bool PointerHeld(int button = 0) const { return button == 0 && held_; }
    vec2 pointerPosition() const { return position_; }
    vec2 pointerWorldPosition() const { return screen_.ScreenToWorld(position_); }
    // Fingers on the glass, the ignored ones included.
    int touchCount() const { return static_cast<int>(fingers_.size()); }
    const std::vector<Touch>& touches() const { return fingers_; }
    vec3 acceleration() const { return acceleration_; }
    // Keys: pressed this frame, held.
    bool KeyPressed(Key key) const { return keyDown_[static_cast<int>(key)]; }
    bool KeyHeld(Key key) const { return keyHeld_[static_cast<int>(key)]; }
    bool backPressed() const { return KeyPressed(Key::Back); }

    // The pointer's events applied this frame, in order (the UI event system reads them).
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }

private:
    struct Raw {
        enum Kind { Down, Move, Up, Scroll, KeyDown, KeyUp, FocusLost } kind;
        int finger = 0;
        vec2 position{0};
        Key key = Key::Back;
    };
    void Apply();
    void AfterPhysicsStep();
    vec2 FromTopLeft(vec2 p) const { return {p.x, screen_.size.y - p.y}; }
    void Release(PointerPhase phase);

    World& world_;
    ScreenMap screen_;
    std::vector<Raw> pending_;
    std::vector<PointerEvent> frameEvents_;
    std::vector<Touch> fingers_;  // in the order they went down
    Touch* FindFinger(int finger);
    int pointerFinger_ = -1;
    bool down_ = false, up_ = false, held_ = false;
    vec2 position_{0};
    vec3 acceleration_{0, 0, -1};
    std::array<bool, static_cast<int>(Key::Count)> keyDown_{}, keyHeld_{};
};

}  // namespace eng
