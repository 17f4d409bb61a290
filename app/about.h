#pragma once
#include <juce_core/juce_core.h>

// The About box: the program's name and version, its licence and where its README is.

// The README installed with the program: share/doc/morvane-editor/README.md beside the folder
// that holds the executable (bin/); a file that does not exist when the program runs from its
// build folder.
juce::File MVEInstalledReadme(const juce::File& executable);

// The box's text for the README file (its place is named only when the file exists).
juce::String MVEAboutMessage(const juce::String& name, const juce::File& readme);

// Shows the box for the running program, asynchronously.
void MVEShowAboutBox();
