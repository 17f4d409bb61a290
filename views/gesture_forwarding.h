#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A component that hands every press, drag and release it receives on to another component, its
// gesture target, in the target's coordinates: a gesture begun on it acts as one begun on the
// target (a label does not block dragging the surface under it, a viewport's drag scrolls the
// view). While it has no target the gesture is dropped. A subclass that does more with a
// gesture overrides the handler and calls this one.
template <typename Base>
class MVEGestureForwarding : public Base {
public:
    using Base::Base;

    void mouseDown(const juce::MouseEvent& e) override { forward(e, &juce::Component::mouseDown); }
    void mouseDrag(const juce::MouseEvent& e) override { forward(e, &juce::Component::mouseDrag); }
    void mouseUp(const juce::MouseEvent& e) override { forward(e, &juce::Component::mouseUp); }

protected:
    // Where gestures go now; null drops them.
    virtual juce::Component* gestureTarget() = 0;

private:
    void forward(const juce::MouseEvent& e, void (juce::Component::*handler)(const juce::MouseEvent&))
    {
        if (auto* target = gestureTarget())
            (target->*handler)(e.getEventRelativeTo(target));
    }
};
