/*
 * Gathers the osc module headers and offers two lists for macro callbacks: the module types in
 * order, and the menu groups they fall under. A caller passes M to the first list and receives
 * section, type and group tokens for each entry. From these it can paste a name such as
 * SYNTH_MODULE_osc_brass and expand that module's own table, which the includes bring into scope.
 * The group token ties an entry to the row of the second list that starts with the same token.
 */
#pragma once
// The osc section's module types in type-number order, with their menu groups.
// (The form is described in schema/module_form.h.)

#include "schema/catalogue/osc/none.h"
#include "schema/catalogue/osc/bow.h"
#include "schema/catalogue/osc/wind.h"
#include "schema/catalogue/osc/strike.h"
#include "schema/catalogue/osc/noise.h"
#include "schema/catalogue/osc/mirel_nois.h"
#include "schema/catalogue/osc/mirel_twnq.h"
#include "schema/catalogue/osc/mirel_clkn.h"
#include "schema/catalogue/osc/mirel_clou.h"
#include "schema/catalogue/osc/mirel_prtc.h"
#include "schema/catalogue/osc/mirel_qpsk.h"
#include "schema/catalogue/osc/mirel_toy.h"
#include "schema/catalogue/osc/modal_resonator.h"
#include "schema/catalogue/osc/string_resonator.h"
#include "schema/catalogue/osc/ventora.h"
#include "schema/catalogue/osc/brass.h"
#include "schema/catalogue/osc/mirel_pluk.h"
#include "schema/catalogue/osc/mirel_bowd.h"
#include "schema/catalogue/osc/mirel_blow.h"
#include "schema/catalogue/osc/mirel_flut.h"
#include "schema/catalogue/osc/tonewheel_organ.h"
#include "schema/catalogue/osc/melodica.h"
#include "schema/catalogue/osc/mirel_bell.h"
#include "schema/catalogue/osc/mirel_drum.h"
#include "schema/catalogue/osc/mirel_kick.h"
#include "schema/catalogue/osc/mirel_cymb.h"
#include "schema/catalogue/osc/mirel_snar.h"
#include "schema/catalogue/osc/sine.h"
#include "schema/catalogue/osc/triangle.h"
#include "schema/catalogue/osc/square.h"
#include "schema/catalogue/osc/sawtooth.h"
#include "schema/catalogue/osc/va.h"
#include "schema/catalogue/osc/mirel_sub.h"
#include "schema/catalogue/osc/mirel_csaw.h"
#include "schema/catalogue/osc/mirel_morph.h"
#include "schema/catalogue/osc/mirel_sawsqr.h"
#include "schema/catalogue/osc/mirel_fold.h"
#include "schema/catalogue/osc/mirel_sync.h"
#include "schema/catalogue/osc/mirel_x3.h"
#include "schema/catalogue/osc/mirel_sawswarm.h"
#include "schema/catalogue/osc/mirel_sawcomb.h"
#include "schema/catalogue/osc/mirel_buzz.h"
#include "schema/catalogue/osc/mirel_vosm.h"
#include "schema/catalogue/osc/mirel_vowl.h"
#include "schema/catalogue/osc/mirel_vfof.h"
#include "schema/catalogue/osc/mirel_harm.h"
#include "schema/catalogue/osc/mirel_fm.h"
#include "schema/catalogue/osc/meow.h"
#include "schema/catalogue/osc/mirel_zpdf.h"
#include "schema/catalogue/osc/mirel_wtbl.h"
#include "schema/catalogue/osc/mirel_wmap.h"
#include "schema/catalogue/osc/mirel_wlin.h"
#include "schema/catalogue/osc/mirel_wtx4.h"
#include "schema/catalogue/osc/replicant.h"

// Order matters, as position stands for the type number: counting none as 0, brass is 15 and
// replicant is 53. This is not the number in the MODULE row, where brass has 52; place 52 here
// belongs to mirel_wtx4, whose own row has 44. Inserting or moving an entry shifts the ones after
// it. Modules of one group sit side by side, so a walk through the list meets each group once. The
// none entry carries _, which has no row in SYNTH_METAPATCH_OSC_GROUPS.
#define SYNTH_METAPATCH_OSC_MODULES(M) \
    M(osc, none,             _) \
    M(osc, bow,              exciter) \
    M(osc, wind,             exciter) \
    M(osc, strike,           exciter) \
    M(osc, noise,            noise) \
    M(osc, mirel_nois,       noise) \
    M(osc, mirel_twnq,       noise) \
    M(osc, mirel_clkn,       noise) \
    M(osc, mirel_clou,       noise) \
    M(osc, mirel_prtc,       noise) \
    M(osc, mirel_qpsk,       noise) \
    M(osc, mirel_toy,        noise) \
    M(osc, modal_resonator,  phy) \
    M(osc, string_resonator, phy) \
    M(osc, ventora,          phy) \
    M(osc, brass,            phy) \
    M(osc, mirel_pluk,       phy) \
    M(osc, mirel_bowd,       phy) \
    M(osc, mirel_blow,       phy) \
    M(osc, mirel_flut,       phy) \
    M(osc, tonewheel_organ,  phy) \
    M(osc, melodica,         phy) \
    M(osc, mirel_bell,       perc) \
    M(osc, mirel_drum,       perc) \
    M(osc, mirel_kick,       perc) \
    M(osc, mirel_cymb,       perc) \
    M(osc, mirel_snar,       perc) \
    M(osc, sine,             analog) \
    M(osc, triangle,         analog) \
    M(osc, square,           analog) \
    M(osc, sawtooth,         analog) \
    M(osc, va,               analog) \
    M(osc, mirel_sub,        analog) \
    M(osc, mirel_csaw,       analog) \
    M(osc, mirel_morph,      analog) \
    M(osc, mirel_sawsqr,     analog) \
    M(osc, mirel_fold,       analog) \
    M(osc, mirel_sync,       analog) \
    M(osc, mirel_x3,         analog) \
    M(osc, mirel_sawswarm,   analog) \
    M(osc, mirel_sawcomb,    analog) \
    M(osc, mirel_buzz,       digital) \
    M(osc, mirel_vosm,       digital) \
    M(osc, mirel_vowl,       digital) \
    M(osc, mirel_vfof,       digital) \
    M(osc, mirel_harm,       digital) \
    M(osc, mirel_fm,         digital) \
    M(osc, meow,             digital) \
    M(osc, mirel_zpdf,       digital) \
    M(osc, mirel_wtbl,       wavetable) \
    M(osc, mirel_wmap,       wavetable) \
    M(osc, mirel_wlin,       wavetable) \
    M(osc, mirel_wtx4,       wavetable) \
    M(osc, replicant,        other)

// The tokens must match the third argument in SYNTH_METAPATCH_OSC_MODULES, and the rows follow the
// order in which groups first appear there. A title may differ from its token: replicant, the one
// entry under other, falls under Paraphony. A new group in the module list needs a row here, or it
// has no title.
#define SYNTH_METAPATCH_OSC_GROUPS(G) \
    G(exciter, "Exciters", nullptr) \
    G(noise, "Noise", nullptr) \
    G(phy, "Physical modeling", nullptr) \
    G(perc, "Percussive", nullptr) \
    G(analog, "Analog", nullptr) \
    G(digital, "Digital", nullptr) \
    G(wavetable, "Wavetable", nullptr) \
    G(other, "Paraphony", nullptr)
