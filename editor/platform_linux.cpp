#include "editor/platform.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <future>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// Linux: no start-up work, no system font, no system colour scheme.

void MVEOnLoad() {}

const char* MVESystemFontName() { return nullptr; }

MVEColourSchemeMode MVESystemColourSchemeMode() { return MVEColourSchemeModeLight; }

bool MVESupportsSystemColourSchemeMode() { return false; }

namespace {

// X errors during the probe mean "no": they must not end the program.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Makes the context current on a 1 x 1 window that is never mapped, reads its renderer string
// and releases it again. A context that cannot be made current counts as no OpenGL.
MVEOpenGLKind kindOfContext(Display* display, GLXFBConfig config, GLXContext context)
{
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
    if (visual == nullptr)
        return MVEOpenGLKind::none;
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes {};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    attributes.border_pixel = 0;
    const Window window = XCreateWindow(display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput, visual->visual,
                                        CWColormap | CWBorderPixel, &attributes);
    XSync(display, False);
    MVEOpenGLKind kind = MVEOpenGLKind::none;
    if (window != 0 && glXMakeCurrent(display, window, context)) {
        kind = MVEOpenGLKindFromRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        glXMakeCurrent(display, None, nullptr);
    }
    if (window != 0)
        XDestroyWindow(display, window);
    XFreeColormap(display, attributes.colormap);
    XFree(visual);
    XSync(display, False);
    return kind;
}

// Asks the display for what the framework's OpenGL context needs: the GLX extension, a
// framebuffer configuration for its default pixel format (8-bit RGBA, 16-bit depth, double
// buffered) and a context that can actually be made. The context is then made current on a small
// window that is never shown, and its renderer string tells a graphics driver from a rasteriser
// running on the processor.
MVEOpenGLKind probeOpenGL()
{
#if defined(__SANITIZE_ADDRESS__)
    // The first use of GLX loads the driver, which keeps a few blocks for the life of the process
    // and is unloaded at exit without freeing them; the leak checker would report those blocks
    // with no stack to tell them from ours. This thread's allocations are left out of its count.
    __lsan::ScopedDisabler driverAllocations;
#endif
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return MVEOpenGLKind::none;

    MVEOpenGLKind kind = MVEOpenGLKind::none;
    int errorBase = 0, eventBase = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase)) {
        const int attributes[] = { GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True,
                                   GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8,
                                   GLX_DEPTH_SIZE, 16, None };
        int count = 0;
        GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
        if (configs != nullptr && count > 0) {
            auto* previous = XSetErrorHandler(ignoreXError);
            GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
            XSync(display, False);
            if (context != nullptr) {
                kind = kindOfContext(display, configs[0], context);
                glXDestroyContext(display, context);
                XSync(display, False);
            }
            XSetErrorHandler(previous);
        }
        if (configs != nullptr)
            XFree(configs);
    }
    XCloseDisplay(display);
    return kind;
}

} // namespace

namespace {

// The answer, asked on a thread of its own with a display connection of its own. The framework
// makes Xlib safe for threads when it opens its display; this may come first, so it does too.
// At exit the future waits for a question still running.
std::shared_future<MVEOpenGLKind>& openGLAnswer()
{
    static std::shared_future<MVEOpenGLKind> answer = [] {
        XInitThreads();
        return std::async(std::launch::async, probeOpenGL).share();
    }();
    return answer;
}

} // namespace

void MVEStartAskingOpenGL() { openGLAnswer(); }

MVEOpenGLKind MVEOpenGLKindOfDisplay() { return openGLAnswer().get(); }

MVEOpenGLKind MVEOpenGLKindIfKnown()
{
    auto& answer = openGLAnswer();
    return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? answer.get()
                                                                                  : MVEOpenGLKind::unknown;
}

bool MVEOpenGLIsUsable() { return MVEOpenGLKindOfDisplay() != MVEOpenGLKind::none; }

void MVEPublishMinimumWindowSize(void* nativeWindow, int width, int height)
{
    // A connection of its own, kept open: the hints belong to the window, not to a connection.
    static Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || nativeWindow == nullptr)
        return;
    const auto window = static_cast<Window>(reinterpret_cast<uintptr_t>(nativeWindow));
    // A window already gone must not end the program.
    auto* previous = XSetErrorHandler(ignoreXError);
    XSizeHints hints {};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0)
        hints = XSizeHints {};
    if ((hints.flags & PMinSize) != 0 && hints.min_width == width && hints.min_height == height) {
        XSetErrorHandler(previous);
        return;
    }
    hints.flags |= PMinSize;
    hints.min_width = width;
    hints.min_height = height;
    XSetWMNormalHints(display, window, &hints);
    XSync(display, False);
    XSetErrorHandler(previous);
}
