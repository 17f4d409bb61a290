#pragma once
#include <cstdint>

// The tint of the colour scheme, following the colour of the current patch.
enum MVEColourSchemeColor : uint32_t {
    MVEColourSchemeColorGrey = 0,
    MVEColourSchemeColorRed,
    MVEColourSchemeColorOrange,
    MVEColourSchemeColorYellow,
    MVEColourSchemeColorGreen,
    MVEColourSchemeColorTeal,
    MVEColourSchemeColorBlue,
    MVEColourSchemeColorViolet,
    MVEColourSchemeColorPink,
};

// The appearance mode of the colour scheme.
enum MVEColourSchemeMode : uint32_t {
    MVEColourSchemeModeLight = 0,
    MVEColourSchemeModeDark = 1,
    MVEColourSchemeModeHighContrastLight = 2,
    MVEColourSchemeModeHighContrastDark = 3,
};

struct MVEColourScheme {
    MVEColourSchemeMode mode = MVEColourSchemeModeLight;
    MVEColourSchemeColor color = MVEColourSchemeColorGrey;

    friend bool operator==(const MVEColourScheme&, const MVEColourScheme&) = default;
};

// The tint of each of the nine patch colours (the order of the patch's `color` value): colour n
// is tint n. Callers map a colour above 8 to 0 first.
inline constexpr MVEColourSchemeColor MVEColourSchemeColorForPatchColor[9] = {
    MVEColourSchemeColorGrey,  MVEColourSchemeColorRed,  MVEColourSchemeColorOrange,
    MVEColourSchemeColorYellow, MVEColourSchemeColorGreen, MVEColourSchemeColorTeal,
    MVEColourSchemeColorBlue,  MVEColourSchemeColorViolet, MVEColourSchemeColorPink,
};
