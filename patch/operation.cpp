/*
 * Queries the mapping slots of a patch, composes new mappings and scans for parameters that suit
 * automatic mapping. A mapping is first composed as a plain byte array and then turned into
 * transactions, so the patch itself is only read here. The scan goes through oscillators, effects
 * and the general section, and gathers its finds in one result.
 */
#include "patch/operation.h"

#include <cstring>

// A slot is free when its source byte is none, whatever its other bytes hold. When all slots are
// taken the result equals the slot count, so compare it with that before using it as an index.
uint8_t synth_metapatch_first_unassigned_mapping_slot(const unsigned char* patch)
{
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m)
        if (synth_patch_slot(patch, mappings, m)[synth_patch_mapping_source] == synth_patch_source_none)
            return m;
    return synth_patch_mapping_count;
}

bool synth_patch_operation_has_mapping_with_source_or_sidechain(const unsigned char* patch, uint8_t source)
{
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        const unsigned char* bytes = synth_patch_slot(patch, mappings, m);
        // A mapping without a source is skipped, so a sidechain byte left in it does not count as
        // use.
        if (bytes[synth_patch_mapping_source] == synth_patch_source_none)
            continue;
        if (bytes[synth_patch_mapping_source] == source || bytes[synth_patch_mapping_sidechain] == source)
            return true;
    }
    return false;
}

bool synth_patch_has_mapping_from(const unsigned char* patch, uint8_t source)
{
    // Free slots hold this same value, so without the early return any free slot would count as a
    // match.
    if (source == synth_patch_source_none)
        return false;
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m)
        if (synth_patch_slot(patch, mappings, m)[synth_patch_mapping_source] == source)
            return true;
    return false;
}

// Lists matches in rising slot order and leaves entries past the returned count unset. Slots
// without a source are tested as well, so one whose sidechain byte still names the source is
// listed here although the yes/no query above skips it.
uint8_t synth_patch_mappings_with_source_or_sidechain(const unsigned char* patch, uint8_t source,
                                                      uint8_t (&slots)[synth_patch_mapping_count])
{
    uint8_t count = 0;
    for (uint8_t m = 0; m < synth_patch_mapping_count; ++m) {
        const unsigned char* bytes = synth_patch_slot(patch, mappings, m);
        if (bytes[synth_patch_mapping_source] == source || bytes[synth_patch_mapping_sidechain] == source)
            slots[count++] = m;
    }
    return count;
}

namespace {

void fill_mapping_defaults(unsigned char (&mapping)[synth_patch_mapping_param_count])
{
    const synth_metapatch_module_t& mapping_type = synth_patch_section(mappings).modules[0];
    for (uint8_t p = 0; p < synth_patch_mapping_param_count; ++p)
        mapping[p] = mapping_type.param[p].default_value;
}

} // namespace

// The position is an index into the destination module's list of mappable parameters, not a
// parameter index. Bytes not passed in, such as the sidechain pair, keep their defaults.
void synth_patch_compose_mapping(uint8_t source, uint8_t destination_module, uint8_t destination_position,
                                 uint8_t amount, unsigned char (&mapping)[synth_patch_mapping_param_count])
{
    fill_mapping_defaults(mapping);
    mapping[synth_patch_mapping_source] = source;
    mapping[synth_patch_mapping_destination_module] = destination_module;
    mapping[synth_patch_mapping_destination_param] = destination_position;
    mapping[synth_patch_mapping_amount] = amount;
}

void synth_patch_mapping_transactions(uint8_t slot, const unsigned char (&mapping)[synth_patch_mapping_param_count],
                                      synth_patch_transaction_t (&transactions)[synth_patch_mapping_param_count])
{
    // Every byte is set, so nothing of the slot's earlier mapping survives.
    for (uint8_t p = 0; p < synth_patch_mapping_param_count; ++p)
        transactions[p] = synth_patch_transaction_set_param({mappings, slot, p}, mapping[p]);
}

bool synth_patch_operation_build_mapping(const unsigned char* patch, uint8_t source, synth_metapatch_param_coords_t destination,
                                         uint8_t amount, uint8_t sidechain, uint8_t sidechain_amount,
                                         unsigned char (&mapping)[synth_patch_mapping_param_count])
{
    // The slot is checked before its module is looked up; a missing slot and an unknown type then
    // both end as null.
    const synth_metapatch_module_t* type = synth_patch_slot_exists(destination.section, destination.module)
                                               ? synth_patch_slot_module(patch, destination.module_coords())
                                               : nullptr;
    uint8_t position = 0;
    // Translates the parameter index into its list position: with destinations 3, 5 and 9,
    // parameter 5 gives position 1.
    while (type != nullptr && position < type->mapping_destination_count && type->mapping_destination[position] != destination.param)
        ++position;
    // Reaching the end of the list means the parameter is no destination, which also covers an
    // empty list. The output still gets defaults, so it is filled on failure too.
    if (type == nullptr || position == type->mapping_destination_count) {
        fill_mapping_defaults(mapping);
        return false;
    }
    synth_patch_compose_mapping(source, synth_metapatch.module_list_value[destination.section][destination.module], position,
                                amount, mapping);
    // Without a sidechain source the given sidechain amount is ignored and the default stays.
    if (sidechain != synth_patch_source_none) {
        mapping[synth_patch_mapping_sidechain] = sidechain;
        mapping[synth_patch_mapping_sidechain_amount] = sidechain_amount;
    }
    return true;
}

namespace {

using scan_t = synth_patch_autofill_scan_t;

bool is(const synth_metapatch_module_t& type, const char* id)
{
    return synth_patch_id_equal(type.id, id);
}

synth_metapatch_param_coords_t coords_of(uint8_t section, uint8_t slot, const synth_metapatch_module_t& type, const char* id)
{
    const uint8_t p = synth_patch_param_index(type, id);
    return p == synth_patch_no_param ? scan_t::absent : synth_metapatch_param_coords_t{section, slot, p};
}

// The first parameter whose value type has the dry/wet role.
synth_metapatch_param_coords_t dry_wet_of(uint8_t slot, const synth_metapatch_module_t& type)
{
    for (uint8_t p = 0; p < type.param_count; ++p)
        if (type.param[p].type != nullptr && type.param[p].type->role == synth_metapatch_role_dry_wet)
            return {fx, slot, p};
    return scan_t::absent;
}

// The first occupied slot is the primary oscillator and supplies the candidates; the second
// supplies only its mixer level and ends the scan. With slot 0 empty and slots 1 and 2 occupied,
// slot 1 is primary and the level is "osc3".
void scan_oscillators(const unsigned char* patch, scan_t& scan)
{
    for (uint8_t slot = 0; slot < synth_patch_section(osc).slot_count; ++slot) {
        const synth_metapatch_module_t* type = synth_patch_slot_module(patch, {osc, slot});
        if (type == nullptr || type->index == 0)
            continue;
        if (scan.primary) {
            // The matrix's "Source 2" raises the level of the second oscillator on the main bus.
            const synth_metapatch_module_t& mix = synth_patch_section(general).modules[synth_metapatch_module_general_mix_main];
            // Indexed by oscillator slot, so the section may not have more than three slots.
            const char* level[] = {"osc1", "osc2", "osc3"};
            scan.second_osc_level = coords_of(general, synth_metapatch_module_general_mix_main, mix, level[slot]);
            return;
        }
        scan.primary = true;
        // Stops at four candidates, taken in parameter order.
        for (uint8_t p = 0; p < type->param_count && scan.candidate_count < 4; ++p) {
            const synth_metapatch_param_t& param = type->param[p];
            if (param.featured && param.type != nullptr && param.type->kind == synth_metapatch_kind_continuous && param.type->mappable)
                scan.candidate[scan.candidate_count++] = {osc, slot, p};
        }
        if (is(*type, "modal_resonator") || is(*type, "string_resonator"))
            scan.osc_position = coords_of(osc, slot, *type, "position");
    }
}

// Sorts effects into groups by type id, and the first effect of a group wins. The found tests sit
// inside the branches on purpose: a second filter is dropped there instead of falling through to
// the last branch and taking one of its two places.
void scan_effects(const unsigned char* patch, scan_t& scan)
{
    static constexpr const char* resonator_roles[] = {"structure", "brightness", "damping", "position"};
    static constexpr const char* snare_roles[] = {"tuning", "buzz", "damping", "distance"};
    int others = 0;
    for (uint8_t slot = 0; slot < synth_patch_section(fx).slot_count; ++slot) {
        const synth_metapatch_module_t* found = synth_patch_slot_module(patch, {fx, slot});
        if (found == nullptr || found->index == 0)
            continue;
        const synth_metapatch_module_t& type = *found;
        if (is(type, "modal_resonator") || is(type, "string_resonator") || is(type, "snare_drum")) {
            // The first role stands for the whole group of four.
            if (!scan_t::found(scan.resonator[0])) {
                const auto& roles = is(type, "snare_drum") ? snare_roles : resonator_roles;
                for (int r = 0; r < 4; ++r)
                    scan.resonator[r] = coords_of(fx, slot, type, roles[r]);
            }
        } else if (is(type, "filter_svf") || is(type, "filter_ladder")) {
            if (!scan_t::found(scan.filter_resonance)) {
                scan.filter_resonance = coords_of(fx, slot, type, "resonance");
                scan.filter_dry_wet = coords_of(fx, slot, type, "dry_wet");
            }
        } else if (is(type, "saturating_amplifier") || is(type, "drive") || is(type, "crossfader_drive") || is(type, "crossfolder")) {
            if (!scan_t::found(scan.drive)) {
                const synth_metapatch_param_coords_t dry_wet = coords_of(fx, slot, type, "dry_wet");
                // With dry/wet at 0 a change of gain would not be heard, so dry/wet itself becomes
                // the target.
                const bool dry = scan_t::found(dry_wet) && synth_patch_slot(patch, fx, slot)[dry_wet.param] == 0;
                scan.drive = dry ? dry_wet : coords_of(fx, slot, type, is(type, "drive") ? "drive" : "gain");
            }
        } else if (is(type, "simple_eq")) {
            if (!scan_t::found(scan.equaliser_dry_wet))
                scan.equaliser_dry_wet = coords_of(fx, slot, type, "dry_wet");
        } else if (others < 2) {
            const synth_metapatch_param_coords_t dry_wet = dry_wet_of(slot, type);
            // An effect without a dry/wet parameter uses up no place.
            if (scan_t::found(dry_wet))
                scan.other[others++] = dry_wet;
        }
    }
}

} // namespace

synth_patch_autofill_scan_t synth_patch_autofill_scan(const unsigned char* patch)
{
    // The scans read primary, candidate_count and the found states before setting them, so they
    // depend on the default values of this struct.
    scan_t scan;
    scan_oscillators(patch, scan);
    scan_effects(patch, scan);
    const synth_metapatch_module_t& reverb = synth_patch_section(general).modules[synth_metapatch_module_general_reverb];
    scan.reverb_time = coords_of(general, synth_metapatch_module_general_reverb, reverb, "time");
    scan.reverb_diffusion = coords_of(general, synth_metapatch_module_general_reverb, reverb, "diffusion");
    scan.reverb_damping = coords_of(general, synth_metapatch_module_general_reverb, reverb, "damping");
    scan.reverb_send = coords_of(general, synth_metapatch_module_general_reverb, reverb, "send");
    return scan;
}
