#pragma once
// Module type `cellular_automaton` of the mod section (the form is described in schema/module_form.h).

#define SYNTH_MODULE_mod_cellular_automaton(MODULE, PARAM, ADDITIONAL, ADORNMENT) \
    MODULE("Cellular automaton", "CELL", "Use specific bits of a running cellular automaton", 40, 0.25f, constant, false) \
    PARAM( 0, type,          _,  0, mod_type,                           0, "TYPE", "Type", nullptr) \
    PARAM( 1, reset_trigger, _,  1, trigger_source,                     2, "RST.TRIG", "Reset trigger", "A trigger used to reset to the initial state") \
    PARAM( 2, rule,          _,  2, cellular_automaton_rule,           62, "RULE", "Rule", "The Wolfram code for the rule used to advance the cells") \
    PARAM( 3, trigger,       _,  3, trigger_source,                    16, "TRIGGER", "Trigger", "A trigger used to advance to the next value in the sequence") \
    PARAM( 4, initial_state, _,  4, cellular_automaton_initial_state,   0, "INIT", "Initial state", "The state when the reset trigger occurs") \
    PARAM( 5, cell1,         _,  6, cellular_automaton_cell,            0, "CELL.A", "Cell A", "A specific cell number") \
    PARAM( 6, cell1_out,     _,  7, trigger_output,                     0, "TRIG.A", "Trig. out. (Cell A)", "The trigger channel to which to output changes to the cell") \
    PARAM( 7, cell2,         _,  8, cellular_automaton_cell,            0, "CELL.B", "Cell B", "A specific cell number") \
    PARAM( 8, cell2_out,     _,  9, trigger_output,                     0, "TRIG.B", "Trig. out. (Cell B)", "The trigger channel to which to output changes to the cell") \
    PARAM( 9, cell3,         _, 10, cellular_automaton_cell,            0, "CELL.C", "Cell C", "A specific cell number") \
    PARAM(10, cell3_out,     _, 11, trigger_output,                     0, "TRIG.C", "Trig. out. for Cell C", "The trigger channel to which to output changes to the cell")
