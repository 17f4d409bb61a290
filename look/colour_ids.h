#pragma once
#include "look/colour_scheme.h"

#include <juce_graphics/juce_graphics.h>

// The program's own colour identifiers. They live in the look and feel's colour map beside the
// framework's identifiers; every view looks its colours up through them with findColour.
// S0..S9 follow the patch's tint, M0..M10 only the appearance mode.
enum MVEColourId : int {
    patchDarkColourId = 0x0FEF2110,              // S0: module titles, controls, bank list, meters
    patchDarkTextColourId = 0x0FEF2111,          // S1: text on the patch dark colour
    patchLightColourId = 0x0FEF2112,             // S2: selections and highlights
    patchLightTextColourId = 0x0FEF2113,         // S3: text on the patch light colour
    patchBarColourId = 0x0FEF2114,               // S4: menu bar, status bar, meters
    patchBarTextColourId = 0x0FEF2115,           // S5: text on the bars
    patchControlColourId = 0x0FEF2116,           // S6: parameter controls
    patchControlHighlightColourId = 0x0FEF2117,  // S7: parameter controls
    patchFeedbackColourId = 0x0FEF2123,          // S8: knob feedback display
    patchFeedbackHighlightColourId = 0x0FEF2134, // S9: knob feedback display
    backgroundColourId = 0x0FEF2118,             // M0: view backgrounds, drag-over fill
    pressedColourId = 0x0FEF2119,                // M1: combo box background while pressed
    lineColourId = 0x0FEF211A,                   // M2: bank list lines
    shadeColourId = 0x0FEF211B,                  // M3: load meter
    mode4ColourId = 0x0FEF211C,                  // M4: set, read by no view
    mode5ColourId = 0x0FEF211D,                  // M5: set, read by no view
    textColourId = 0x0FEF211E,                   // M6: labels, menu texts, bank list text
    mode7ColourId = 0x0FEF211F,                  // M7..M10: set, read by no view
    mode8ColourId = 0x0FEF2120,
    mode9ColourId = 0x0FEF2121,
    mode10ColourId = 0x0FEF2122,
};

// Entries S0..S3 of the light-mode row of a tint, whatever the current scheme: the swatches of
// other patches (bank list badges, value menus). A tint above 8 reads as grey.
juce::Colour MVELookAndFeelGetColorDark(uint32_t tint);
juce::Colour MVELookAndFeelGetColorDarkText(uint32_t tint);
juce::Colour MVELookAndFeelGetColorLight(uint32_t tint);
juce::Colour MVELookAndFeelGetColorLightText(uint32_t tint);
