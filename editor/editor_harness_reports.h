#pragma once
// Reports for harness scripts, when the environment asks for them: the time of the editor's
// first complete paint once ready, and what the editor says the synthesizer holds when it goes.
#include <juce_gui_basics/juce_gui_basics.h>

class MVEEditorComponent;

class MVEEditorHarnessReports {
public:
    explicit MVEEditorHarnessReports(const MVEEditorComponent& editor) : editor(editor) {}

    // Called with every paint of the editor; prints the report once.
    void reportStartOnceDrawn(const juce::Graphics& g);
    void dumpStateIfAsked() const;

private:
    const MVEEditorComponent& editor;
    bool startReported = false;
};
