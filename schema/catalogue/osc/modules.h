#pragma once
// The osc section's module types in type-number order, with their menu groups.
// (The form is described in schema/module_form.h.)

#include "schema/catalogue/osc/none.h"

#define SYNTH_METAPATCH_OSC_MODULES(M) M(osc, none, _)
#define SYNTH_METAPATCH_OSC_GROUPS(G)
