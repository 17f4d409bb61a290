/*
 * Pulls in the definition macro of each general module type and lists the types in one macro, so
 * that a caller can expand the same code once per type by passing its own macro as M.
 */
#pragma once
// The general section: slot m always holds module type m.

#include "schema/catalogue/general/arp.h"
#include "schema/catalogue/general/general.h"
#include "schema/catalogue/general/macros.h"
#include "schema/catalogue/general/macros2.h"
#include "schema/catalogue/general/mix_aux.h"
#include "schema/catalogue/general/mix_main.h"
#include "schema/catalogue/general/reverb.h"
#include "schema/catalogue/general/velocity_envelope.h"

// Order matters here, unlike in the alphabetical includes above: an entry's position ties its type
// to its slot, so inserting or swapping entries shifts slots, for example putting one before
// reverb moves reverb, arp, macros and macros2.
#define SYNTH_METAPATCH_GENERAL_MODULES(M)                                                         \
    M(general, general, _)                                                                                  \
    M(general, velocity_envelope, _)                                                                        \
    M(general, mix_main, _)                                                                                 \
    M(general, mix_aux, _)                                                                                  \
    M(general, reverb, _)                                                                                   \
    M(general, arp, _)                                                                                      \
    M(general, macros, _)                                                                                   \
    M(general, macros2, _)
