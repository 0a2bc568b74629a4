/*
 * Connects an SDL window and its OpenGL ES context to a device's services. Open builds the SDL
 * objects, attaches them to the render service and only then adds the window to the device. From
 * there each frame starts with Pump, which turns system events into input events, followed by
 * ApplyScreenState, which reconciles the system window with ScreenState. The frame ends by showing
 * the picture if there is time to spare and sleeping until the next one is due. The SDL objects
 * are shared by the window and its render context, and are released when the last of them goes.
 */
#include "engine/render/window.h"

#include "engine/input/input.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/render/screen.h"

namespace engine {

// Owns the SDL window, its GL context and one reference on SDL's video subsystem. The destructor
// releases them in reverse order of creation and copes with a half-built object, so Open can
// return early at any step once this exists.
struct Window::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;

    ~Native() {
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

/// The window's context as the render service sees it.
class WindowContext : public GpuContext {
public:
    // Holding a share of the native window keeps it alive for as long as the render service keeps
    // this context.
    explicit WindowContext(std::shared_ptr<Window::Native> n) : native_(std::move(n)) {}
    void MakeCurrent() override { SDL_GL_MakeCurrent(native_->window, native_->gl); }
    // Framebuffer 0 is the window's own default framebuffer in OpenGL ES.
    std::uint32_t ScreenFramebuffer() override { return 0; }
    Vector2Int DrawableSize() override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(native_->window, &w, &h);
        return {w, h};
    }
    void Present() override { SDL_GL_SwapWindow(native_->window); }

private:
    std::shared_ptr<Window::Native> native_;
};

// Prints the reason before moving it into the result, since the string is empty or unspecified
// after the move.
GraphicsResult Fail(std::string why) {
    std::fprintf(stderr, "Quella Morne cannot start: %s\n", why.c_str());
    return {false, std::move(why)};
}

// Maps a key to the name that input events carry, so SDLK_c gives "C" by its offset from SDLK_a.
// Both Enter keys share one name. An empty string means the key has no name here, and Pump drops
// its events.
std::string KeyName(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        default:
            return {};
    }
}

// As with KeyName, an empty result makes Pump drop the event, here for side buttons.
std::string ButtonName(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return "MouseLeft";
        case SDL_BUTTON_RIGHT:
            return "MouseRight";
        case SDL_BUTTON_MIDDLE:
            return "MouseMiddle";
        default:
            return {};
    }
}

}  // namespace

// A second call on the same device leaves the first window and its options as they are and returns
// the same result as a successful opening.
GraphicsResult Window::Open(Device& device, const WindowOptions& options) {
    if (device.Find<Window>()) return {};
    // Without a display the system libraries print their own complaints while SDL probes; one line
    // of ours says it better.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        return Fail("no display (set DISPLAY or WAYLAND_DISPLAY)");
    }
    // Hints are set before the video subsystem starts, because the driver is chosen and set up
    // there. This one makes SDL use EGL on X11 instead of GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Asks for true relative motion while the cursor is locked, not motion worked out by warping
    // the cursor back.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(std::string("no display (") + SDL_GetError() + ")");
    // SDL falls back to drivers that show nothing; a player would face a game that runs unseen.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy" || name == "evdev") {
        // Native does not exist yet, so the subsystem has to be shut down by hand here; later
        // failures leave that to its destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Fail("no display (set DISPLAY or WAYLAND_DISPLAY)");
    }
    auto native = std::make_shared<Native>();
    // SDL reads these attributes when it creates the window and the context, so they must come
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDensity) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    if (!native->window) return Fail(std::string("no window (") + SDL_GetError() + ")");
    native->gl = SDL_GL_CreateContext(native->window);
    if (!native->gl) return Fail(std::string("no OpenGL ES 3 (") + SDL_GetError() + ")");
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // this one.
    SDL_GL_SetSwapInterval(options.vsync);

    // Screen's state belongs to the current device, so this device must be current before any of
    // it is set below.
    DeviceScope scope(device);
    RenderService& render = RenderService::Of(device);
    GraphicsResult attached = render.Attach(std::make_unique<WindowContext>(native));
    if (!attached) return Fail(attached.error);
    // The window keeps its last picture: a frame that would show the same one is not drawn.
    render.DrawOnlyChangedFrames(true);

    // The render service shares the system window through its context, so either may go first.
    auto& w = device.Add<Window>();
    w.options_ = options;
    w.native_ = std::move(native);
    // The window was created in this mode, so it is recorded as applied already; ApplyScreenState
    // then has no switch to make.
    w.appliedFullScreen_ = options.fullScreen;
    Screen::State().fullScreen = options.fullScreen;
    w.ApplyScreenState();
    // The input layer drains what the window hears, at each frame start.
    Input::Ensure();
    // From here on Pump fills the input layer's queue and no longer the window's own.
    w.SetQueue(&Input::Queue());
    SDL_StartTextInput();
    return {};
}

void Window::SetFullScreen(bool on) {
    // The wish goes into ScreenState first, because ApplyScreenState acts on the difference
    // between that and what was last applied.
    Screen::State().fullScreen = on;
    ApplyScreenState();
}

void Window::SetVSync(int interval) {
    // The interval is kept in the options even when there is no system window to set it on.
    options_.vsync = interval;
    if (native_) SDL_GL_SetSwapInterval(interval);
}

// Brings the system window in line with ScreenState, then reports its real size and density back
// to Screen. The applied flags remember what SDL was last told, so SDL is called only on a change.
// Code that merely writes to ScreenState sees its wish carried out at the next frame start.
void Window::ApplyScreenState() {
    if (!native_) return;
    ScreenState& s = Screen::State();
    if (s.fullScreen != appliedFullScreen_) {
        SDL_SetWindowFullscreen(native_->window, s.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        appliedFullScreen_ = s.fullScreen;
    }
    if (s.cursorLocked != appliedLock_) {
        SDL_SetRelativeMouseMode(s.cursorLocked ? SDL_TRUE : SDL_FALSE);
        appliedLock_ = s.cursorLocked;
    }
    if (s.cursorVisible != appliedVisible_) {
        SDL_ShowCursor(s.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
        appliedVisible_ = s.cursorVisible;
    }
    // The size is read on each call, after any full-screen switch, so a resize by the user reaches
    // Screen as well.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    Screen::SetSize(w, h);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(native_->window);
    // A display that cannot be found or does not tell its density counts as 0, which is how
    // ScreenState marks it unknown.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
    Screen::SetDpi(dpi);
}

void Window::OnFrameStart() {
    if (!native_) return;
    // Polling comes first, so a size change that SDL processes there is already in what
    // ApplyScreenState reads for this frame.
    Pump();
    ApplyScreenState();
}

// Drains SDL's event queue into InputEvents. In the switch, break leads to the push at the bottom
// and continue drops the event, so a new case must end in the one it means.
void Window::Pump() {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(native_->window, &ww, &wh);
    SDL_GL_GetDrawableSize(native_->window, &pw, &ph);
    // Mouse and touch come in window points from the top; the game wants pixels from the bottom.
    float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
    // Scales points to pixels and flips y: with an 800x600 window drawn at 1600x1200, the point
    // (100, 50) becomes (200, 1100).
    auto toScreen = [&](float x, float y) { return Vector2{x * sx, static_cast<float>(ph) - y * sy}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                // Only a flag is raised; the loop goes on and the window stays open until its
                // owner acts on CloseRequested.
                closeRequested_ = true;
                continue;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so a held key gives one KeyDown and, on release, one
                // KeyUp.
                if (e.key.repeat) continue;
                ev.kind = e.type == SDL_KEYDOWN ? InputEvent::KeyDown : InputEvent::KeyUp;
                ev.key = KeyName(e.key.keysym.sym);
                if (ev.key.empty()) continue;
                break;
            case SDL_MOUSEMOTION:
                // SDL also makes mouse events out of touches. They are skipped here and for the
                // buttons, or one touch would arrive twice.
                if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = InputEvent::MouseMove;
                ev.position = toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // A movement needs the scale and the flipped sign but not the offset by the height
                // that a position gets.
                ev.delta = {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy};
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;
                ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown : InputEvent::MouseUp;
                ev.key = ButtonName(e.button.button);
                if (ev.key.empty()) continue;
                ev.position = toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEWHEEL:
                ev.kind = InputEvent::Wheel;
                // Wheel movement counts scroll steps, not points, so it is not scaled.
                ev.delta = {e.wheel.preciseX, e.wheel.preciseY};
                break;
            case SDL_TEXTINPUT:
                ev.kind = InputEvent::Text;
                ev.text = e.text.text;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                ev.kind = e.type == SDL_FINGERDOWN ? InputEvent::TouchDown
                          : e.type == SDL_FINGERUP ? InputEvent::TouchUp
                                                   : InputEvent::TouchMove;
                ev.finger = static_cast<int>(e.tfinger.fingerId);
                // Touch comes normalised 0..1 from the top left.
                ev.position = {e.tfinger.x * static_cast<float>(pw), (1 - e.tfinger.y) * static_cast<float>(ph)};
                // Touch movement is a fraction of the window too: at 1200 pixels of height, a dy
                // of 0.1 (downwards) becomes -120.
                ev.delta = {e.tfinger.dx * static_cast<float>(pw), -e.tfinger.dy * static_cast<float>(ph)};
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ev.kind = InputEvent::Focus;
                    ev.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                    break;
                }
                // The system may have lost what the window showed (uncovered, shown again, resized).
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Unchanged frames are not drawn, so without this request a still picture
                    // could stay missing after the window is uncovered.
                    if (auto* render = Device::Current().Find<RenderService>()) render->Redraw();
                }
                continue;
            default:
                continue;
        }
        queue_->events.push_back(std::move(ev));
    }
}

void Window::OnEndOfFrame() {
    if (!native_) return;
    SDL_DisplayMode mode{};
    // A refresh rate of 0 stands for unknown, whether the call fails or the mode does not say.
    const int refresh = SDL_GetWindowDisplayMode(native_->window, &mode) == 0 ? mode.refresh_rate : 0;
    // The rate is worked out anew each frame, so a changed frame cap takes effect without further
    // calls.
    pacer_.SetRate(FrameRateLimit(options_.frameCap, refresh));
    auto now = [] {
        // The steady clock never runs backwards, so setting the system time cannot stretch or cut
        // a wait.
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    const double end = now();
    const double wait = pacer_.WaitAfterFrame(end);
    // A frame that has time to spare is shown now, not after the wait; one that is late is left
    // for the next frame to show, which works out its step while this one's pixels are filled.
    if (RenderService* rs = Device::Current().Find<RenderService>(); rs && wait > 0) rs->Show();
    // Showing the picture takes time of its own, which comes off the wait: of 10 ms, a Show of 3
    // ms leaves 7 ms to sleep, and one of 12 ms leaves none.
    if (const double left = wait - (now() - end); left > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

}  // namespace engine
