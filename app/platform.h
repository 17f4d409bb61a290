#pragma once
#include "app/settings.h"
#include "look/colour_scheme.h"
#include "look/renderer.h"

// Hooks with one implementation per operating system.

// Called at the end of start-up.
void MVEOnLoad();
// Name of the system's user-interface font, or null when the program uses its own.
const char* MVESystemFontName();
// The colour-scheme mode the system asks for.
MVEColourSchemeMode MVESystemColourSchemeMode();
// True when the system reports a colour-scheme mode the program can follow.
bool MVESupportsSystemColourSchemeMode();

// Makes the window manager's size hints of a native window hold this minimum size (physical
// pixels), keeping its other hints; writes them only when they lack it. Cheap enough to be called
// periodically, which keeps it there when others rewrite the hints.
void MVEPublishMinimumWindowSize(void* nativeWindow, int width, int height);

// What the display's OpenGL offers: no context, a rasteriser on the processor or a graphics
// driver; asked once (a context is made and its renderer string read), the answer is kept.
MVEOpenGLKind MVEOpenGLKindOfDisplay();
// True when the display can run the OpenGL renderer at all.
bool MVEOpenGLIsUsable();

// The colour-scheme mode for an "Appearance" value; values outside 0..2 count as automatic.
MVEColourSchemeMode MVEColourSchemeModeFromAppearance(MVEAppearance appearance);
