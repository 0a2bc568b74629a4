#pragma once
// The game's window: an SDL2 window with an OpenGL ES 3.0 context, added to a device as a service.
// At each frame start it turns the system's events into InputEvents, keeps engine::Screen up to date
// (size in pixels, density, full screen) and applies the cursor lock and visibility that ScreenState
// asks for; at the frame's end it shows the picture the render service drew, if it drew one, then
// waits until the next frame is due. The render service draws a window's frame only when the
// picture changed (a menu that does not move costs no drawing), and frames come no faster than the
// frame cap and the display's refresh (frame_pacing.h).

#include <memory>
#include <string>

#include "engine/core/device.h"
#include "engine/input/input_events.h"
#include "engine/render/frame_pacing.h"
#include "engine/render/render_service.h"

namespace engine {

struct WindowOptions {
    std::string title = "Quella Morne";
    int width = 1280, height = 720;  ///< in screen points; pixels on a high-density screen are more
    bool resizable = true;
    bool fullScreen = false;
    bool highDensity = true;  ///< draw at the screen's full pixel density
    int vsync = 1;            ///< swaps wait for this many screen refreshes; 0 = none
    float frameCap = 0;       ///< frames per second at most, never above the display's refresh; 0 = the refresh
};

class Window : public Service {
public:
    /// Made by Open; a window made any other way has no system window behind it.
    Window() = default;
    ~Window() override = default;

    /// Opens the window on `device` and attaches its context to the device's render service. On
    /// failure (no display, no OpenGL ES 3) one line goes to standard error and the result says why;
    /// the caller decides how to end.
    static GraphicsResult Open(Device& device, const WindowOptions& options = {});
    /// The device's window, or null.
    static Window* Of(Device& device) { return device.Find<Window>(); }

    /// Where input events go; the window's own queue unless the input layer names another.
    InputQueue& Queue() { return *queue_; }
    void SetQueue(InputQueue* queue) { queue_ = queue ? queue : &ownQueue_; }

    void SetFullScreen(bool on);
    void SetVSync(int interval);
    void SetFrameCap(float fps) { options_.frameCap = fps; }
    const WindowOptions& Options() const { return options_; }
    /// The user asked to close the window.
    bool CloseRequested() const { return closeRequested_; }

    void OnFrameStart() override;
    void OnEndOfFrame() override;

    struct Native;

private:
    void Pump();
    void ApplyScreenState();

    WindowOptions options_;
    std::shared_ptr<Native> native_;
    InputQueue ownQueue_;
    InputQueue* queue_ = &ownQueue_;
    bool closeRequested_ = false;
    bool appliedFullScreen_ = false, appliedLock_ = false, appliedVisible_ = true;
    /// The render service's frame count when the window last showed a picture.
    FramePacer pacer_;
};

}  // namespace engine
