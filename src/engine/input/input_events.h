#pragma once
// Raw input from the window (or from the script driver), in the order it happened. The input
// layer turns it into keys, buttons, axes, pointer events and text.

#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct InputEvent {
    enum Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Wheel, Text, TouchDown, TouchMove, TouchUp, Focus };
    Kind kind = KeyDown;
    /// Keys by name: "A".."Z", "0".."9", "Space", "Enter", "Escape", "Tab", "Backspace", "Left",
    /// "Right", "Up", "Down", "Delete", "Home", "End", "LeftShift", "LeftControl", "F1".."F12"; mouse buttons
    /// "MouseLeft", "MouseRight", "MouseMiddle".
    std::string key;
    Vector2 position;  ///< screen pixels, origin bottom left
    Vector2 delta;     ///< relative mouse motion in pixels (raw, also while the cursor is locked)
    std::string text;  ///< UTF-8, for Text
    int finger = 0;    ///< touch id
    bool focused = true;
};

/// Queue of events a window or driver fills and the input layer drains once a frame.
struct InputQueue {
    std::vector<InputEvent> events;
};

}  // namespace engine
