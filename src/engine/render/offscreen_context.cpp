// Pictures without a display: an EGL context on Mesa's surfaceless platform (or, failing that, a
// one-pixel pbuffer on the default display) drawing into a framebuffer object of the screen's size.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/render/render_service.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

// Owns an EGL context, a pbuffer where one is needed, and the framebuffer with colour and depth
// storage that stands in for a window. Open must succeed before the other methods are used; after
// a failed Open the destructor releases whatever had been created by then.
class OffscreenContext : public GpuContext {
public:
    ~OffscreenContext() override {
        if (display_ == EGL_NO_DISPLAY) return;
        if (context_ != EGL_NO_CONTEXT) {
            // GL deletes act on the current context, so this one is made current first. It is then
            // unbound, because EGL puts off destroying a context that is still current.
            MakeCurrent();
            if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
            if (color_) glDeleteRenderbuffers(1, &color_);
            if (depth_) glDeleteRenderbuffers(1, &depth_);
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        // The display is shared by every context of the process; it is not terminated here.
    }

    // Goes from display to configuration, context, surface and framebuffer, each step needing the
    // one before. On failure it returns false with the reason in `error`.
    bool Open(int width, int height, std::string& error) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // The client extension string is null on an EGL without client extensions, so it is tested
        // before the search.
        bool surfaceless = getPlatformDisplay && clientExt && std::strstr(clientExt, "EGL_MESA_platform_surfaceless");
        if (surfaceless) display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Also taken when the surfaceless platform is absent, as display_ is then still
        // EGL_NO_DISPLAY.
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            surfaceless = false;
            display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
            if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
                error = "no EGL display for pictures without a window";
                // Tells the destructor that there is nothing to release.
                display_ = EGL_NO_DISPLAY;
                return false;
            }
        }
        eglBindAPI(EGL_OPENGL_ES_API);
        // The pbuffer bit lets the fallback surface below use this same configuration. No depth is
        // asked for, since depth comes from the framebuffer's own renderbuffer.
        const EGLint attribs[] = {EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES3_BIT,
                                  EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(display_, attribs, &config, 1, &count) || count == 0) {
            error = "no OpenGL ES 3 configuration on this system";
            return false;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttribs);
        if (context_ == EGL_NO_CONTEXT) {
            error = "no OpenGL ES 3 context on this system";
            return false;
        }
        const char* ext = eglQueryString(display_, EGL_EXTENSIONS);
        // Without this extension a context needs a surface to become current. One pixel is enough,
        // because drawing goes to the framebuffer object.
        if (!(ext && std::strstr(ext, "EGL_KHR_surfaceless_context"))) {
            const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
            surface_ = eglCreatePbufferSurface(display_, config, pb);
        }
        if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
            error = "the OpenGL ES 3 context cannot be made current";
            return false;
        }
        // Makes GL calls, so it has to follow eglMakeCurrent.
        Resize(width, height);
        return true;
    }

    void Resize(int width, int height) {
        width_ = std::max(1, width);
        height_ = std::max(1, height);
        // The names are made once. Later calls give the same renderbuffers new storage, which
        // drops the old picture but keeps the framebuffer id that ScreenFramebuffer hands out.
        if (!framebuffer_) {
            glGenFramebuffers(1, &framebuffer_);
            glGenRenderbuffers(1, &color_);
            glGenRenderbuffers(1, &depth_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }

    void MakeCurrent() override { eglMakeCurrent(display_, surface_, surface_, context_); }
    std::uint32_t ScreenFramebuffer() override { return framebuffer_; }
    Vector2Int DrawableSize() override { return {width_, height_}; }
    // Nothing shows this framebuffer; as a window's swap, it waits until the frame is in it.
    void Present() override { glFinish(); }

private:
    // These empty values show the destructor how far Open got.
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 1, height_ = 1;
};

}  // namespace

GraphicsResult RenderService::StartOffscreen(int width, int height) {
    // The cast gives null both when there is no context and when it is of another kind; either way
    // a new one is opened below.
    if (auto* existing = dynamic_cast<OffscreenContext*>(context_.get())) {
        // Resize works on whichever context is current, so this one must be current first.
        existing->MakeCurrent();
        existing->Resize(width, height);
        Screen::SetSize(std::max(1, width), std::max(1, height));
        drawEachFrame_ = true;
        return {};
    }
    auto ctx = std::make_unique<OffscreenContext>();
    std::string error;
    // On failure `ctx` cleans up after itself and the service's present context_ is left as it
    // was.
    if (!ctx->Open(width, height, error)) return {false, error};
    Screen::SetSize(std::max(1, width), std::max(1, height));
    return Attach(std::move(ctx));
}

}  // namespace engine
