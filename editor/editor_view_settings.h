#pragma once
// The editor's view settings: each is read from the settings file where it is asked for and
// written at once; a change updates the command states and then what depends on it. Owned by
// the editor, which it calls back for the settings file and the parts that follow a change.
#include "editor/settings.h"
#include "look/renderer.h"

#include <juce_data_structures/juce_data_structures.h>

class MVEEditorComponent;

class MVEEditorViewSettings {
public:
    explicit MVEEditorViewSettings(MVEEditorComponent& editor) : editor(editor) {}

    MVEFeedbackSpeed feedbackSpeed() const;
    void setFeedbackSpeed(MVEFeedbackSpeed speed);
    MVEAppearance appearance() const;
    void setAppearance(MVEAppearance appearance);
    // The stored renderer choice; without one the display decides (a software rasteriser means
    // the software renderer). usesSoftwareRenderer() is what draws; setting it stores the user's
    // explicit choice, which then holds on any display that has OpenGL.
    MVERendererChoice rendererChoice() const;
    bool usesSoftwareRenderer() const;
    void setUsesSoftwareRenderer(bool software);
    bool feedbackFreezesWhenInactive() const;
    void setFeedbackFreezesWhenInactive(bool freezes);
    bool showsRemoteDisplay() const;
    void setShowsRemoteDisplay(bool shows);

private:
    // Writes a setting and tells the command manager that ticks may have changed.
    void store(const char* key, const juce::var& value);

    MVEEditorComponent& editor;
};
