#pragma once
// Transactions: the one way the module bytes of a patch change.
//
// A transaction is a 16-byte record naming one edit. `synth_patch_transaction_process` applies
// transactions to the 960 module bytes of a patch, keeps the patch consistent (values clamped
// to their types, a type change resets the slot and re-targets the mappings into it, moved and
// swapped slots take every reference with them) and records in a change set which slots and
// parameters changed.

#include "schema/records.h"

#include <cstddef>
#include <cstdint>

enum class synth_patch_transaction_type_t : uint8_t {
    none = 0,
    set_patch = 1,    // payload.patch: 960 module bytes to copy over the patch
    set_param = 2,    // payload.param: coordinates and the new value
    reset_param = 3,  // payload.param: coordinates; the value is the parameter's default
    move_module = 4,  // payload.module: section, from, to
    swap_module = 5,  // payload.module: section and the two slots to exchange
};

struct synth_patch_transaction_t {
    synth_patch_transaction_type_t type;  // kinds above swap_module are ignored
    uint8_t reserved[7];
    union {
        const unsigned char* patch;
        struct {
            synth_metapatch_param_coords_t coords;
            uint8_t value;
        } param;
        struct {
            uint8_t section;
            uint8_t from;
            uint8_t to;
        } module;
    } payload;
};
static_assert(sizeof(synth_patch_transaction_t) == 16);

// Creators: each returns a fully zeroed record with its kind and payload filled in.
synth_patch_transaction_t synth_patch_transaction_set_patch(const unsigned char* modules);
synth_patch_transaction_t synth_patch_transaction_set_param(synth_metapatch_param_coords_t coords, uint8_t value);
synth_patch_transaction_t synth_patch_transaction_reset_param(synth_metapatch_param_coords_t coords);
synth_patch_transaction_t synth_patch_transaction_move_module(uint8_t section, uint8_t from, uint8_t to);
synth_patch_transaction_t synth_patch_transaction_swap_module(uint8_t section, uint8_t a, uint8_t b);

// What changed in one module slot: nothing, exactly one parameter, or the whole module.
struct synth_patch_update_module_t {
    static constexpr uint8_t no_change = 32;
    static constexpr uint8_t whole_module = 33;

    uint8_t value = no_change;  // a parameter index 0..31, no_change or whole_module

    constexpr bool has_update() const { return value != no_change; }
    constexpr bool is_param_index() const { return value < no_change; }
    constexpr bool is_whole_module() const { return value > no_change; }
    constexpr void module_updated() { value = whole_module; }
    // A second, different parameter turns the entry into a whole-module change.
    constexpr void param_updated(uint8_t param)
    {
        if (value == no_change)
            value = param;
        else if (value != param)
            value = whole_module;
    }
};

// The change set: one entry per module slot, indexed by module index 0..63. Entries only grow.
struct synth_patch_update_t {
    synth_patch_update_module_t module[synth_metapatch_slot_count];

    constexpr synth_patch_update_module_t& operator[](size_t module_index) { return module[module_index]; }
    constexpr const synth_patch_update_module_t& operator[](size_t module_index) const { return module[module_index]; }

    void update_all();
    bool empty() const;
    bool is_whole_patch() const;
    // Number of whole-module entries; the module index of the first goes to `first` if given.
    size_t whole_module_update_count(uint8_t* first = nullptr) const;
    void merge(const synth_patch_update_t& other);
};
static_assert(sizeof(synth_patch_update_t) == 64);

// Applies `count` transactions in order to the 960 module bytes and adds their effects to `update`.
void synth_patch_transaction_process(unsigned char* patch, const synth_patch_transaction_t* transactions,
                                     size_t count, synth_patch_update_t& update);

// True when applying `transaction` to the 960 module bytes would change a byte. It is tried on a
// copy, so clamping to the value type and the resets of a type change count exactly as
// `synth_patch_transaction_process` applies them; `patch` is left as it is.
bool synth_patch_transaction_would_change(const unsigned char* patch, const synth_patch_transaction_t& transaction);
