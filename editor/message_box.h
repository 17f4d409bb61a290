#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What a message box tells: a notice (a summary, a result) or a problem (something failed).
enum class MVEMessageBoxKind { notice, problem };

// A box with a title, a message and "OK", opened without a modal loop (the call returns at once),
// centred over `over` when given. `closed` runs when the box goes, if given; it re-checks what it
// touches.
void MVEShowMessageBox(MVEMessageBoxKind kind, const juce::String& title, const juce::String& message,
                       juce::Component* over = nullptr, std::function<void()> closed = {});
