#include "app/platform.h"

// Linux: no start-up work, no system font, no system colour scheme.

void MVEOnLoad() {}

const char* MVESystemFontName() { return nullptr; }

MVEColourSchemeMode MVESystemColourSchemeMode() { return MVEColourSchemeModeLight; }

bool MVESupportsSystemColourSchemeMode() { return false; }
