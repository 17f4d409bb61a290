#pragma once
// Module type `stepsequencer` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_stepsequencer(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Step sequencer", "STEPSEQ", "Change a value according to a predetermined pattern over time", 27, 0.25f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,          0, "TYPE", "Type", nullptr) \
    PARAM( 1, steps,         _,  1, sequencer_steps,   4, "STEPS", "Step count", "The number of steps in the sequence") \
    PARAM( 2, trigger,       _,  2, trigger_source,   17, "TRIG", "Step trigger", "A trigger used to advance by one step") \
    PARAM( 3, reset_trigger, _,  3, trigger_source,    2, "RST.TRIG", "Reset trigger", "A trigger used to reset the sequence to the beginning") \
    PARAM( 4, step1,         F,  4, default,           0, "1", "Step 1", nullptr) \
    PARAM( 5, step2,         F,  5, default,           0, "2", "Step 2", nullptr) \
    PARAM( 6, step3,         F,  6, default,           0, "3", "Step 3", nullptr) \
    PARAM( 7, step4,         F,  7, default,           0, "4", "Step 4", nullptr) \
    PARAM( 8, step5,         F,  8, default,           0, "5", "Step 5", nullptr) \
    PARAM( 9, step6,         F,  9, default,           0, "6", "Step 6", nullptr) \
    PARAM(10, step7,         F, 10, default,           0, "7", "Step 7", nullptr) \
    PARAM(11, step8,         F, 11, default,           0, "8", "Step 8", nullptr) \
    PARAM(12, step9,         F, 12, default,           0, "9", "Step 9", nullptr) \
    PARAM(13, step10,        F, 13, default,           0, "10", "Step 10", nullptr) \
    PARAM(14, step11,        F, 14, default,           0, "11", "Step 11", nullptr) \
    PARAM(15, step12,        F, 15, default,           0, "12", "Step 12", nullptr) \
    PARAM(16, step13,        F, 16, default,           0, "13", "Step 13", nullptr) \
    PARAM(17, step14,        F, 17, default,           0, "14", "Step 14", nullptr) \
    PARAM(18, step15,        F, 18, default,           0, "15", "Step 15", nullptr) \
    PARAM(19, step16,        F, 19, default,           0, "16", "Step 16", nullptr)
