/*
 * Collects pointer, key and text input in pending fields as it arrives, and copies it in
 * BeginFrame into the frame view that the getters read. SDL events and injected input write the
 * same pending fields, so readers cannot tell them apart. Anything that arrives after BeginFrame
 * shows up at the next call, and the getters give steady answers in between. All of it lives in
 * one static state shared by the whole program.
 */
#include "engine/Input/Input.h"

#include <SDL.h>

#include <set>
#include <utility>

namespace ds {

namespace {

// The pending fields are written as input arrives and the plain ones below them by BeginFrame. The
// last three are settings and tracking that are not latched.
struct InputState {
    // What the events said so far; latched into the frame view by BeginFrame.
    bool pendingDown = false;
    // Edges are stored apart from pendingDown because a quick press and release leaves pendingDown
    // as it was, and the tap would be lost.
    bool pendingPressEdge = false;    // a press happened since the last latch
    bool pendingReleaseEdge = false;  // a release happened since the last latch
    glm::vec2 pendingPosition{0.0f};
    bool pendingBack = false;
    std::string pendingText;
    std::set<int> pendingKeys;

    bool down = false;
    bool wentDown = false;
    bool wentUp = false;
    glm::vec2 position{0.0f};
    bool back = false;
    std::string text;
    std::set<int> keys;

    bool multiTouch = false;
    int screenHeight = 960;
    // The finger that drives the pointer; -1 while none does.
    SDL_FingerID finger = -1;
};

InputState& State() {
    static InputState state;
    return state;
}

// A press while already down moves the pointer but adds no second edge.
void Press(glm::vec2 p) {
    auto& s = State();
    s.pendingPosition = p;
    if (!s.pendingDown)
        s.pendingPressEdge = true;
    s.pendingDown = true;
}

// A release without a press before it still moves the pointer, but reports no edge.
void Release(glm::vec2 p) {
    auto& s = State();
    s.pendingPosition = p;
    if (s.pendingDown)
        s.pendingReleaseEdge = true;
    s.pendingDown = false;
}

}  // namespace

bool Input::GetMouseButton(int button) {
    return button == 0 && State().down;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && State().wentDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && State().wentUp;
}
glm::vec2 Input::MousePosition() {
    return State().position;
}
int Input::TouchCount() {
    return State().down ? 1 : 0;
}
bool Input::MultiTouchEnabled() {
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    State().multiTouch = enabled;
}
bool Input::BackKeyDown() {
    return State().back;
}
const std::string& Input::TextTyped() {
    return State().text;
}
bool Input::KeyDown(int sdlKeycode) {
    return State().keys.contains(sdlKeycode);
}
void Input::SetScreenHeight(int pixels) {
    State().screenHeight = pixels;
}

void Input::HandleEvent(const SDL_Event& e) {
    auto& s = State();
    // With a height of 960, y = 100 from the top becomes 860 from the bottom.
    const auto flip = [&](float x, float y) { return glm::vec2(x, s.screenHeight - y); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events under this id. They are skipped here
            // because the finger events below already handle them.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Press(flip(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                Release(flip(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                s.pendingPosition = flip(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
            // Only the first finger drives the pointer, as with multi-touch off.
            if (s.finger == -1) {
                // Motion and lifts of other fingers are ignored until this one lifts.
                s.finger = e.tfinger.fingerId;
                int w = 0, h = 0;
                if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) {
                    SDL_GetWindowSize(win, &w, &h);
                }
                // SDL gives finger positions as fractions of the window, so they are scaled to
                // pixels first: 0.5 across a width of 540 is 270.
                Press(flip(e.tfinger.x * w, e.tfinger.y * h));
            }
            break;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == s.finger) {
                int w = 0, h = 0;
                if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) {
                    SDL_GetWindowSize(win, &w, &h);
                }
                const glm::vec2 p = flip(e.tfinger.x * w, e.tfinger.y * h);
                if (e.type == SDL_FINGERUP) {
                    Release(p);
                    // Frees the pointer for the next finger that goes down. A second finger
                    // already resting on the screen does not take over, since only a new touch
                    // sets this field.
                    s.finger = -1;
                } else {
                    s.pendingPosition = p;
                }
            }
            break;
        case SDL_KEYDOWN:
            // Skips the repeats of a held key, so one press is reported in one frame only.
            if (!e.key.repeat) {
                s.pendingKeys.insert(e.key.keysym.sym);
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    s.pendingBack = true;
                }
            }
            break;
        case SDL_TEXTINPUT:
            // Appended, because several text events may arrive between two frames.
            s.pendingText += e.text.text;
            break;
        default:
            break;
    }
}

void Input::InjectPointer(glm::vec2 position, bool down) {
    if (down) {
        Press(position);
    } else {
        Release(position);
    }
}

void Input::InjectPointerPosition(glm::vec2 position) {
    State().pendingPosition = position;
}
// Sets the back flag alone; KeyDown does not report Escape for it.
void Input::InjectBackKey() {
    State().pendingBack = true;
}
void Input::InjectText(const std::string& utf8) {
    State().pendingText += utf8;
}

void Input::BeginFrame() {
    auto& s = State();
    // A tap that starts and ends between two calls gives one frame with wentDown, wentUp and down
    // all true. The next frame has all three false, because the edges are cleared below.
    s.wentDown = s.pendingPressEdge;
    s.wentUp = s.pendingReleaseEdge;
    // A press and release inside one frame still reads as held for that frame.
    s.down = s.pendingDown || (s.pendingPressEdge && s.pendingReleaseEdge);
    s.position = s.pendingPosition;
    // Back, text and keys are taken and emptied together, so they last one frame. The pending
    // position and button state stay, since they describe a condition that continues.
    s.back = std::exchange(s.pendingBack, false);
    s.text = std::exchange(s.pendingText, {});
    s.keys = std::exchange(s.pendingKeys, {});
    s.pendingPressEdge = s.pendingReleaseEdge = false;
}

// Keeps the window height, without which later events would be flipped wrongly. Everything else
// returns to its default, including the tracked finger and the multi-touch setting.
void Input::Reset() {
    const int height = State().screenHeight;
    State() = InputState{};
    State().screenHeight = height;
}

}  // namespace ds
