#pragma once
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

// A component that names itself in the editor's help line while the mouse is over it: on entering
// an enabled component it shows its help (a title and a text) and counts as hovered; on leaving it
// hides the help it showed, also when it was disabled meanwhile, so that neither the hover nor the
// help line sticks. A component that showed nothing (entered while disabled) hides nothing on
// leaving: the line may hold another's help or a message of the editor.
//
// A subclass with help that depends on its state overrides `showHoverHelp`; one that draws or
// does more while hovered overrides `hoverBegan` and `hoverEnded`.
template <typename Base>
class MVEHoverHelp : public Base {
public:
    template <typename... Args>
    explicit MVEHoverHelp(MVEEditor& editor, Args&&... args) : Base(std::forward<Args>(args)...), helpEditor(editor)
    {
    }

    void setHelp(const juce::String& title, const juce::String& text)
    {
        helpTitle = title;
        helpText = text;
    }
    const juce::String& getHelpTitle() const { return helpTitle; }
    const juce::String& getHelpText() const { return helpText; }
    bool isHovered() const { return hovered; }

    void mouseEnter(const juce::MouseEvent& e) override
    {
        if (!this->isEnabled())
            return;
        hovered = helpShown = true;
        showHoverHelp();
        hoverBegan(e);
    }

    void mouseExit(const juce::MouseEvent&) override { endHover(); }

protected:
    // Ends the hover as leaving does (before a click acts or a menu opens, so that what they show
    // is not covered by a stale help line).
    void endHover()
    {
        hovered = false;
        if (helpShown) {
            helpShown = false;
            helpEditor.hideHelp();
        }
        hoverEnded();
    }

    // While a press lasts the hover follows whether the mouse is over the component (a press
    // dragged off un-highlights); the help stays until the mouse leaves.
    void setHovered(bool over) { hovered = over; }

    virtual void showHoverHelp() { helpEditor.showHelp(helpTitle, helpText); }
    // After the hover began (the help is shown) and after it ended (the help is hidden); also
    // called on leaving a component that was not hovered.
    virtual void hoverBegan(const juce::MouseEvent&) {}
    virtual void hoverEnded() {}

private:
    MVEEditor& helpEditor;
    juce::String helpTitle, helpText;
    bool hovered = false, helpShown = false;
};
