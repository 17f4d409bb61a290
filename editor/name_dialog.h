#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// A dialog that asks for a name: a title, a message, a field holding the current name (selected
// and focused, so that typing replaces it), "Rename" (Return) and "Cancel" (Escape). "Rename"
// closes it only for a name the rule accepts; otherwise the dialog puts the reason above its
// message and stays open. It opens without a modal loop; the answer reaches `onName` later, only
// when it is "Rename" with an accepted name and the owner still exists (the caller re-checks what
// else may have changed meanwhile). One dialog is open at a time.
class MVENameDialog {
public:
    struct Request {
        juce::String title, message, name;
        // What the field lets through as it is typed or pasted (null: everything).
        std::unique_ptr<juce::TextEditor::InputFilter> filter;
        // Whether the text typed is a name to use, and what the dialog says when it is not.
        std::function<bool(const juce::String& text)> accepts;
        juce::String rejection;
    };

    // Opens the dialog over `owner`, which also owns this object. False while one is open.
    bool open(juce::Component& owner, Request request, std::function<void(const juce::String& text)> onName);
    bool isOpen() const { return window != nullptr; }

private:
    std::unique_ptr<juce::AlertWindow> window;
};
