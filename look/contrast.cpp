#include "look/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

float linear(juce::uint8 channel)
{
    const float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(juce::Colour c)
{
    return 0.2126f * linear(c.getRed()) + 0.7152f * linear(c.getGreen()) + 0.0722f * linear(c.getBlue());
}

} // namespace

float MVEContrastRatio(juce::Colour a, juce::Colour b)
{
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

juce::Colour MVEReadableOn(juce::Colour ink, juce::Colour background, float minimum)
{
    if (MVEContrastRatio(ink, background) >= minimum)
        return ink;
    // Away from the background on the side the ink already is; the other way only when that
    // side cannot reach the minimum even at black or white.
    bool darker = luminance(ink) <= luminance(background);
    if (MVEContrastRatio(darker ? juce::Colours::black : juce::Colours::white, background) < minimum)
        darker = !darker;
    // Halve the lightness interval: `far` always reaches the minimum, `near` never does.
    float near = ink.getLightness(), far = darker ? 0.0f : 1.0f;
    for (int step = 0; step < 16; ++step) {
        const float middle = (near + far) / 2.0f;
        if (MVEContrastRatio(ink.withLightness(middle), background) >= minimum)
            far = middle;
        else
            near = middle;
    }
    return ink.withLightness(far).withAlpha(ink.getFloatAlpha());
}
