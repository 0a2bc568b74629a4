/*
 * Keeps the screen's size and dpi in one record per device; setters store values as given, and
 * getters read them back.
 */
#include "engine/render/screen.h"

#include "engine/core/device.h"

namespace engine::Screen {

namespace {
Static<ScreenState> gState;
}

ScreenState& State() { return gState.Get(); }
int Width() { return State().width; }
int Height() { return State().height; }
float Dpi() { return State().dpi; }
void SetSize(int width, int height) {
    State().width = width;
    State().height = height;
}
void SetDpi(float dpi) { State().dpi = dpi; }

}  // namespace engine::Screen
