#pragma once
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>

// Storing patches into bank places with the synthesizer's everyday operations: a switch to the
// place (confirmed by the patch it answers with), then the whole patch, its name and a save
// (confirmed by the save's answer), one place after the other. A swap first reads the two places
// the same way (a switch, and the patch it answers with is kept). At the end the editor returns
// to the place it was on before.
//
// The run decides; the editor performs each action it returns and reports what the synthesizer
// answered. It holds no patch: a step names the place and the index of the patch in the editor's
// own list. It allocates nothing and throws nothing.

enum class synth_store_action : uint8_t {
    wait,      // nothing to do until the next answer
    switch_to, // switch to place()
    fetch,     // keep the patch just received (the place as stored) as item(), then call fetched()
    store,     // load item() into the edited place, name it and save it
    finished,  // every place stored, and the editor is back where it was
    failed,    // stopped; failure() says why, stored() how far it got
};

enum class synth_store_failure : uint8_t {
    none,
    not_confirmed, // a save had no answer after its repeats
    switched_away, // the synthesizer went to another place on its own
    link_lost,
};

class synth_bank_store {
public:
    static constexpr size_t steps_max = synth_patch_bank_count;

    // Plans `count` patches (items 0..count-1) stored at `first` and the places after it, as many
    // as fit before the end of the bank; returns how many were planned (0: none, nothing planned).
    // Ignored while a run goes on.
    size_t plan_run(size_t first, size_t count);
    // Plans swapping places `a` and `b`: both are read, then each is stored at the other's place.
    // Items: 0 holds place a, 1 holds place b. False for equal or invalid places.
    bool plan_swap(size_t a, size_t b);

    // Starts the planned run on place `origin`; `origin_clean` says that the edited patch is the
    // one stored there (read without a switch when a step reads it).
    synth_store_action start(uint8_t origin, bool origin_clean);
    // The synthesizer answered a switch with the patch of `place`.
    synth_store_action patch_received(uint8_t place);
    // The editor kept the patch of a fetch.
    synth_store_action fetched();
    // The save of the current store step was confirmed, or given up after its repeats.
    synth_store_action save_confirmed();
    synth_store_action save_failed();
    // The synthesizer switched on its own, or the link closed: the run ends now.
    synth_store_action switched_away();
    synth_store_action link_lost();

    bool running() const { return running_; }
    // The place and patch the last action concerns.
    uint8_t place() const { return place_; }
    uint8_t item() const { return item_; }
    uint8_t origin() const { return origin_; }
    synth_store_failure failure() const { return failure_; }

    // Store steps planned, and those confirmed so far (counted also after the end).
    size_t stores() const { return stores_; }
    size_t stored() const { return stored_; }
    // The place of the i-th confirmed store (i < stored()), in the order they were stored.
    uint8_t stored_place(size_t i) const { return stored_places_[i]; }
    // The place of the i-th planned store (i < stores()), in the order they are stored.
    uint8_t planned_place(size_t i) const;

private:
    struct step_t {
        uint8_t place;
        uint8_t item;
        bool fetch; // read the place; otherwise store the item there
    };
    // The action of step `next_`, or the return to the origin once every step is done.
    synth_store_action advance();
    synth_store_action fail(synth_store_failure why);

    enum class phase : uint8_t { idle, switching, fetching, saving, returning };

    step_t steps_[steps_max] = {};
    uint8_t stored_places_[steps_max] = {};
    size_t count_ = 0;  // planned steps
    size_t next_ = 0;   // the step being performed
    size_t stores_ = 0;
    size_t stored_ = 0;
    bool running_ = false;
    phase phase_ = phase::idle;
    uint8_t current_ = 0; // the place the editor is on
    bool clean_ = false;  // the edited patch is the stored one
    uint8_t origin_ = 0;
    uint8_t place_ = 0;
    uint8_t item_ = 0;
    synth_store_failure failure_ = synth_store_failure::none;
};
