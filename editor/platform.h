#pragma once
#include "editor/settings.h"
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
// driver. Asked once, on a thread of its own (a context is made and its renderer string read,
// which loads the driver: a tenth of a second or more), and the answer is kept. Starting early
// lets the program start meanwhile; MVEOpenGLKindOfDisplay() waits for the answer,
// MVEOpenGLKindIfKnown() gives MVEOpenGLKind::unknown until it is there. Both start the asking.
void MVEStartAskingOpenGL();
MVEOpenGLKind MVEOpenGLKindOfDisplay();
MVEOpenGLKind MVEOpenGLKindIfKnown();
// True when the display can run the OpenGL renderer at all (waits for the answer).
bool MVEOpenGLIsUsable();

// The colour-scheme mode for an "Appearance" value; values outside 0..2 count as automatic.
MVEColourSchemeMode MVEColourSchemeModeFromAppearance(MVEAppearance appearance);
