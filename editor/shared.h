#pragma once
#include "look/colour_scheme.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

// What the application lends to the main window, the connection screen and the editor.
class MVEShared {
public:
    // The user settings file.
    virtual juce::PropertiesFile* settings() = 0;
    virtual juce::ApplicationCommandManager& applicationCommandManager() = 0;
    virtual juce::MenuBarModel* menuBarModel() = 0;
    // Rebuilds the look and feel from the "Appearance" setting.
    virtual void appearanceDidUpdate() = 0;
    // Changes the tint; rebuilds the look and feel only when it differs from the current one.
    virtual void setColourSchemeColor(MVEColourSchemeColor color) = 0;

protected:
    ~MVEShared() = default;
};
