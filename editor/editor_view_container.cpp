// The view container: the greyed, click-proof view while the editor waits, and patch files
// dropped on the view.
#include "editor/editor_view_container.h"
#include "editor/editor_component.h"
#include "editor/editor_files.h"

#include "link/core/patch_file.h"
#include "look/colour_ids.h"

MVEEditorViewContainer::MVEEditorViewContainer(MVEEditorComponent& e) : editor(e)
{
    // paint() fills the whole area with the background colour, which an opaque component must do;
    // if the fill ever left gaps, JUCE would not draw what lies behind them.
    setOpaque(true);
}

void MVEEditorViewContainer::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

void MVEEditorViewContainer::paintOverChildren(juce::Graphics& g)
{
    // Runs after the children are painted, so the shade lies over them. Either condition is
    // enough, and both together still give a single half-opaque layer.
    if (fileOver || !isEnabled())
        g.fillAll(findColour(backgroundColourId).withMultipliedAlpha(0.5f));
}

void MVEEditorViewContainer::resized()
{
    for (auto* child : getChildren())
        child->setBounds(getLocalBounds());
}

void MVEEditorViewContainer::enablementChanged()
{
    // Disabled components still receive the mouse: keep it from the whole view instead.
    setInterceptsMouseClicks(isEnabled(), isEnabled());
    repaint();
}

bool MVEEditorViewContainer::isInterestedInFileDrag(const juce::StringArray& files)
{
    if (files.size() != 1 || !editor.isReady())
        return false;
    // A named copy, because the pointer from c_str() is valid only while the string lives.
    const auto name = files[0].toStdString();
    return synth_file_kind_of(name.c_str(), name.size()) == synth_file_kind::patch;
}

void MVEEditorViewContainer::fileDragEnter(const juce::StringArray&, int, int)
{
    editor.showHelp("Import patch", "Release the mouse button to import the dragged patch");
    fileOver = true;
    repaint();
}

void MVEEditorViewContainer::fileDragExit(const juce::StringArray&)
{
    endFileDrag();
}

void MVEEditorViewContainer::filesDropped(const juce::StringArray& files, int, int)
{
    // Clears the shade and the help before the import, and even when the import is refused.
    // Readiness is tested again below, since it may have changed since the drag began.
    endFileDrag();
    if (files.size() == 1 && editor.isReady())
        editor.files().importPatchFromFilename(files[0]);
}

void MVEEditorViewContainer::endFileDrag()
{
    editor.hideHelp();
    fileOver = false;
    repaint();
}
