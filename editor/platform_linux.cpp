#include "editor/platform.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

// Linux: no start-up work, no system font, no system colour scheme.

void MVEOnLoad() {}

const char* MVESystemFontName() { return nullptr; }

MVEColourSchemeMode MVESystemColourSchemeMode() { return MVEColourSchemeModeLight; }

bool MVESupportsSystemColourSchemeMode() { return false; }

namespace {

// X errors during the probe mean "no": they must not end the program.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Asks the display for what the framework's OpenGL context needs: the GLX extension, a
// framebuffer configuration for its default pixel format (8-bit RGBA, 16-bit depth, double
// buffered) and a context that can actually be made.
bool probeOpenGL()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;

    bool usable = false;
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
                usable = true;
                glXDestroyContext(display, context);
                XSync(display, False);
            }
            XSetErrorHandler(previous);
        }
        if (configs != nullptr)
            XFree(configs);
    }
    XCloseDisplay(display);
    return usable;
}

} // namespace

bool MVEOpenGLIsUsable()
{
    static const bool usable = probeOpenGL();
    return usable;
}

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
