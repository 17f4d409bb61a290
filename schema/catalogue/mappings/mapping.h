#pragma once
// Module type `mapping` of the mappings section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mappings_mapping(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Mapping", "MAPPING", nullptr, 255, 0.0f, computed, false) \
    PARAM( 0, source, _,  0, value_source,   0, "FROM", "Source", "The value that will be used to modulate a parameter") \
    PARAM( 1, destination_module, _,  1, module_list,   0, "TO", "Destination module", "The module where the destination parameter is to be found") \
    PARAM( 2, destination_param, _,  2, param,   0, "TO.PARAM", "Destination parameter", "The parameter to be modulated") \
    PARAM( 3, amount, F,  3, mapping_amount, 127, "AMOUNT", "Amount", "The amount by which the source modulates the destination parameter") \
    PARAM( 4, min, _,  4, default,   0, "MIN", "Minimum value", "The minimum source value") \
    PARAM( 5, max, _,  5, default, 127, "MAX", "Maximum value", "The maximum source value") \
    PARAM( 6, curve, _,  6, bidirectional,  64, "CURVE", "Curve amount", "The amount of curvature to apply to the source value") \
    PARAM( 7, smoothing, _,  7, glide_time,   0, "SMOOTH", "Smoothing amount", "The amount of smoothing to apply to the source value") \
    PARAM( 8, scale, F,  8, default, 127, "SCALE", "Scale", "The scale of the mapping amount") \
    PARAM( 9, sidechain, _,  9, value_source,   0, "SIDE", "Sidechain", "A value that can be used to modulate the amount") \
    PARAM(10, sidechain_amount, _, 10, mapping_amount,  64, "SIDE.AMT", "Sidechain amount", "How much the sidechain modulates the amount")
