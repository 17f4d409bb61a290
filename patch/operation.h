#pragma once
// Patch-wide edits of the mapping matrix and the sections: closing the holes of a section,
// removing the macro mappings, filling the macro matrix with standard destinations.
//
// No operation writes patch bytes. Each reads the patch, decides, and emits transactions one
// at a time through a callback (any callable taking a synth_patch_transaction_t and returning
// bool). The callback applies the transaction, so later decisions see earlier edits, and
// returns false to stop the operation at once.

#include "patch/slots.h"
#include "patch/transaction.h"

// The lowest mapping slot whose source is none, or 32 when all are assigned.
uint8_t synth_metapatch_first_unassigned_mapping_slot(const unsigned char* patch);

// True when an assigned mapping slot has `source` as its source or its sidechain.
bool synth_patch_operation_has_mapping_with_source_or_sidechain(const unsigned char* patch, uint8_t source);

// True when an assigned mapping slot has `source` as its source (its sidechain does not count).
bool synth_patch_has_mapping_from(const unsigned char* patch, uint8_t source);

// The mapping slots whose source or sidechain byte is `source`, assigned or not, in slot order,
// each once; returns how many went to `slots`.
uint8_t synth_patch_mappings_with_source_or_sidechain(const unsigned char* patch, uint8_t source,
                                                      uint8_t (&slots)[synth_patch_mapping_count]);

// The amount of a mapping made from a menu: the source at full strength.
inline constexpr uint8_t synth_patch_mapping_full_amount = 127;

// The bytes of a new mapping: every mapping parameter at its default, then the source, the
// destination (a module list value and a position in that module's destination list) and the
// amount. Nothing is checked: the caller resolves the destination first.
void synth_patch_compose_mapping(uint8_t source, uint8_t destination_module, uint8_t destination_position,
                                 uint8_t amount, unsigned char (&mapping)[synth_patch_mapping_param_count]);

// The transactions that write `mapping` into mapping slot `slot`: one set per parameter, in
// index order (the source first, so that the slot is assigned before the rest is set).
void synth_patch_mapping_transactions(uint8_t slot, const unsigned char (&mapping)[synth_patch_mapping_param_count],
                                      synth_patch_transaction_t (&transactions)[synth_patch_mapping_param_count]);

// The mapping slot bytes (all 11 parameters) that add_mapping would write, or false when the
// destination's module type offers no such destination (then nothing is to be written).
bool synth_patch_operation_build_mapping(const unsigned char* patch, uint8_t source, synth_metapatch_param_coords_t destination,
                                         uint8_t amount, uint8_t sidechain, uint8_t sidechain_amount,
                                         unsigned char (&mapping)[synth_patch_mapping_param_count]);

// Adds one mapping in the first free mapping slot. False means stop: the mapping section was
// full or the callback refused. A destination its module type does not offer is skipped (true).
template <typename Callback>
bool synth_patch_operation_add_mapping(const unsigned char* patch, uint8_t source, synth_metapatch_param_coords_t destination,
                                       uint8_t amount, Callback&& callback, uint8_t sidechain = synth_patch_source_none,
                                       uint8_t sidechain_amount = 64)
{
    const uint8_t slot = synth_metapatch_first_unassigned_mapping_slot(patch);
    if (slot >= synth_patch_mapping_count)
        return false;
    unsigned char mapping[synth_patch_mapping_param_count];
    if (!synth_patch_operation_build_mapping(patch, source, destination, amount, sidechain, sidechain_amount, mapping))
        return true;
    synth_patch_transaction_t transactions[synth_patch_mapping_param_count];
    synth_patch_mapping_transactions(slot, mapping, transactions);
    for (const synth_patch_transaction_t& t : transactions)
        if (!callback(t))
            return false;
    return true;
}

// Closes the holes of a movable section, keeping the order of its modules: every empty slot
// takes the next later module by a swap (which re-points every reference to both slots).
// Returns how many modules moved.
template <typename Callback>
uint8_t synth_patch_operation_compact_section(const unsigned char* patch, uint8_t section, Callback&& callback)
{
    uint8_t moved = 0;
    if (section >= synth_metapatch_section_count)
        return moved;
    const synth_metapatch_section_t& s = synth_patch_section(section);
    if (!s.movable)
        return moved;
    auto holds_module = [&](uint8_t slot) {
        return synth_patch_slot_module(patch, {section, slot}) != nullptr && synth_patch_slot(patch, section, slot)[0] != 0;
    };
    for (uint8_t i = 0; i < s.slot_count; ++i) {
        if (synth_patch_slot_module(patch, {section, i}) == nullptr || holds_module(i))
            continue;
        for (uint8_t j = i + 1; j < s.slot_count; ++j) {
            if (!holds_module(j))
                continue;
            if (!callback(synth_patch_transaction_swap_module(section, i, j)))
                return moved;
            ++moved;
            break;
        }
    }
    return moved;
}

// Closes the holes of the effects, the modulators and the mappings, in that order. Returns how
// many modules moved in all.
template <typename Callback>
unsigned synth_patch_operation_compact(const unsigned char* patch, Callback&& callback)
{
    unsigned moved = 0;
    for (uint8_t section : { fx, mod, mappings })
        moved += synth_patch_operation_compact_section(patch, section, callback);
    return moved;
}

// Unassigns every mapping whose source or sidechain is a macro. Returns how many it unassigned.
template <typename Callback>
uint8_t synth_patch_operation_remove_matrix_mappings(const unsigned char* patch, Callback&& callback)
{
    uint8_t removed = 0;
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        const unsigned char* bytes = synth_patch_slot(patch, mappings, m);
        if (!synth_patch_source_is_macro(bytes[synth_patch_mapping_source])
            && !synth_patch_source_is_macro(bytes[synth_patch_mapping_sidechain]))
            continue;
        if (!callback(synth_patch_transaction_set_param({mappings, m, synth_patch_mapping_source}, synth_patch_source_none)))
            return removed;
        ++removed;
    }
    return removed;
}

// What the automatic matrix fill finds in a patch: the primary oscillator's candidate
// parameters, whether a second oscillator exists, and the first effect of each group with the
// parameters it offers. Destinations are parameter coordinates; absent ones have section 255.
struct synth_patch_autofill_scan_t {
    static constexpr synth_metapatch_param_coords_t absent = {255, 0, 0};

    synth_metapatch_param_coords_t candidate[4] = {absent, absent, absent, absent};
    uint8_t candidate_count = 0;   // 0 also when there is no primary oscillator
    bool primary = false;
    synth_metapatch_param_coords_t osc_position = absent;
    synth_metapatch_param_coords_t second_osc_level = absent;  // mix_main level of the second oscillator
    // Resonator roles: structure (or tuning), brightness (or buzz), damping, position (or distance).
    synth_metapatch_param_coords_t resonator[4] = {absent, absent, absent, absent};
    synth_metapatch_param_coords_t filter_resonance = absent, filter_dry_wet = absent;
    synth_metapatch_param_coords_t drive = absent;
    synth_metapatch_param_coords_t equaliser_dry_wet = absent;
    synth_metapatch_param_coords_t other[2] = {absent, absent};
    synth_metapatch_param_coords_t reverb_time, reverb_diffusion, reverb_damping, reverb_send;

    static constexpr bool found(synth_metapatch_param_coords_t c) { return c.section != 255; }
};

synth_patch_autofill_scan_t synth_patch_autofill_scan(const unsigned char* patch);

// Assigns each unused macro to a standard destination in the current patch. A macro is unused
// when no assigned mapping has it as source or sidechain at the moment of its step. Returns how
// many mappings it added.
template <typename Callback>
uint8_t synth_patch_operation_autofill_matrix(const unsigned char* patch, Callback&& callback)
{
    using scan_t = synth_patch_autofill_scan_t;
    const scan_t scan = synth_patch_autofill_scan(patch);
    auto unused = [&](uint8_t macro) { return !synth_patch_operation_has_mapping_with_source_or_sidechain(patch, macro); };
    uint8_t added = 0;
    auto add = [&](uint8_t macro, synth_metapatch_param_coords_t to, uint8_t amount,
                   uint8_t sidechain = synth_patch_source_none, uint8_t sidechain_amount = 64) {
        if (!scan_t::found(to))
            return true;
        // The callback applies each transaction: a mapping was written when the first free
        // slot is another one afterwards.
        const uint8_t free_before = synth_metapatch_first_unassigned_mapping_slot(patch);
        const bool go_on = synth_patch_operation_add_mapping(patch, macro, to, amount, callback, sidechain, sidechain_amount);
        if (synth_metapatch_first_unassigned_mapping_slot(patch) != free_before)
            ++added;
        return go_on;
    };
    auto macro = [](int n) { return static_cast<uint8_t>(synth_patch_source_macro1 + n - 1); };
    constexpr uint8_t chaos_sidechain_amount = 96;
    // Whether an assigned mapping from `source` already drives `to`.
    auto drives = [&](uint8_t source, synth_metapatch_param_coords_t to) {
        unsigned char wanted[synth_patch_mapping_param_count];
        if (!scan_t::found(to)
            || !synth_patch_operation_build_mapping(patch, source, to, 0, synth_patch_source_none, 64, wanted))
            return false;
        for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
            const unsigned char* bytes = synth_patch_slot(patch, mappings, m);
            if (bytes[synth_patch_mapping_source] == source
                && bytes[synth_patch_mapping_destination_module] == wanted[synth_patch_mapping_destination_module]
                && bytes[synth_patch_mapping_destination_param] == wanted[synth_patch_mapping_destination_param])
                return true;
        }
        return false;
    };

    // Timbre and Chaos on the first candidate, Color and Chaos again on the second.
    uint8_t k = 0;
    bool macro3_added = false;
    if (scan.candidate_count > 0) {
        bool added = false;
        if (unused(macro(1))) {
            if (!add(macro(1), scan.candidate[k], 127))
                return added;
            added = true;
        }
        if (unused(macro(3))) {
            if (!add(macro(3), scan.candidate[k], 64, synth_patch_source_random, chaos_sidechain_amount))
                return added;
            added = macro3_added = true;
        }
        // A candidate that a previous fill gave these macros is taken too, so a second fill
        // does not put the next macro on it.
        if (added || drives(macro(1), scan.candidate[k]) || drives(macro(3), scan.candidate[k]))
            ++k;
    }
    if (scan.primary && k < scan.candidate_count) {
        bool added = false;
        if (unused(macro(2))) {
            if (!add(macro(2), scan.candidate[k], 127))
                return added;
            added = true;
        }
        if (macro3_added) {
            if (!add(macro(3), scan.candidate[k], 64, synth_patch_source_random, chaos_sidechain_amount))
                return added;
            added = true;
        }
        if (added)
            ++k;
    }

    const bool resonator = scan_t::found(scan.resonator[0]);
    // Position.
    if ((scan_t::found(scan.osc_position) || resonator) && unused(macro(4)))
        if (!add(macro(4), scan_t::found(scan.osc_position) ? scan.osc_position : scan.resonator[3], 127))
            return added;
    // Geometry and Material: the resonator, else the next candidates, else the reverb.
    auto resonator_candidate_or = [&](int role, synth_metapatch_param_coords_t reverb_param) {
        if (resonator)
            return scan.resonator[role];
        if (scan.primary && k < scan.candidate_count)
            return scan.candidate[k++];
        return reverb_param;
    };
    const synth_metapatch_param_coords_t geometry = resonator_candidate_or(0, scan.reverb_time);
    if (unused(macro(5)) && !add(macro(5), geometry, 127))
        return added;
    const synth_metapatch_param_coords_t material = resonator_candidate_or(1, scan.reverb_diffusion);
    if (unused(macro(6)) && !add(macro(6), material, 127))
        return added;
    // Decay.
    if (unused(macro(7)) && !add(macro(7), resonator ? scan.resonator[2] : scan.reverb_damping, 0))
        return added;
    // Resonate, Drive, Body.
    if (scan_t::found(scan.filter_resonance) && unused(macro(8)) && !add(macro(8), scan.filter_resonance, 96))
        return added;
    if (scan_t::found(scan.drive) && unused(macro(9)) && !add(macro(9), scan.drive, 127))
        return added;
    const synth_metapatch_param_coords_t body = scan_t::found(scan.equaliser_dry_wet) ? scan.equaliser_dry_wet : scan.filter_dry_wet;
    if (scan_t::found(body) && unused(macro(10)) && !add(macro(10), body, 0))
        return added;
    // Space, Source 2, FX 1, FX 2.
    if (unused(macro(11)) && !add(macro(11), scan.reverb_send, 96))
        return added;
    if (scan_t::found(scan.second_osc_level) && unused(macro(12)) && !add(macro(12), scan.second_osc_level, 127))
        return added;
    if (scan_t::found(scan.other[0]) && unused(macro(13)) && !add(macro(13), scan.other[0], 127))
        return added;
    if (scan_t::found(scan.other[1]) && unused(macro(14)) && !add(macro(14), scan.other[1], 127))
        return added;
    return added;
}
