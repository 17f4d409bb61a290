#pragma once
// Module type `mix_main` of the general section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_general_mix_main(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mix (Main bus)", "MAIN", "The mixer for the Main bus", 255, 0.0f, constant, false) \
    PARAM( 0, osc1, _,  0, volume, 127, "OSC1", "OSC1 Level", "The level of OSC1 sent to the Main bus") \
    PARAM( 1, osc2, _,  1, volume, 127, "OSC2", "OSC2 Level", "The level of OSC2 sent to the Main bus") \
    PARAM( 2, osc3, _,  2, volume, 127, "OSC3", "OSC3 Level", "The level of OSC3 sent to the Main bus") \
    PARAM( 3, noise, _,  3, volume,   0, "AUDIO.IN", "Audio input Level", "The level of the audio input sent to the Main bus") \
    PARAM( 4, level, _,  4, volume, 127, "LEVEL", "Level", "The output level of the Main bus") \
    PARAM( 5, reverb, _,  5, default, 127, "REVERB", "Reverb Send", "The level of the Main bus sent to the reverb") \
    PARAM( 6, pan, _,  6, pan,  64, "PAN", "Pan", "The balance of the Main bus output to the left and right channels") \
    PARAM( 7, noise_source, _,  7, noise_source,   0, "AIN.SRC", "Audio input Source", "An external source for the audio input") \
    ADORNMENT("Input", 0, 4) \
    ADORNMENT("Output", 4, 3)
