#pragma once
#include "link/core/save_repeat.h"

#include <cstdint>

// A save of the edited patch from the moment the editor starts waiting for it (an unnamed patch
// is named first, half a second before the save) until the synthesizer confirms it or the editor
// gives it up (save_repeat.h). Only the answer to a save that was sent counts: a repeated save
// can bring a second one. A switch made on the synthesizer while a sent save waits for its
// answer is held and followed once the save ends, confirmed or given up.
class synth_save_state {
public:
    // The editor waits for the save: named, sent or repeated, not yet confirmed or given up.
    bool pending() const { return pending_; }
    // The save message has left.
    bool sent() const { return sent_; }
    // A switch on the synthesizer waits for the end of the save.
    bool switch_held() const { return switch_held_; }

    // The editor waits from here on; the save message follows.
    void begin() { pending_ = true; }
    // The save message left at `now_ms`.
    void send(uint32_t now_ms);
    // What is due at `now_ms` for a sent save; a repeat is counted as sent at `now_ms`.
    synth_save_due due(uint32_t now_ms);
    // The synthesizer switched patches: held while a sent save waits (true), else to be
    // followed at once (false).
    bool hold_switch();
    // The save ended, confirmed or given up: false, nothing changed, when none was sent.
    bool end();
    // Whether a held switch is to be followed now; asked once.
    bool take_switch();
    // Forgets the save and a held switch (another patch, a closed link).
    void clear();

private:
    bool pending_ = false;
    bool sent_ = false;
    bool switch_held_ = false;
    uint8_t repeats_ = 0;  // repeats of the sent save so far
    uint32_t sent_ms_ = 0; // the save or its latest repeat
};
