#pragma once
// Every value type of the schema, one row each, in alphabetical order within each kind.
//
//   CONT(id, mappable, bipolar, role, default)    continuous, raw range 0..127, has a display format
//   INT (id, min, max, role, default)             integer range, shown as the plain number
//   ORD (id, value count, role, default)          named values (defined with the value lists)
//
// The record of type `id` is `synth_metapatch_type_<id>` (schema/types.h); a catalogue row names
// a value type by the bare id (for example `default`, `25percent`, `osc_type`).

#define SYNTH_METAPATCH_TYPES(CONT, INT, ORD) \
    CONT(25percent, yes, no, 0, 0) \
    CONT(arpeggiator_gate, yes, no, 0, 32) \
    CONT(arpeggiator_offset, no, yes, 0, 64) \
    CONT(arpeggiator_swing, yes, yes, 0, 64) \
    CONT(bidirectional, yes, yes, 0, 64) \
    CONT(bitcrusher_depth, yes, no, 0, 0) \
    CONT(bitcrusher_reduction, yes, no, 0, 0) \
    CONT(booster_amount, yes, yes, 19, 64) \
    CONT(bouncing_ball_initial_height, yes, no, 0, 0) \
    CONT(bus_balance, yes, yes, 0, 64) \
    CONT(cellular_automaton_cell, yes, no, 0, 0) \
    CONT(cellular_automaton_initial_state, yes, no, 0, 0) \
    CONT(cellular_automaton_rule, yes, no, 0, 0) \
    CONT(chaotic_map_equation, yes, no, 0, 0) \
    CONT(chorus_rate, yes, no, 0, 0) \
    CONT(chorus_time, yes, no, 0, 0) \
    CONT(compressor_attack_time, yes, no, 0, 0) \
    CONT(compressor_knee_width, yes, no, 0, 0) \
    CONT(compressor_makeup_gain, yes, no, 0, 0) \
    CONT(compressor_ratio, yes, no, 0, 0) \
    CONT(compressor_release_time, yes, no, 0, 0) \
    CONT(compressor_threshold, yes, no, 0, 0) \
    CONT(counter_steps, yes, no, 0, 0) \
    CONT(curve_amount, yes, yes, 0, 64) \
    CONT(default, yes, no, 0, 0) \
    CONT(delay_time, yes, no, 0, 0) \
    CONT(envelope_shape, yes, yes, 0, 64) \
    CONT(envelope_time, yes, no, 0, 0) \
    CONT(euclidean_sequencer_proportion, yes, no, 0, 0) \
    CONT(euclidean_sequencer_steps, yes, no, 0, 0) \
    CONT(filter_cutoff, yes, no, 0, 0) \
    CONT(fm_operator_scale, yes, no, 0, 0) \
    CONT(fx_dry_wet, yes, no, 19, 0) \
    CONT(gain, yes, no, 0, 0) \
    CONT(glide_time, yes, no, 0, 0) \
    CONT(hexadecimal_sequencer_digit, yes, no, 0, 0) \
    CONT(keyfollow, yes, yes, 0, 64) \
    CONT(lfo_fade, yes, yes, 0, 64) \
    CONT(lfo_rate, yes, no, 0, 0) \
    CONT(logistic_map_r, yes, no, 0, 0) \
    CONT(macro, no, no, 20, 0) \
    CONT(mapping_amount, yes, yes, 0, 64) \
    CONT(mirel_wtbl_wavetable, yes, no, 0, 0) \
    CONT(noise_gate_attack_time, yes, no, 0, 0) \
    CONT(noise_gate_hold_time, yes, no, 0, 0) \
    CONT(noise_gate_hysteresis, yes, no, 0, 0) \
    CONT(noise_gate_release_time, yes, no, 0, 0) \
    CONT(pan, yes, yes, 0, 64) \
    CONT(pitch_fine, yes, yes, 0, 64) \
    CONT(pitch_octave, yes, yes, 0, 64) \
    CONT(pitch_semitone, yes, yes, 0, 64) \
    CONT(pitch_shifter_time, yes, no, 0, 0) \
    CONT(slow_lfo_period, yes, no, 0, 0) \
    CONT(tent_map_mu, yes, no, 0, 0) \
    CONT(tonewheel_organ_drawbar, yes, no, 0, 0) \
    CONT(va_waveform, yes, no, 0, 0) \
    CONT(volume, yes, no, 0, 0) \
    INT(arpeggiator_repeats, 1, 8, 0, 1) \
    INT(modal_resonator_voice_count, 1, 3, 0, 1) \
    INT(param, 0, 64, 3, 0) \
    INT(sequencer_steps, 1, 16, 0, 1) \
    INT(string_resonator_voice_count, 1, 3, 0, 1) \
    ORD(arpeggiator_enabled, 3, 0, 0) \
    ORD(arpeggiator_mode, 15, 0, 0) \
    ORD(arpeggiator_time, 15, 0, 6) \
    ORD(audio_source, 5, 0, 0) \
    ORD(boolean, 2, 2, 0) \
    ORD(bus, 2, 3, 0) \
    ORD(bus_with_both, 3, 5, 0) \
    ORD(calculate_operation, 5, 0, 0) \
    ORD(color, 9, 4, 0) \
    ORD(compressor_lookahead, 3, 0, 0) \
    ORD(curve_type, 2, 0, 0) \
    ORD(filter_ladder_mode, 11, 0, 0) \
    ORD(filter_svf_mode, 4, 0, 0) \
    ORD(fx_type, 36, 1, 0) \
    ORD(gate_output, 5, 0, 0) \
    ORD(gate_source, 11, 13, 1) \
    ORD(glide_type, 2, 0, 0) \
    ORD(lfo_shape, 5, 0, 0) \
    ORD(logical_operation, 9, 0, 1) \
    ORD(mirel_fm_topology, 3, 0, 0) \
    ORD(mirel_sub_waveform, 2, 0, 0) \
    ORD(mirel_sync_waveform, 2, 0, 0) \
    ORD(mirel_x3_waveform, 5, 0, 0) \
    ORD(mirel_zpdf_mode, 4, 0, 0) \
    ORD(mod_type, 47, 1, 0) \
    ORD(modal_resonator_quality, 5, 0, 0) \
    ORD(module_list, 64, 2, 0) \
    ORD(noise_gate_lookahead, 3, 0, 0) \
    ORD(noise_source, 4, 0, 0) \
    ORD(osc_type, 54, 1, 0) \
    ORD(overflow_behavior, 4, 0, 0) \
    ORD(oversampling, 3, 0, 0) \
    ORD(pitch_source, 10, 12, 1) \
    ORD(polarity_change, 2, 0, 0) \
    ORD(smooth_shape, 2, 0, 1) \
    ORD(time_sync, 14, 0, 6) \
    ORD(trigger_operation, 5, 0, 1) \
    ORD(trigger_output, 7, 0, 0) \
    ORD(trigger_source, 26, 10, 1) \
    ORD(tuning, 10, 0, 0) \
    ORD(value_source, 47, 11, 0) \
    ORD(velenv_follow, 3, 0, 0) \
    ORD(ventora_preset, 4, 0, 0)
