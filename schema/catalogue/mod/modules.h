#pragma once
// The mod section's module types in type-number order, with their menu groups.
// (The form is described in schema/module_form.h.)

#include "schema/catalogue/mod/none.h"

#define SYNTH_METAPATCH_MOD_MODULES(M) M(mod, none, _)
#define SYNTH_METAPATCH_MOD_GROUPS(G)
