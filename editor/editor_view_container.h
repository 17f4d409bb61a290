#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class MVEEditorComponent;

// Holds the editor's view at its full bounds. While the editor is disabled (waiting for the
// synthesizer) or a patch file is dragged over it, it greys the view with the background colour
// at half opacity; while disabled it also keeps every click away from the view.
class MVEEditorViewContainer : public juce::Component, public juce::FileDragAndDropTarget {
public:
    explicit MVEEditorViewContainer(MVEEditorComponent& editor);

    bool isFileOver() const { return fileOver; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;

    // One patch file ("…morvane-patch" or "…syx") may be dropped here.
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

private:
    void endFileDrag();

    MVEEditorComponent& editor;
    bool fileOver = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEEditorViewContainer)
};
