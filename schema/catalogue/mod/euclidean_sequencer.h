#pragma once
// Module type `euclidean_sequencer` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_euclidean_sequencer(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Euclidean sequencer", "EUCLID", "Generate euclidean rhythms", 41, 0.01f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,                         0, "TYPE", "Type", nullptr) \
    PARAM( 1, beats,         _,  1, euclidean_sequencer_proportion,  80, "BEATS", "Beats", "The number of beats in the sequence") \
    PARAM( 2, steps,         _,  2, euclidean_sequencer_steps,       13, "STEPS", "Steps", "The number of steps in the sequence") \
    PARAM( 3, trigger,       _,  3, trigger_source,                  16, "TRIGGER", "Trigger", "A trigger used to advance to the next step in the sequence") \
    PARAM( 4, rotation,      _,  4, euclidean_sequencer_proportion,   0, "SHIFT", "Rotation", "The number of steps by which to shift the sequence") \
    PARAM( 5, reset_trigger, _,  6, trigger_source,                   2, "RST.TRIG", "Reset trigger", "A trigger used to reset to the initial step") \
    PARAM( 6, trig_out,      _,  7, trigger_output,                   0, "TC.OUT", "Trigger output", "A trigger output for when the current step has a beat")
