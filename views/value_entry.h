#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A one-line field laid over a control for typing its value. Return hands the text to `accept`,
// which sets the value and returns true, or refuses it: the field then stays open, emptied, with
// `hint` in it. Escape, or the focus going elsewhere, closes it without setting anything. The
// field never deletes itself: `close` is called, once, after the event that ended it.
class MVEValueEntry : public juce::TextEditor {
public:
    MVEValueEntry(std::function<bool(const juce::String&)> accept, std::function<void()> close, juce::String hint);

    // Shows the field over `target` (a sibling of its own parent) with `text` selected, and takes
    // the keyboard focus.
    void open(juce::Component& parent, juce::Rectangle<int> target, const juce::String& text);
    bool isShowingHint() const { return refused && getText().isEmpty(); }
    const juce::String& getHint() const { return hint; }

    // The hint, drawn while the field is empty after a refusal (the framework's own empty text
    // shows only without the keyboard focus, which the field keeps).
    void paintOverChildren(juce::Graphics& g) override;

    static constexpr int width = 210;
    static constexpr int height = 22;

private:
    void commit();
    void finish();

    std::function<bool(const juce::String&)> accept;
    std::function<void()> close;
    juce::String hint;
    bool refused = false;
    bool finished = false;
};
