#pragma once
// The fx section's module types in type-number order, with their menu groups.
// (The form is described in schema/module_form.h.)

#include "schema/catalogue/fx/none.h"

#define SYNTH_METAPATCH_FX_MODULES(M) M(fx, none, _)
#define SYNTH_METAPATCH_FX_GROUPS(G)
