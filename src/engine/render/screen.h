#pragma once
// The current device's screen: its size in pixels and its density. A window sets it; headless
// devices keep the size they were given.

namespace engine {

struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 0;  ///< 0 when unknown, as on a desktop
    bool fullScreen = false;
    bool cursorLocked = false;
    bool cursorVisible = true;
};

namespace Screen {
int Width();
int Height();
float Dpi();
void SetSize(int width, int height);
void SetDpi(float dpi);
ScreenState& State();
}  // namespace Screen

}  // namespace engine
