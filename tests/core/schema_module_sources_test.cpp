/*
 * Checks the links between module slots and value sources in both directions. From a slot, the
 * lookup gives two sources, `output` and `mapped`, with 0 for none; from a source, it reports
 * whether there is a module to go to and which one. The directions are not mirror images: the
 * velocity envelope has an output source, yet that source leads to no module. The tables here fix
 * chosen cases, and one loop compares the outputs with the producers in the value source list.
 */
#include "schema/metapatch.h"
#include "schema/module_sources.h"

#include <gtest/gtest.h>

namespace {

TEST(SchemaModuleSources, WhatEachSlotStandsFor)
{
    const struct {
        synth_metapatch_module_coords_t coords;
        // The two differ only for the velocity envelope, which outputs its own source but is
        // mapped through expression. Modulator slots use 12 plus the slot number for both, so slot
        // 15 gives 27.
        uint8_t output, mapped;
    } cases[] = {
        {{mod, 0}, synth_metapatch_value_source_mod1, synth_metapatch_value_source_mod1},
        {{mod, 15}, 27, 27},
        {{general, synth_metapatch_module_general_velocity_envelope}, synth_metapatch_value_source_velenv,
         synth_metapatch_value_source_expression},
        {{general, synth_metapatch_module_general_macros}, 0, 0},
        {{general, synth_metapatch_module_general_mix_main}, 0, 0},
        {{osc, 0}, 0, 0},
        {{mappings, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        const auto sources = synth_metapatch_value_sources_of_module(c.coords);
        EXPECT_EQ(sources.output, c.output) << int(c.coords.section) << "/" << int(c.coords.module);
        EXPECT_EQ(sources.mapped, c.mapped) << int(c.coords.section) << "/" << int(c.coords.module);
    }
}

TEST(SchemaModuleSources, OutputsAgreeWithTheProducersOfTheValueSourceList)
{
    // Every source the list names as a slot's output is that slot's output here, and back.
    const auto& list = synth_metapatch_type_value_source;
    for (uint8_t s = 0; s < list.ordinal_value_count; ++s) {
        const auto& value = list.ordinal_values[s];
        // Sources made by a macro knob name a parameter as producer, and the macros slot as a
        // whole has output 0, so they can't take part in this comparison.
        if (value.producer_kind != synth_metapatch_producer_module)
            continue;
        EXPECT_EQ(synth_metapatch_value_sources_of_module({value.producer_section, value.producer_module}).output, s)
            << value.id;
    }
}

TEST(SchemaModuleSources, GoToLeadsToTheModulatorOrTheMatrix)
{
    // Source 14 leads to modulator 14 - 12 = 2, and both the first and the last macro lead to the
    // one macros slot. For 42 and 255 there is nothing to go to.
    const struct {
        uint8_t source;
        bool found;
        synth_metapatch_module_coords_t module;
    } cases[] = {
        {synth_metapatch_value_source_none, false, {}},
        {synth_metapatch_value_source_expression, false, {}},
        {synth_metapatch_value_source_velenv, false, {}},
        {synth_metapatch_value_source_mod1, true, {mod, 0}},
        {14, true, {mod, 2}},
        {27, true, {mod, 15}},
        {synth_metapatch_value_source_macro1, true, {general, synth_metapatch_general_slot_macros}},
        {synth_metapatch_value_source_macro14, true, {general, synth_metapatch_general_slot_macros}},
        {42, false, {}},
        {255, false, {}},
    };
    for (const auto& c : cases) {
        // Starts as section 0, slot 0, which is also what the rows without a module expect, so a
        // failed lookup must not leave other coordinates behind.
        synth_metapatch_module_coords_t module {};
        EXPECT_EQ(synth_metapatch_module_of_value_source(c.source, module), c.found) << int(c.source);
        EXPECT_EQ(module, c.module) << int(c.source);
    }
}

} // namespace
