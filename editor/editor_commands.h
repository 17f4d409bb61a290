#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MVEEditorComponent;

// The editor's commands as the command manager sees them: listed, described, enabled, ticked
// and performed from the command table (editor_commands.cpp) alone.
class MVEEditorCommands : public juce::ApplicationCommandTarget {
public:
    explicit MVEEditorCommands(MVEEditorComponent& editorToCommand) : editor(editorToCommand) {}

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID id, juce::ApplicationCommandInfo& info) override;
    // A key or menu item may arrive after the state changed: the enabled rule is checked again.
    bool perform(const InvocationInfo& info) override;

private:
    MVEEditorComponent& editor;
};
