#pragma once
// A test window holding one control, focused and on screen, with mouse events fed through the
// window's peer at explicit times, so the framework counts clicks and drag distances as it
// does for a user.
#include "look/lookandfeel.h"
#include "tests/gui/gui_test_support.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ControlHarness {
public:
    explicit ControlHarness(MVEColourScheme scheme = {}) : lookAndFeel(MakeMVELookAndFeel(scheme))
    {
        juce::LookAndFeel::setDefaultLookAndFeel(lookAndFeel.get());
        window.setOpaque(true);
        window.setBounds(40, 40, 300, 200);
        window.addToDesktop(juce::ComponentPeer::windowHasDropShadow);
        window.setVisible(true);
        window.toFront(true);
        MVETest::pumpUntil([this] { return window.getPeer() != nullptr && window.isShowing(); });
    }
    ~ControlHarness()
    {
        if (viewport != nullptr)
            viewport->setViewedComponent(nullptr, false);
        window.removeAllChildren();
        window.removeFromDesktop();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    // Places a control in the window at these bounds (window coordinates).
    void add(juce::Component& c, juce::Rectangle<int> bounds)
    {
        window.addAndMakeVisible(c);
        c.setBounds(bounds);
    }

    // Places a control at these bounds in a tall content inside a scrolling viewport that fills
    // the window's top left, as a column holds its controls; returns the viewport.
    juce::Viewport& addInViewport(juce::Component& c, juce::Rectangle<int> bounds)
    {
        scrolled = std::make_unique<juce::Component>();
        viewport = std::make_unique<juce::Viewport>();
        scrolled->setSize(200, 1000);
        add(*viewport, { 0, 0, 300, 200 });
        viewport->setViewedComponent(scrolled.get(), false);
        scrolled->addAndMakeVisible(c);
        c.setBounds(bounds);
        return *viewport;
    }

    // Mouse events at window positions; `t` is the event time in milliseconds from a fixed base.
    void move(juce::Point<float> p, int t) { send(p, {}, t); }
    void press(juce::Point<float> p, int t, juce::ModifierKeys extra = {})
    {
        send(p, extra.withFlags(juce::ModifierKeys::leftButtonModifier), t);
    }
    void drag(juce::Point<float> p, int t, juce::ModifierKeys extra = {})
    {
        send(p, extra.withFlags(juce::ModifierKeys::leftButtonModifier), t);
    }
    void release(juce::Point<float> p, int t, juce::ModifierKeys extra = {}) { send(p, extra, t); }
    void rightPress(juce::Point<float> p, int t)
    {
        send(p, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier), t);
    }
    // A wheel movement of `notches` (positive: away from the user) at time `t`, with the keys of
    // `held` (Ctrl, Shift) down for this event only.
    void wheel(juce::Point<float> p, float notches, int t, juce::ModifierKeys held = {})
    {
        const auto before = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = before.withFlags(held.getRawFlags());
        const juce::MouseWheelDetails details { 0.0f, notches * 50.0f / 256.0f, false, false, false };
        window.getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, p, baseTime + t, details);
        juce::ModifierKeys::currentModifiers = before;
    }
    // Shift held as the framework sees it for keyboard state.
    static void setShift(bool down)
    {
        juce::ModifierKeys::currentModifiers = down
            ? juce::ModifierKeys::currentModifiers.withFlags(juce::ModifierKeys::shiftModifier)
            : juce::ModifierKeys::currentModifiers.withoutFlags(juce::ModifierKeys::shiftModifier);
    }

    // Opaque, so it paints all of itself.
    struct Window final : juce::Component {
        void paint(juce::Graphics& g) override { g.fillAll(findColour(juce::ResizableWindow::backgroundColourId)); }
    };
    Window window;
    std::unique_ptr<MVELookAndFeelBase> lookAndFeel;
    std::unique_ptr<juce::Viewport> viewport;
    std::unique_ptr<juce::Component> scrolled;

private:
    void send(juce::Point<float> p, juce::ModifierKeys buttons, int t)
    {
        const auto keys = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        const auto mods = keys.withFlags(buttons.getRawFlags());
        window.getPeer()->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, p, mods,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, baseTime + t);
    }

    const juce::int64 baseTime = juce::Time::currentTimeMillis();
};
