#pragma once
#include "app/settings.h"
#include "look/colour_scheme.h"

// Hooks with one implementation per operating system.

// Called at the end of start-up.
void MVEOnLoad();
// Name of the system's user-interface font, or null when the program uses its own.
const char* MVESystemFontName();
// The colour-scheme mode the system asks for.
MVEColourSchemeMode MVESystemColourSchemeMode();
// True when the system reports a colour-scheme mode the program can follow.
bool MVESupportsSystemColourSchemeMode();

// Publishes a minimum size (physical pixels) in the window manager's size hints of a native
// window, keeping its other hints. The framework's own hints lose it whenever it moves or resizes
// the window, so this follows every such change.
void MVEPublishMinimumWindowSize(void* nativeWindow, int width, int height);

// True when the display can run the OpenGL renderer; asked once, the answer is kept.
bool MVEOpenGLIsUsable();

// The colour-scheme mode for an "Appearance" value; values outside 0..2 count as automatic.
MVEColourSchemeMode MVEColourSchemeModeFromAppearance(MVEAppearance appearance);
