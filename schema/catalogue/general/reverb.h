#pragma once
// Module type `reverb` of the general section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_general_reverb(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Reverb", "VERB", "The reverb effect at the end of the signal chain", 255, 0.0f, computed, false) \
    PARAM( 0, bypass, _,  0, boolean,   0, "BYPASS", "Bypass", "Whether to bypass the reverb, freeing computing resources") \
    PARAM( 1, send, _,  2, default,  13, "SEND", "Send", "The level of input") \
    PARAM( 2, dry_wet, _,  3, fx_dry_wet,  32, "DRY/WET", "Dry/wet", "The balance between the pre-effect (dry) and post-effect (wet) signals") \
    PARAM( 3, time, F,  4, default,  38, "TIME", "Time", "The amount of reverberation time") \
    PARAM( 4, diffusion, F,  5, default,  64, "DIFF", "Diffusion", "The density of the reverberation") \
    PARAM( 5, damping, F,  6, default,  64, "DAMPING", "Damping", "The amount of damping")
