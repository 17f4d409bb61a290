#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <functional>

// Helpers for tests that drive real components through the framework's message loop.
namespace MVETest {

using namespace std::chrono_literals;

// Dispatches messages until the condition holds; false when the deadline passes first.
bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 10s);

// Dispatches messages for the given time (for checking that something does not happen).
void pumpFor(std::chrono::milliseconds duration);

// A fresh empty folder used as $HOME, so the settings file lands in it.
juce::File useTemporaryHome();

// The first child of parent (searched recursively) of type T that satisfies the predicate.
template <typename T>
T* findChild(juce::Component& parent, const std::function<bool(T&)>& predicate = {})
{
    for (auto* child : parent.getChildren()) {
        if (auto* match = dynamic_cast<T*>(child); match != nullptr && (!predicate || predicate(*match)))
            return match;
        if (auto* found = findChild<T>(*child, predicate))
            return found;
    }
    return nullptr;
}

// The alert window on the desktop with that title, if any.
juce::AlertWindow* findAlertWindow(const juce::String& title);
// Dismisses every modal component and dispatches until they are gone.
void dismissModalComponents();

// The contrast ratio of two opaque colours from their relative luminances, computed here as the
// accessibility guidelines define it, independently of the program's own helper.
double contrastRatio(juce::Colour a, juce::Colour b);

} // namespace MVETest
