/*
 * Feeds screen packets to a receiver and, when it reports a change, copies its image into a bitmap
 * that paint draws centred.
 */
#include "views/remote_display.h"

namespace {

const juce::Colour ground(48, 48, 48);

} // namespace

MVERemoteDisplayComponent::MVERemoteDisplayComponent()
    : receiver(std::make_unique<synth_screen_receiver_t>()),
      pixels(juce::Image::RGB, static_cast<int>(synth_screen_width), static_cast<int>(synth_screen_height), true)
{
    receiver->reset();
    setOpaque(true);
    // Clicks pass through to whatever lies behind the display.
    setInterceptsMouseClicks(false, false);
}

void MVERemoteDisplayComponent::didReceiveScreenContentsPacket(const uint8_t* data, size_t length)
{
    // Other packets are only taken in by the receiver, without redrawing.
    if (!receiver->process(data, length))
        return;
    renderPixels();
    repaint();
}

void MVERemoteDisplayComponent::renderPixels()
{
    const juce::Image::BitmapData bitmap(pixels, juce::Image::BitmapData::writeOnly);
    for (size_t y = 0; y < synth_screen_height; ++y)
        for (size_t x = 0; x < synth_screen_width; ++x)
            bitmap.setPixelColour(static_cast<int>(x), static_cast<int>(y),
                                  synth_screen_pixel(receiver->image, x, y) ? juce::Colours::white
                                                                            : juce::Colours::black);
}

void MVERemoteDisplayComponent::paint(juce::Graphics& g)
{
    g.fillAll(ground);
    const int w = static_cast<int>(synth_screen_width), h = static_cast<int>(synth_screen_height);
    // A component of 200 x 100 puts the 128 x 64 image at (36, 18).
    g.drawImageAt(pixels, (getWidth() - w) / 2, (getHeight() - h) / 2);
}
