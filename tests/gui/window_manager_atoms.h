#pragma once
// For programs that open windows under Xvfb (GUI tests and benchmarks).
#include <dlfcn.h>

#include <cstdlib>

// Xvfb runs without a window manager, so the atoms a window manager creates do not exist and the
// framework sets and reads window properties with atom 0 when it shows a dialog, which ends the
// program. Creating them before the framework starts (and keeping this connection open, so the
// server keeps them) lets dialogs appear.
inline void ensureWindowManagerAtom()
{
    static void* display = [] () -> void* {
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (x11 == nullptr)
            return nullptr;
        auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
        auto intern = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x11, "XInternAtom"));
        void* d = (open != nullptr && intern != nullptr) ? open(std::getenv("DISPLAY")) : nullptr;
        for (const char* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                  "_NET_WM_STATE_HIDDEN" })
            if (d != nullptr)
                intern(d, name, 0);
        return d;
    }();
    (void)display;
}
