// The root record. The presentation table is the one source of every slot numbering: module
// indices run section by section, and a slot's module list value is its place in the
// presentation (section × 8 + position), which differs from the module index only inside the
// general section.

#include "schema/metapatch.h"

#include "schema/value_list.h"

namespace {

// Shorthands for the two mixed rows of the presentation table below, where neighbouring positions
// do not simply count up through one section.
constexpr synth_metapatch_module_coords_t g(uint8_t slot) { return {general, slot}; }
constexpr synth_metapatch_module_coords_t o(uint8_t slot) { return {osc, slot}; }
constexpr synth_metapatch_module_coords_t f(uint8_t slot) { return {fx, slot}; }

// Fills a presentation section whose eight positions are consecutive slots of one section,
// starting at First. For example, run<mappings, 24> yields mapping slots 24 to 31.
template <uint8_t Section, uint8_t First>
constexpr synth_metapatch_presentation_section_t run(const char* name) {
    synth_metapatch_presentation_section_t p{name, {}, 8};
    // The sum First + i is an int, so the cast is needed: braces reject a narrowing conversion of
    // a value that is not constant.
    for (uint8_t i = 0; i < 8; ++i) p.coords[i] = {Section, uint8_t(First + i)};
    return p;
}

}  // namespace

// Order is meaning here: moving an entry renumbers its module list value, and the rows of the
// module list type must move with it. Each slot has to appear exactly once, since the inverse
// tables in make_metapatch are filled from this one; a slot left out would keep zeros there, and a
// repeated one would keep its last position. General slot 5 stands last in its row, so slots 6 and
// 7 take values 5 and 6 and slot 5 takes value 7.
constexpr synth_metapatch_presentation_section_t
    synth_metapatch_presentation_section[synth_metapatch_presentation_section_count] = {
        {"General", {g(0), g(1), g(2), g(3), g(4), g(6), g(7), g(5)}, 8},
        {"Oscillators / Effects", {o(0), o(1), o(2), f(0), f(1), f(2), f(3), f(4)}, 8},
        run<mod, 0>("Modulators 1 to 8"),
        run<mod, 8>("Modulators 9 to 16"),
        run<mappings, 0>("Mappings 1 to 8"),
        run<mappings, 8>("Mappings 9 to 16"),
        run<mappings, 16>("Mappings 17 to 24"),
        run<mappings, 24>("Mappings 25 to 32"),
};

// The module list type: value n names the slot whose module list value is n; its groups are the
// presentation sections.
namespace synth_metapatch_values_of_module_list {
namespace G {
// The enumerators run in the order of group_rows and of the presentation sections, so all three
// must change together. The inner namespace keeps this `general` apart from the section number of
// the same name used by g().
enum : uint8_t { general, osc_fx, mod1_8, mod9_16, map1_8, map9_16, map17_24, map25_32 };
}
constexpr synth_metapatch_group_row_t group_rows[] = {
    {"general", "General"},
    {"osc_fx", "Oscillators / Effects"},
    {"mod1_8", "Modulators 1 to 8"},
    {"mod9_16", "Modulators 9 to 16"},
    {"map1_8", "Mappings 1 to 8"},
    {"map9_16", "Mappings 9 to 16"},
    {"map17_24", "Mappings 17 to 24"},
    {"map25_32", "Mappings 25 to 32"},
};
// A row's position is its value, so the order follows the presentation and not the slot numbers.
// Row 5 is the matrix, held in general slot 6, and row 7 is the arpeggiator, held in general slot
// 5.
constexpr synth_metapatch_value_row_t rows[] = {
    {"general_general", "Patch", "PATCH", nullptr, G::general},
    {"general_velocity_envelope", "Velocity envelope", "VELENV", nullptr, G::general},
    {"general_mix_main", "Mix (Main bus)", "MAIN", nullptr, G::general},
    {"general_mix_aux", "Mix (Aux bus)", "AUX", nullptr, G::general},
    {"general_reverb", "Reverb", "VERB", nullptr, G::general},
    {"general_macros", "Matrix", "MTX", nullptr, G::general},
    {"general_macros2", "Matrix (alt.)", "MTXalt", nullptr, G::general},
    {"general_arp", "Arpeggiator", "ARP", nullptr, G::general},
    {"osc_osc1", "OSC1", nullptr, nullptr, G::osc_fx},
    {"osc_osc2", "OSC2", nullptr, nullptr, G::osc_fx},
    {"osc_osc3", "OSC3", nullptr, nullptr, G::osc_fx},
    {"fx_sfx1", "SFX1", nullptr, nullptr, G::osc_fx},
    {"fx_sfx2", "SFX2", nullptr, nullptr, G::osc_fx},
    {"fx_sfx3", "SFX3", nullptr, nullptr, G::osc_fx},
    {"fx_sfx4", "SFX4", nullptr, nullptr, G::osc_fx},
    {"fx_sfx5", "SFX5", nullptr, nullptr, G::osc_fx},
    {"mod_mod1", "MOD1", nullptr, nullptr, G::mod1_8},
    {"mod_mod2", "MOD2", nullptr, nullptr, G::mod1_8},
    {"mod_mod3", "MOD3", nullptr, nullptr, G::mod1_8},
    {"mod_mod4", "MOD4", nullptr, nullptr, G::mod1_8},
    {"mod_mod5", "MOD5", nullptr, nullptr, G::mod1_8},
    {"mod_mod6", "MOD6", nullptr, nullptr, G::mod1_8},
    {"mod_mod7", "MOD7", nullptr, nullptr, G::mod1_8},
    {"mod_mod8", "MOD8", nullptr, nullptr, G::mod1_8},
    {"mod_mod9", "MOD9", nullptr, nullptr, G::mod9_16},
    {"mod_mod10", "MOD10", nullptr, nullptr, G::mod9_16},
    {"mod_mod11", "MOD11", nullptr, nullptr, G::mod9_16},
    {"mod_mod12", "MOD12", nullptr, nullptr, G::mod9_16},
    {"mod_mod13", "MOD13", nullptr, nullptr, G::mod9_16},
    {"mod_mod14", "MOD14", nullptr, nullptr, G::mod9_16},
    {"mod_mod15", "MOD15", nullptr, nullptr, G::mod9_16},
    {"mod_mod16", "MOD16", nullptr, nullptr, G::mod9_16},
    {"mappings_map1", "Mapping 1", "MAP1", nullptr, G::map1_8},
    {"mappings_map2", "Mapping 2", "MAP2", nullptr, G::map1_8},
    {"mappings_map3", "Mapping 3", "MAP3", nullptr, G::map1_8},
    {"mappings_map4", "Mapping 4", "MAP4", nullptr, G::map1_8},
    {"mappings_map5", "Mapping 5", "MAP5", nullptr, G::map1_8},
    {"mappings_map6", "Mapping 6", "MAP6", nullptr, G::map1_8},
    {"mappings_map7", "Mapping 7", "MAP7", nullptr, G::map1_8},
    {"mappings_map8", "Mapping 8", "MAP8", nullptr, G::map1_8},
    {"mappings_map9", "Mapping 9", "MAP9", nullptr, G::map9_16},
    {"mappings_map10", "Mapping 10", "MAP10", nullptr, G::map9_16},
    {"mappings_map11", "Mapping 11", "MAP11", nullptr, G::map9_16},
    {"mappings_map12", "Mapping 12", "MAP12", nullptr, G::map9_16},
    {"mappings_map13", "Mapping 13", "MAP13", nullptr, G::map9_16},
    {"mappings_map14", "Mapping 14", "MAP14", nullptr, G::map9_16},
    {"mappings_map15", "Mapping 15", "MAP15", nullptr, G::map9_16},
    {"mappings_map16", "Mapping 16", "MAP16", nullptr, G::map9_16},
    {"mappings_map17", "Mapping 17", "MAP17", nullptr, G::map17_24},
    {"mappings_map18", "Mapping 18", "MAP18", nullptr, G::map17_24},
    {"mappings_map19", "Mapping 19", "MAP19", nullptr, G::map17_24},
    {"mappings_map20", "Mapping 20", "MAP20", nullptr, G::map17_24},
    {"mappings_map21", "Mapping 21", "MAP21", nullptr, G::map17_24},
    {"mappings_map22", "Mapping 22", "MAP22", nullptr, G::map17_24},
    {"mappings_map23", "Mapping 23", "MAP23", nullptr, G::map17_24},
    {"mappings_map24", "Mapping 24", "MAP24", nullptr, G::map17_24},
    {"mappings_map25", "Mapping 25", "MAP25", nullptr, G::map25_32},
    {"mappings_map26", "Mapping 26", "MAP26", nullptr, G::map25_32},
    {"mappings_map27", "Mapping 27", "MAP27", nullptr, G::map25_32},
    {"mappings_map28", "Mapping 28", "MAP28", nullptr, G::map25_32},
    {"mappings_map29", "Mapping 29", "MAP29", nullptr, G::map25_32},
    {"mappings_map30", "Mapping 30", "MAP30", nullptr, G::map25_32},
    {"mappings_map31", "Mapping 31", "MAP31", nullptr, G::map25_32},
    {"mappings_map32", "Mapping 32", "MAP32", nullptr, G::map25_32},
};
}  // namespace synth_metapatch_values_of_module_list
// Comes after the group and row tables of the module_list namespace, which have to be declared
// first.
SYNTH_METAPATCH_GROUPED_ORDINAL_TYPE(module_list, nullptr)

namespace {

// Flattens the presentation into one array indexed by module list value, relying on every section
// having eight positions. Value 13 is section 1, position 5, which gives fx slot 2, matching the
// SFX3 row.
constexpr std::array<synth_metapatch_module_coords_t, synth_metapatch_slot_count>
make_module_list_value_to_coords() {
    std::array<synth_metapatch_module_coords_t, synth_metapatch_slot_count> out{};
    for (uint8_t p = 0; p < synth_metapatch_presentation_section_count; ++p)
        for (uint8_t i = 0; i < 8; ++i) out[p * 8 + i] = synth_metapatch_presentation_section[p].coords[i];
    return out;
}

// Kept at namespace scope because the root record and the exported pointer hold its address, which
// a local of make_metapatch could not provide.
constexpr auto module_list_value_to_coords = make_module_list_value_to_coords();

// Assembles the root record at compile time in two passes: the first numbers slots section by
// section, the second inverts the presentation order. The larger tables are referenced by pointer,
// while the small numberings are stored in the record itself.
constexpr synth_metapatch_t make_metapatch() {
    // Value initialisation leaves zero in the entries of slots a section does not have. Zero is
    // also the number of general slot 0, so a lookup with a slot out of range cannot be recognised
    // by its result.
    synth_metapatch_t m{};
    m.version = synth_metapatch_version;
    m.sections = synth_metapatch_section;
    m.presentation_sections = synth_metapatch_presentation_section;
    m.module_list_values = synth_metapatch_values_of_module_list::values.data();
    m.module_list_value_to_coords = module_list_value_to_coords.data();
    // Indexed by section number, so the counts must stay in the order of the section constants.
    constexpr uint8_t slot_counts[synth_metapatch_section_count] = {
        synth_metapatch_general_slot_count, synth_metapatch_osc_slot_count,
        synth_metapatch_fx_slot_count, synth_metapatch_mod_slot_count,
        synth_metapatch_mappings_slot_count};
    // Runs on across sections without a reset, so each section starts where the previous one
    // ended. Together the counts must not exceed the size of module_coords.
    uint8_t index = 0;
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
        for (uint8_t slot = 0; slot < slot_counts[s]; ++slot, ++index) {
            // This and the next assignment are inverses: coordinates by index, and index by
            // coordinates.
            m.module_coords[index] = {s, slot};
            m.module_index[s][slot] = index;
        }
    // Walks the values instead of the slots, writing each result at the coordinates found. Value 5
    // leads to general slot 6, whose list value becomes 5 while its module index stays 6.
    for (uint8_t value = 0; value < synth_metapatch_slot_count; ++value) {
        const synth_metapatch_module_coords_t c = module_list_value_to_coords[value];
        m.module_list_value[c.section][c.module] = value;
        // Undoes the section × 8 + position formula: value 13 gives section 1, position 5.
        m.presentation_coords[c.section][c.module] = {uint8_t(value / 8), uint8_t(value % 8)};
    }
    return m;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; constexpr alone would
// keep it local to this source file. The same holds for the presentation table and the root
// record.
constexpr const synth_metapatch_module_coords_t* synth_metapatch_module_list_value_to_coords =
    module_list_value_to_coords.data();

// Being a compile-time constant, the record is complete before any dynamic initialisation runs, so
// the header's inline lookups can be used from static initialisers elsewhere.
constexpr synth_metapatch_t synth_metapatch = make_metapatch();
