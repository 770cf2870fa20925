/*
 * Turns SDL events into the game's own input events, adding at most one to the caller's list for
 * each. Mouse and touch become a single pointer: finger_ and mouseDown_ remember which of them
 * holds it, and the other is ignored until it lets go. Key presses become taps, tilts, Back or the
 * fullscreen switch, and the arrow keys and an accelerometer feed the same kind of tilt event.
 */
#include "host/events.h"

#include "engine/input/input.h"

namespace host {

// SDLK codes follow the keyboard layout, not the place of the key. -1 means the key is not one of
// these, and Translate then sends no KeyTap, so no value of eng::Key used here may be negative.
int EventTranslator::AuthoringKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_SPACE:
            return static_cast<int>(eng::Key::Space);
        case SDLK_1:
            return static_cast<int>(eng::Key::Digit1);
        case SDLK_2:
            return static_cast<int>(eng::Key::Digit2);
        case SDLK_3:
            return static_cast<int>(eng::Key::Digit3);
        case SDLK_4:
            return static_cast<int>(eng::Key::Digit4);
        case SDLK_5:
            return static_cast<int>(eng::Key::Digit5);
        case SDLK_6:
            return static_cast<int>(eng::Key::Digit6);
        case SDLK_t:
            return static_cast<int>(eng::Key::T);
        case SDLK_h:
            return static_cast<int>(eng::Key::H);
        case SDLK_s:
            return static_cast<int>(eng::Key::S);
        case SDLK_e:
            return static_cast<int>(eng::Key::E);
        case SDLK_r:
            return static_cast<int>(eng::Key::R);
        default:
            return -1;
    }
}

// windowW and windowH must be in the same units as the mouse coordinates, since finger positions
// are scaled by them. out is added to, not cleared.
void EventTranslator::Translate(const SDL_Event& e, int windowW, int windowH, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            out.push_back({InputEvent::Quit});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A touch arrives as a finger and again as a made-up mouse event: keep the finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
            // While this is set a finger going down is ignored. A button release counts only when
            // it is set, so a mouse PointerUp always has its PointerDown.
            mouseDown_ = true;
            out.push_back({InputEvent::PointerDown, static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            // Moves are passed on with no button held as well.
            out.push_back({InputEvent::PointerMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            out.push_back({InputEvent::PointerUp, static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (finger_ || mouseDown_) break;  // one finger; the others are ignored
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window: an x of 0.25 on a window 800
            // wide becomes 200.
            out.push_back({InputEvent::PointerDown, e.tfinger.x * windowW, e.tfinger.y * windowH});
            break;
        case SDL_FINGERMOTION:
            // Only the finger that began the touch can move or end it; the motion and release of a
            // second one are dropped.
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;
            out.push_back({InputEvent::PointerMove, e.tfinger.x * windowW, e.tfinger.y * windowH});
            break;
        case SDL_FINGERUP:
            if (!finger_ || *finger_ != e.tfinger.fingerId) break;
            finger_.reset();
            out.push_back({InputEvent::PointerUp, e.tfinger.x * windowW, e.tfinger.y * windowH});
            break;
        case SDL_KEYDOWN:
            // A held key sends its key-down again and again. Only the first counts, so one press
            // makes one KeyTap and F11 switches once.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) out.push_back({InputEvent::Back});
            if (e.key.keysym.sym == SDLK_F11) out.push_back({InputEvent::ToggleFullscreen});
            // The key's number travels as a float, in the place where pointer events carry x.
            if (int key = AuthoringKey(e.key.keysym.sym); key >= 0)
                out.push_back({InputEvent::KeyTap, static_cast<float>(key)});
            // left_ and right_ record which arrows are held, and are written before keyTilt() is
            // asked.
            if (e.key.keysym.sym == SDLK_LEFT) left_ = 1;
            if (e.key.keysym.sym == SDLK_RIGHT) right_ = 1;
            if (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT)
                out.push_back({InputEvent::Tilt, keyTilt()});
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_LEFT) left_ = 0;
            if (e.key.keysym.sym == SDLK_RIGHT) right_ = 0;
            if (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT)
                out.push_back({InputEvent::Tilt, keyTilt()});
            break;
        case SDL_SENSORUPDATE: {
            // An accelerometer, where there is one, in units of gravity.
            SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
            if (!sensor || SDL_SensorGetType(sensor) != SDL_SENSOR_ACCEL) break;
            // SDL reports acceleration in metres per second squared, so 4.9 along x comes out as
            // about 0.5.
            out.push_back(
                {InputEvent::Tilt, e.sensor.data[0] / SDL_STANDARD_GRAVITY, e.sensor.data[1] / SDL_STANDARD_GRAVITY});
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The game releases what the finger held, without a tap, when it hears this.
                    finger_.reset();
                    // With both holds cleared, a release that arrives later makes no PointerUp;
                    // FocusLost takes its place.
                    mouseDown_ = false;
                    out.push_back({InputEvent::FocusLost});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back({InputEvent::FocusGained});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.push_back({InputEvent::Minimised});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    out.push_back({InputEvent::Restored});
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace host
