#pragma once
// Module type `macros2` of the general section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_general_macros2(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Matrix (alt.)", "MTXalt", "Alternate version of the matrix (for morphing)", 255, 0.0f, constant, false) \
    PARAM( 0, macro1, _,  0, macro,   0, "TIMBRE", "Timbre", nullptr) \
    PARAM( 1, macro2, _,  1, macro,   0, "COLOR", "Color", nullptr) \
    PARAM( 2, macro3, _,  2, macro,   0, "CHAOS", "Chaos", nullptr) \
    PARAM( 3, macro4, _,  3, macro,   0, "POS", "Position", nullptr) \
    PARAM( 4, macro5, _,  4, macro,   0, "GEOM", "Geometry", nullptr) \
    PARAM( 5, macro6, _,  5, macro,   0, "MATER", "Material", nullptr) \
    PARAM( 6, macro7, _,  6, macro,   0, "DECAY", "Decay", nullptr) \
    PARAM( 7, macro8, _,  8, macro,   0, "RESO", "Resonate", nullptr) \
    PARAM( 8, macro9, _,  9, macro,   0, "DRIVE", "Drive", nullptr) \
    PARAM( 9, macro10, _, 10, macro,   0, "BODY", "Body", nullptr) \
    PARAM(10, macro11, _, 11, macro,   0, "SPACE", "Space", nullptr) \
    PARAM(11, macro12, _, 13, macro,   0, "SRC2", "Source 2", nullptr) \
    PARAM(12, macro13, _, 14, macro,   0, "FX1", "FX 1", nullptr) \
    PARAM(13, macro14, _, 15, macro,   0, "FX2", "FX 2", nullptr) \
    ADORNMENT("Excite", 0, 4) \
    ADORNMENT("Vibrate", 4, 3) \
    ADORNMENT("Diffuse", 7, 4) \
    ADORNMENT("Global", 11, 3)
