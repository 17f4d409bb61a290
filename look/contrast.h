#pragma once
#include <juce_graphics/juce_graphics.h>

// Contrast between two opaque colours as the ratio of their relative luminances (sRGB, each
// lightened by 0.05): 1 for equal colours, 21 for black on white.
float MVEContrastRatio(juce::Colour a, juce::Colour b);

// The faintest text and control contrast the views allow against a background.
inline constexpr float MVEMinimumContrast = 3.0f;

// `ink` itself when it stands out from `background` by at least `minimum`; otherwise `ink` with
// its hue and saturation kept, its lightness moved away from the background's just far enough (on the side it
// already is, where black or white there reaches the minimum).
juce::Colour MVEReadableOn(juce::Colour ink, juce::Colour background, float minimum = MVEMinimumContrast);
