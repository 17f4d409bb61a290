#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Whether the component is drawn with the program's look and feel, which holds the program's own
// colours (look/colour_ids.h). A component is built, and told of a look-and-feel change, before
// it sits under the window that carries that look: until then it has the framework's default
// look, where reading a program colour gives the framework's fallback and, in a debug build,
// asserts. Code that reads program colours outside paint (a cache, a child's colours) waits for
// this; the component is told again once it is placed.
bool MVEHasProgramLook(const juce::Component& component);
