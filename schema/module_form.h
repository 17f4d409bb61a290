#pragma once
// The one-definition form of a module type.
//
// WHERE THINGS GO
//   schema/catalogue/<section>/<id>.h   one file per module type (section: general, osc, fx, mod,
//                                       mappings; id: the module type's id)
//   schema/catalogue/<section>/modules.h the section's list: includes every module file of the
//                                       section and defines the list macro below.
//
// A MODULE TYPE is one macro, SYNTH_MODULE_<section>_<id>, whose body is rows of four kinds
// (every line of the macro but the last ends with a backslash).
// Nothing about a module type is written anywhere else: its records, `display_order`, its
// mapping destinations, its accessor view and (in typed sections) its entry in the section's
// type value list are all expanded from this one macro.
//
//   #pragma once
//   #define SYNTH_MODULE_osc_bow(MODULE, PARAM, ADDITIONAL, ADORNMENT)
//       MODULE("Bow", "Bow", "Bowing noise generator", 30, 3.0f, constant, false)
//       ADDITIONAL(expression, "Expression", "Expr", nullptr, default)
//       PARAM(0, type,     _, 0, osc_type,  0, "TYPE",   "Type",         nullptr)
//       PARAM(1, timbre,   F, 1, default,  64, "TIMBRE", "Timbre",       nullptr)
//       PARAM(2, pressure, F, 2, default,  89, "PRESSR", "Bow pressure", nullptr)
//
//   MODULE(name, short_name, description, uid, load, load_kind, lfo_or_envelope)
//       exactly one, first. description may be nullptr. uid 255 for general and mapping types.
//       load is a float literal; load_kind is `constant`, or `computed` when the module type's
//       load comes from its slot bytes (write load 0.0f): the record then points at the load
//       estimate's synth_metapatch_section_<section>_module_<id>_cpu_load (schema/cpu_load_costs.h).
//       lfo_or_envelope: true or false.
//   PARAM(index, id, featured, cell, type, default, short_name, name, description)
//       one per parameter, in parameter order; index is the byte index (checked against the
//       position at compile time). featured: F (featured, the star) or _ (not). cell: the layout
//       cell, written always (equal to the index unless the catalogue gives another). type: the
//       bare value type id (`default`, `25percent`, `osc_type`, ...), i.e. the suffix of
//       `synth_metapatch_type_<id>` (schema/type_list.h). description may be nullptr.
//   ADDITIONAL(id, name, short_name, description, type)
//       an additional destination; the k-th one (in writing order) has destination code 32 + k.
//   ADORNMENT(text, first, count)
//       an adornment header, in order.
//
// MAPPING DESTINATIONS are derived, never written: walking the rows in writing order, every
// ADDITIONAL row contributes its code and every PARAM row whose type is continuous and mappable
// contributes its index. So writing ADDITIONAL before the PARAM rows puts the additional
// destinations first (every oscillator's `expression`), after them puts them last (the CC outputs
// of `macros`). Cells are checked at compile time (below 32, unique); `display_order` is their
// inverse.
//
// A SECTION LIST (schema/catalogue/<section>/modules.h) gives the module types in type-number
// order, and for the typed sections the menu group of each and the group list:
//
//   #pragma once
//   #include "schema/catalogue/osc/none.h"
//   #include "schema/catalogue/osc/bow.h"
//   #define SYNTH_METAPATCH_OSC_MODULES(M) M(osc, none, _) M(osc, bow, exciter) ...
//   #define SYNTH_METAPATCH_OSC_GROUPS(G) G(exciter, "Exciters", nullptr) G(noise, "Noise", nullptr) ...
//
//   M(section, id, group): group is a group id of the G list, or _ for none (the `none` type).
//   G(id, name, description): in group order; the list may be empty.
// The section's module array and its type value list (`osc_type`, `fx_type`, `mod_type`) are
// both expanded from this list: value n of the list carries module type n's id, name,
// short_name, description and uid; `is_none` is set on `none`; the group members and the
// uid-to-order table are computed. The general and mappings lists have no groups:
// SYNTH_METAPATCH_GENERAL_MODULES(M) M(general, general, _) ..., SYNTH_METAPATCH_MAPPINGS_MODULES(M).
// Replacing a section's modules.h and adding the module files completes the section: no other
// file changes.
//
// NAMES THE CATALOGUE CAN USE
//   value types        synth_metapatch_type_<type id>   (records, schema/types.h)
//   module records     synth_metapatch_<section>_modules[n] (schema/sections.h)
//   type numbers       synth_metapatch_module_<section>_<id> (enumerators, schema/sections.h)
//   accessor views     synth_metapatch_access_<section>_<id>_t (schema/access.h)
//   shared rows        a catalogue may define its own row macros (for example a macro expanding
//                      to the three rows of the oscillator pitch block) and use them in bodies.

#include <array>

#include "schema/cpu_load_costs.h"
#include "schema/types.h"

#define SYNTH_MF_IGNORE(...)
#define SYNTH_MF_FEATURED_F true
#define SYNTH_MF_FEATURED__ false

// Load of a module type: constant, or computed from the slot bytes by the load estimate's cost
// function of that module type, synth_metapatch_section_<section>_module_<id>_cpu_load.
#define SYNTH_MF_LOAD_KIND(name, short_name, description, uid, load, load_kind, lfo) load_kind
#define SYNTH_MF_LOAD_FN(kind, section_id, id) SYNTH_MF_LOAD_FN_I(kind, section_id, id)
#define SYNTH_MF_LOAD_FN_I(kind, section_id, id) SYNTH_MF_LOAD_FN_##kind(section_id, id)
#define SYNTH_MF_LOAD_FN_constant(section_id, id) nullptr
#define SYNTH_MF_LOAD_FN_computed(section_id, id)                                                  \
    &synth_metapatch_section_##section_id##_module_##id##_cpu_load

struct synth_mf_head_t {
    const char* name;
    const char* short_name;
    const char* description;
    uint8_t uid;
    float load;
    bool lfo_or_envelope;
};

// One row of a module definition as the destination derivation sees it.
struct synth_mf_dest_row_t {
    bool additional;
    uint8_t index;  // parameter index (PARAM rows)
    bool destination;
};

template <size_t N>
constexpr size_t synth_mf_destination_count(const synth_mf_dest_row_t (&rows)[N]) {
    size_t n = 0;
    for (const synth_mf_dest_row_t& r : rows) n += r.destination ? 1 : 0;
    return n;
}

template <size_t D, size_t N>
constexpr std::array<uint8_t, D> synth_mf_destinations(const synth_mf_dest_row_t (&rows)[N]) {
    std::array<uint8_t, D> out{};
    size_t n = 0;
    uint8_t additional = 0;
    for (const synth_mf_dest_row_t& r : rows) {
        if (r.additional)
            out[n++] = uint8_t(synth_metapatch_additional_base + additional++);
        else if (r.destination)
            out[n++] = r.index;
    }
    return out;
}

template <size_t N>
constexpr bool synth_mf_params_well_formed(const synth_metapatch_param_t (&params)[N]) {
    bool used[synth_metapatch_cell_count] = {};
    for (size_t i = 0; i < N; ++i) {
        if (params[i].index != i) return false;
        if (params[i].cell >= synth_metapatch_cell_count || used[params[i].cell]) return false;
        used[params[i].cell] = true;
    }
    return true;
}

template <size_t N>
constexpr std::array<uint8_t, synth_metapatch_cell_count> synth_mf_display_order(
    const synth_metapatch_param_t (&params)[N]) {
    std::array<uint8_t, synth_metapatch_cell_count> out{};
    for (uint8_t& c : out) c = synth_metapatch_no_cell;
    for (size_t i = 0; i < N; ++i) out[params[i].cell] = uint8_t(i);
    return out;
}

// --- Row expansions ---------------------------------------------------------------------------

#define SYNTH_MF_HEAD(name, short_name, description, uid, load, load_kind, lfo_or_envelope)        \
    constexpr synth_mf_head_t head = {name, short_name, description, uid, load, lfo_or_envelope};

#define SYNTH_MF_PARAM_RECORD(index, id, featured, cell, type, def, short_name, name, description)  \
    {#id,  name,        short_name, description, SYNTH_MF_FEATURED_##featured,                     \
     cell, module_type, index,      &synth_metapatch_type_##type, def},

#define SYNTH_MF_ADDITIONAL_RECORD(id, name, short_name, description, type)                        \
    {#id, name, short_name, description, &synth_metapatch_type_##type},

#define SYNTH_MF_ADORNMENT_RECORD(text, first, count) {text, first, count},

#define SYNTH_MF_PARAM_DEST(index, id, featured, cell, type, ...)                                  \
    {false, index,                                                                                 \
     synth_metapatch_type_traits_##type.kind == synth_metapatch_kind_continuous &&                 \
         synth_metapatch_type_traits_##type.mappable},
#define SYNTH_MF_ADDITIONAL_DEST(...) {true, 0, true},

// --- Definition of one module type (in the section's .cpp) -------------------------------------
//
// Expands, in namespace synth_metapatch_catalogue::<section>_<id>, the head, parameter,
// additional destination, adornment, destination and display order tables.

#define SYNTH_MF_DEFINE(section_id, id, ...)                                                          \
    namespace synth_metapatch_catalogue::section_id##_##id {                                       \
    constexpr uint8_t module_type = synth_metapatch_module_##section_id##_##id;                    \
    SYNTH_MODULE_##section_id##_##id(SYNTH_MF_HEAD, SYNTH_MF_IGNORE, SYNTH_MF_IGNORE,              \
                                     SYNTH_MF_IGNORE)                                              \
    constexpr synth_metapatch_load_fn load_function =                                              \
        SYNTH_MF_LOAD_FN(SYNTH_MODULE_##section_id##_##id(SYNTH_MF_LOAD_KIND, SYNTH_MF_IGNORE,     \
                                                          SYNTH_MF_IGNORE, SYNTH_MF_IGNORE),       \
                         section_id, id);                                                          \
    constexpr synth_metapatch_param_t params[] = {SYNTH_MODULE_##section_id##_##id(                \
        SYNTH_MF_IGNORE, SYNTH_MF_PARAM_RECORD, SYNTH_MF_IGNORE, SYNTH_MF_IGNORE)};                \
    static_assert(synth_mf_params_well_formed(params),                                             \
                  "parameter indices must follow the row order and cells be unique and below 32"); \
    constexpr synth_metapatch_additional_destination_t additional[] = {                            \
        SYNTH_MODULE_##section_id##_##id(SYNTH_MF_IGNORE, SYNTH_MF_IGNORE,                         \
                                         SYNTH_MF_ADDITIONAL_RECORD, SYNTH_MF_IGNORE){}};          \
    constexpr size_t additional_count = std::size(additional) - 1;                                 \
    constexpr synth_metapatch_adornments_header_t adornments[] = {                                 \
        SYNTH_MODULE_##section_id##_##id(SYNTH_MF_IGNORE, SYNTH_MF_IGNORE, SYNTH_MF_IGNORE,        \
                                         SYNTH_MF_ADORNMENT_RECORD){}};                            \
    constexpr size_t adornment_count = std::size(adornments) - 1;                                  \
    constexpr synth_mf_dest_row_t dest_rows[] = {SYNTH_MODULE_##section_id##_##id(                 \
        SYNTH_MF_IGNORE, SYNTH_MF_PARAM_DEST, SYNTH_MF_ADDITIONAL_DEST, SYNTH_MF_IGNORE)};         \
    constexpr auto destinations =                                                                  \
        synth_mf_destinations<synth_mf_destination_count(dest_rows)>(dest_rows);                  \
    constexpr auto display_order = synth_mf_display_order(params);                                 \
    }

// The module type record, as an element of the section's module array.
#define SYNTH_MF_RECORD(section_id, id, ...)                                                          \
    {#id,                                                                                          \
     synth_metapatch_catalogue::section_id##_##id::head.name,                                      \
     synth_metapatch_catalogue::section_id##_##id::head.short_name,                                \
     synth_metapatch_catalogue::section_id##_##id::head.description,                               \
     synth_metapatch_catalogue::section_id##_##id::adornment_count                                 \
         ? synth_metapatch_catalogue::section_id##_##id::adornments                                \
         : nullptr,                                                                                \
     synth_metapatch_catalogue::section_id##_##id::adornment_count,                                \
     synth_metapatch_catalogue::section_id##_##id::head.lfo_or_envelope,                           \
     synth_metapatch_catalogue::section_id##_##id::head.load,                                      \
     synth_metapatch_catalogue::section_id##_##id::load_function,                             \
     synth_metapatch_catalogue::section_id##_##id::display_order.data(),                           \
     section_id,                                                                                   \
     synth_metapatch_catalogue::section_id##_##id::module_type,                                    \
     false,                                                                                        \
     synth_metapatch_catalogue::section_id##_##id::head.uid,                                       \
     synth_metapatch_catalogue::section_id##_##id::params,                                         \
     std::size(synth_metapatch_catalogue::section_id##_##id::params),                              \
     synth_metapatch_catalogue::section_id##_##id::destinations.data(),                            \
     synth_metapatch_catalogue::section_id##_##id::destinations.size(),                            \
     synth_metapatch_catalogue::section_id##_##id::additional_count                                \
         ? synth_metapatch_catalogue::section_id##_##id::additional                                \
         : nullptr,                                                                                \
     synth_metapatch_catalogue::section_id##_##id::additional_count},

// The named value of a module type in its section's type list (typed sections).
#define SYNTH_MF_TYPE_VALUE_ROW(section_id, id, group)                                            \
    {#id,                                                                                          \
     synth_metapatch_catalogue::section_id##_##id::head.name,                                      \
     synth_metapatch_catalogue::section_id##_##id::head.short_name,                                \
     synth_metapatch_catalogue::section_id##_##id::head.description,                               \
     synth_metapatch_groups_##section_id::group,                                                                                \
     false,                                                                                        \
     synth_metapatch_catalogue::section_id##_##id::head.uid,                                       \
     0,                                                                                            \
     0,                                                                                            \
     0,                                                                                            \
     synth_metapatch_producer_none,                                                                \
     synth_mf_is_none(#id)},

constexpr bool synth_mf_is_none(const char* id) {
    return id[0] == 'n' && id[1] == 'o' && id[2] == 'n' && id[3] == 'e' && id[4] == 0;
}

// --- Accessor view of one module type (in schema/access.h) -------------------------------------

#define SYNTH_MF_VIEW_PARAM(index, id, ...)                                                        \
    static constexpr uint8_t id##_index = index;                                                   \
    unsigned char id() const { return bytes[index]; }                                              \
    void id(unsigned char value) { bytes[index] = value; }                                         \
    unsigned char* id() { return bytes + index; }

#define SYNTH_MF_VIEW(section_id, id, ...)                                                            \
    struct synth_metapatch_access_##section_id##_##id##_t {                                        \
        unsigned char* bytes;                                                                      \
        static const synth_metapatch_module_t* meta() {                                            \
            return &synth_metapatch_##section_id##_modules[synth_metapatch_module_##section_id##_##id]; \
        }                                                                                          \
        SYNTH_MODULE_##section_id##_##id(SYNTH_MF_IGNORE, SYNTH_MF_VIEW_PARAM, SYNTH_MF_IGNORE,    \
                                         SYNTH_MF_IGNORE)                                          \
    };
