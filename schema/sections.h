/*
 * Derives the module type numbers, the type counts and the array bounds of the five sections from
 * their catalogue lists, and fixes where each section lies in the patch. Because enum and array
 * come from the same list, a type number is a valid index into its section's array. Adding a type
 * in the middle of a list renumbers the types after it. Slot counts, slot sizes and offsets are
 * written by hand, and sections.cpp checks at compile time that they agree.
 */
#pragma once
// The five sections of a patch and their module type arrays.

#include "schema/catalogue/fx/modules.h"
#include "schema/catalogue/general/modules.h"
#include "schema/catalogue/mappings/modules.h"
#include "schema/catalogue/mod/modules.h"
#include "schema/catalogue/osc/modules.h"
#include "schema/module_form.h"

// Every section's module list, in section order: SECTIONS(M) applies M(section, id, group) to
// every module type of every section.
#define SYNTH_METAPATCH_ALL_MODULES(M)                                                             \
    SYNTH_METAPATCH_GENERAL_MODULES(M)                                                             \
    SYNTH_METAPATCH_OSC_MODULES(M)                                                                 \
    SYNTH_METAPATCH_FX_MODULES(M)                                                                  \
    SYNTH_METAPATCH_MOD_MODULES(M)                                                                 \
    SYNTH_METAPATCH_MAPPINGS_MODULES(M)

// Module type numbers: synth_metapatch_module_<section>_<id>.
#define SYNTH_METAPATCH_MODULE_NUMBER(section_id, id, ...) synth_metapatch_module_##section_id##_##id,
// The last enumerator follows the list's entries, so its value is their count. General slots are
// untyped and each has a fixed role, so these numbers also serve as slot numbers, as in
// synth_metapatch_value_sources_of_module.
enum synth_metapatch_general_module_t : uint8_t { SYNTH_METAPATCH_GENERAL_MODULES(SYNTH_METAPATCH_MODULE_NUMBER) synth_metapatch_general_module_count };
enum synth_metapatch_osc_module_t : uint8_t { SYNTH_METAPATCH_OSC_MODULES(SYNTH_METAPATCH_MODULE_NUMBER) synth_metapatch_osc_module_count };
enum synth_metapatch_fx_module_t : uint8_t { SYNTH_METAPATCH_FX_MODULES(SYNTH_METAPATCH_MODULE_NUMBER) synth_metapatch_fx_module_count };
enum synth_metapatch_mod_module_t : uint8_t { SYNTH_METAPATCH_MOD_MODULES(SYNTH_METAPATCH_MODULE_NUMBER) synth_metapatch_mod_module_count };
enum synth_metapatch_mappings_module_t : uint8_t { SYNTH_METAPATCH_MAPPINGS_MODULES(SYNTH_METAPATCH_MODULE_NUMBER) synth_metapatch_mappings_module_count };
#undef SYNTH_METAPATCH_MODULE_NUMBER

// A constexpr array has internal linkage unless it was declared extern before. These declarations,
// seen first by the section's .cpp, make the arrays visible to the section table.
extern const synth_metapatch_module_t synth_metapatch_general_modules[synth_metapatch_general_module_count];
extern const synth_metapatch_module_t synth_metapatch_osc_modules[synth_metapatch_osc_module_count];
extern const synth_metapatch_module_t synth_metapatch_fx_modules[synth_metapatch_fx_module_count];
extern const synth_metapatch_module_t synth_metapatch_mod_modules[synth_metapatch_mod_module_count];
extern const synth_metapatch_module_t synth_metapatch_mappings_modules[synth_metapatch_mappings_module_count];

// Slot counts and sizes of the sections.
inline constexpr uint8_t synth_metapatch_general_slot_count = 8;
inline constexpr uint8_t synth_metapatch_osc_slot_count = 3;
inline constexpr uint8_t synth_metapatch_fx_slot_count = 5;
inline constexpr uint8_t synth_metapatch_mod_slot_count = 16;
inline constexpr uint8_t synth_metapatch_mappings_slot_count = 32;
// Count times size gives the section's bytes: 8 * 16 = 128, which is where osc starts.
inline constexpr uint8_t synth_metapatch_general_slot_size = 16;
inline constexpr uint8_t synth_metapatch_osc_slot_size = 20;
inline constexpr uint8_t synth_metapatch_fx_slot_size = 20;
inline constexpr uint8_t synth_metapatch_mod_slot_size = 20;
// 32 * 11 = 352 bytes from offset 608 end exactly at 960, the size of the module area.
inline constexpr uint8_t synth_metapatch_mappings_slot_size = 11;

// Byte offset of each section in the module area.
inline constexpr uint64_t synth_metapatch_access_section_index[synth_metapatch_section_count] = {
    0, 128, 188, 288, 608};

// Indexed by section id; extern again gives the constexpr definition external linkage.
extern const synth_metapatch_section_t synth_metapatch_section[synth_metapatch_section_count];
