/*
 * Translates SDL events into calls on the input service and keeps the little state this needs: the
 * window-to-drawable scale, the finger numbers and the open controller. Handle is the entry point
 * and uses MapKey for keys and FingerIndex for touches. SetMetrics must run after each size
 * change, because pointer positions are scaled and flipped with the stored sizes.
 */
#include "platform/backend/sdl/SdlInputFeed.h"

#include <algorithm>

#include "platform/input/Gamepad.h"
#include "platform/input/InputService.h"

namespace hc {

SdlInputFeed::~SdlInputFeed() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// An axis with no window size gets a scale of 1, which avoids a division by zero. A window 1280
// wide with a drawable 2560 wide gives a scale of 2.
void SdlInputFeed::SetMetrics(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
    drawableWidth_ = static_cast<float>(drawableWidth);
    drawableHeight_ = static_cast<float>(drawableHeight);
}

KeyCode SdlInputFeed::MapKey(SDL_Keycode key) {
    // The three ranges work by offset, since SDL numbers these keys consecutively; KeyCode has to
    // keep the same order. SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        // Both enter keys become Return, so the game cannot tell them apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        // Keys with no entry give None, which Handle reports as not taken.
        default:
            return KeyCode::None;
    }
}

// SDL's finger ids can be any large number, while the service is given small ones. An unknown
// finger gets a number if create is set, otherwise -1. With 0, 1 and 2 down, lifting 1 frees that
// number and the next finger gets it, while 0 and 2 keep theirs.
int SdlInputFeed::FingerIndex(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest free number, as touch screens number fingers.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_.emplace(finger, id);
    return id;
}

bool SdlInputFeed::Handle(const SDL_Event& e, InputService& input) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed: it counts as handled, but the service sees one press per
            // hold.
            if (e.key.repeat) return true;
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            input.KeyEvent(key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Mouse events that SDL makes up from touches are skipped here and below, as the
            // finger cases already feed the same touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // SDL counts y down from the top, so it is scaled and then subtracted from the height.
            // With a scale of 2 and a drawable 1440 high, y 100 becomes 1440 - 200 = 1240. Motion
            // has no origin, so its y just changes sign: 5 down becomes -10.
            const Vector2 position{static_cast<float>(e.motion.x) * scaleX_,
                                   drawableHeight_ - static_cast<float>(e.motion.y) * scaleY_};
            const Vector2 delta{static_cast<float>(e.motion.xrel) * scaleX_,
                                -static_cast<float>(e.motion.yrel) * scaleY_};
            input.MouseMove(position, delta);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) return false;
            // The position goes in before the button, so a click lands where it happened even if
            // no motion event came first.
            input.MouseMove(Vector2{static_cast<float>(e.button.x) * scaleX_,
                                    drawableHeight_ - static_cast<float>(e.button.y) * scaleY_});
            input.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            input.MouseScroll(Vector2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Vector2 position{e.tfinger.x * drawableWidth_, drawableHeight_ * (1.0f - e.tfinger.y)};
            // Only a finger going down may claim a number. A motion or lift from a finger not seen
            // going down yields -1 and is dropped.
            const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return false;
            if (e.type == SDL_FINGERDOWN) {
                input.TouchBegin(id, position);
            } else if (e.type == SDL_FINGERMOTION) {
                input.TouchMove(id, position);
            } else {
                input.TouchEnd(id, position);
                // The number is freed after TouchEnd has used it, ready for the next finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) {
                // In this event "which" is a device index, but in the removal event it is an
                // instance id. The instance id is therefore looked up and stored now, for the
                // comparison on removal. While one controller is open, further ones are not
                // opened.
                pad_ = SDL_GameControllerOpen(e.cdevice.which);
                padId_ = pad_ ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) : -1;
            }
            input.GamepadConnected(true);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Unplugging a controller other than the open one changes nothing.
            if (pad_ && e.cdevice.which == padId_) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
                padId_ = -1;
                input.GamepadConnected(false);  // lets go of what the unplugged one held
                // Another controller still plugged in takes over without a restart.
                for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
                    if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
                }
                if (pad_) {
                    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
                    input.GamepadConnected(true);
                }
            } else if (!pad_) {
                input.GamepadConnected(false);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // SDL's button order is the controller-database order GamepadButton follows.
            const int b = e.cbutton.button;
            // Buttons past the end of GamepadButton are refused before the cast, so the service
            // gets no value outside the enum.
            if (b < 0 || b >= static_cast<int>(GamepadButton::Count)) return false;
            input.GamepadButtonEvent(static_cast<GamepadButton>(b), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int a = e.caxis.axis;
            if (a < 0 || a >= static_cast<int>(GamepadAxis::Count)) return false;
            const auto axis = static_cast<GamepadAxis>(a);
            // The raw range is lopsided: -32768 / 32767 is just below -1, so it is clamped. Doing
            // this before the sign change keeps a fully pushed stick at exactly 1.
            float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // SDL counts stick y downwards; the game counts it up (push forward).
            if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
            input.GamepadAxisEvent(axis, value);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace hc
