#pragma once
#include <cstdint>

// The colour tables of the schemes: one row of eleven colours (M0..M10) per appearance mode, and
// one row of ten (S0..S9) per mode and tint at index mode * 9 + tint. Opaque ARGB.
extern const uint32_t MVEColourSchemeModeColours[4][11];
extern const uint32_t MVEColourSchemeColorColours[36][10];
