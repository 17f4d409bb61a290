/*
 * Lists the fx module types and their menu groups as two macros that take another macro as
 * argument and expand it once per entry, so one list can generate different code at each use. The
 * includes bring in the per-module forms, and the group key in a module row ties it to an entry in
 * the group list. Both lists are expanded only where they are used, so the forms must be defined
 * by that point, not before the lists themselves.
 */
#pragma once
// The fx section's module types in type-number order, with their menu groups.
// (The form is described in schema/module_form.h.)

#include "schema/catalogue/fx/none.h"
#include "schema/catalogue/fx/modal_resonator.h"
#include "schema/catalogue/fx/string_resonator.h"
#include "schema/catalogue/fx/snare_drum.h"
#include "schema/catalogue/fx/formant_filter.h"
#include "schema/catalogue/fx/comb_filter.h"
#include "schema/catalogue/fx/filter_bank.h"
#include "schema/catalogue/fx/filter_svf.h"
#include "schema/catalogue/fx/filter_ladder.h"
#include "schema/catalogue/fx/simple_eq.h"
#include "schema/catalogue/fx/vca.h"
#include "schema/catalogue/fx/tremolo.h"
#include "schema/catalogue/fx/noise_gate.h"
#include "schema/catalogue/fx/compressor.h"
#include "schema/catalogue/fx/booster.h"
#include "schema/catalogue/fx/crossfader.h"
#include "schema/catalogue/fx/crossfader_drive.h"
#include "schema/catalogue/fx/rotary_speaker_stereo.h"
#include "schema/catalogue/fx/saturating_amplifier.h"
#include "schema/catalogue/fx/drive.h"
#include "schema/catalogue/fx/bitcrusher.h"
#include "schema/catalogue/fx/crossfolder.h"
#include "schema/catalogue/fx/ringmod.h"
#include "schema/catalogue/fx/xormod.h"
#include "schema/catalogue/fx/cmpmod.h"
#include "schema/catalogue/fx/chorus.h"
#include "schema/catalogue/fx/phaser.h"
#include "schema/catalogue/fx/pitch_shifter.h"
#include "schema/catalogue/fx/rotary_speaker.h"
#include "schema/catalogue/fx/fm_operator.h"
#include "schema/catalogue/fx/delay.h"
#include "schema/catalogue/fx/delay_sync.h"
#include "schema/catalogue/fx/pingpong_delay.h"
#include "schema/catalogue/fx/pingpong_delay_sync.h"
#include "schema/catalogue/fx/reverb.h"
#include "schema/catalogue/fx/granular_processor.h"

// Row order matters, so inserting or moving a row shifts the position of those after it. Position
// is separate from the number in a module's own form: bitcrusher is at position 20, counting none
// as 0, yet its form carries 31. Rows have no separators, so M must supply any comma or semicolon
// it needs. Each row but the last needs its trailing backslash, or the list ends early.
#define SYNTH_METAPATCH_FX_MODULES(M) \
    M(fx, none,                  _) \
    M(fx, modal_resonator,       phy) \
    M(fx, string_resonator,      phy) \
    M(fx, snare_drum,            phy) \
    M(fx, formant_filter,        phy) \
    M(fx, comb_filter,           phy) \
    M(fx, filter_bank,           phy) \
    M(fx, filter_svf,            filter) \
    M(fx, filter_ladder,         filter) \
    M(fx, simple_eq,             filter) \
    M(fx, vca,                   dynamics) \
    M(fx, tremolo,               dynamics) \
    M(fx, noise_gate,            dynamics) \
    M(fx, compressor,            dynamics) \
    M(fx, booster,               dynamics) \
    M(fx, crossfader,            mix) \
    M(fx, crossfader_drive,      mix) \
    M(fx, rotary_speaker_stereo, mix) \
    M(fx, saturating_amplifier,  timbre) \
    M(fx, drive,                 timbre) \
    M(fx, bitcrusher,            timbre) \
    M(fx, crossfolder,           crossmod) \
    M(fx, ringmod,               crossmod) \
    M(fx, xormod,                crossmod) \
    M(fx, cmpmod,                crossmod) \
    M(fx, chorus,                modulation) \
    M(fx, phaser,                modulation) \
    M(fx, pitch_shifter,         modulation) \
    M(fx, rotary_speaker,        modulation) \
    M(fx, fm_operator,           modulation) \
    M(fx, delay,                 delay) \
    M(fx, delay_sync,            delay) \
    M(fx, pingpong_delay,        delay) \
    M(fx, pingpong_delay_sync,   delay) \
    M(fx, reverb,                delay) \
    M(fx, granular_processor,    delay)

// The first argument is the key used in the third column of the module list, so a rename must be
// made in both. The key _ used by none has no entry here. Groups follow the order in which their
// modules first appear above.
#define SYNTH_METAPATCH_FX_GROUPS(G) \
    G(phy, "Physical modeling", nullptr) \
    G(filter, "Filter", nullptr) \
    G(dynamics, "Dynamics", nullptr) \
    G(mix, "Mix", nullptr) \
    G(timbre, "Timbre", nullptr) \
    G(crossmod, "Cross-modulation", nullptr) \
    G(modulation, "Modulation", nullptr) \
    G(delay, "Delay", nullptr)
