#pragma once
#include "link/core/screen_receiver.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The remote display: a copy of the synthesizer's screen, put together from the screen packets
// the editor receives, drawn white on black in a 128 x 64 area centred on a dark grey ground.
class MVERemoteDisplayComponent : public juce::Component {
public:
    MVERemoteDisplayComponent();

    // One screen packet: the bytes after the message code.
    void didReceiveScreenContentsPacket(const uint8_t* data, size_t length);

    // The screen image last put together (1056 bytes), for tests.
    const uint8_t* screenImage() const { return receiver->image; }

    void paint(juce::Graphics& g) override;

private:
    void renderPixels();

    std::unique_ptr<synth_screen_receiver_t> receiver;
    // The visible pixels, redrawn when a frame changes the image; paint only draws it.
    juce::Image pixels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVERemoteDisplayComponent)
};
