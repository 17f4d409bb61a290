#pragma once
// Counts the repaint requests of a component and of everything below it, without a window, and
// may collect their rectangles: the counter sits where the component's cached image would, which
// the framework tells about every repaint of the component or of a child before passing it on to
// the parent. It keeps the
// request from going further and paints nothing, so it belongs on components that are measured,
// not drawn.
#include <juce_gui_basics/juce_gui_basics.h>

class MVEBenchRepaintCounter : public juce::CachedComponentImage {
public:
    // Installs a counter on `component` (which owns it from then on) and makes the component
    // visible, since the framework drops the repaints of hidden components.
    static MVEBenchRepaintCounter& install(juce::Component& component)
    {
        auto* counter = new MVEBenchRepaintCounter();
        component.setCachedComponentImage(counter);
        component.setVisible(true);
        return *counter;
    }

    long count = 0;
    // When set, every repaint's rectangle, in the component's coordinates, is added to it.
    juce::RectangleList<int>* region = nullptr;

    void paint(juce::Graphics&) override {}
    bool invalidateAll() override { return note({}); }
    bool invalidate(const juce::Rectangle<int>& area) override { return note(area); }
    void releaseResources() override {}

private:
    bool note(const juce::Rectangle<int>& area)
    {
        ++count;
        if (region != nullptr)
            region->add(area);
        return false;
    }
};
