#include "look/program_look.h"

#include "look/colour_ids.h"

bool MVEHasProgramLook(const juce::Component& component)
{
    // The program's look sets every program colour at once: one stands for all.
    return component.getLookAndFeel().isColourSpecified(backgroundColourId);
}
