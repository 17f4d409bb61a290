#pragma once
// The mappings section: every slot holds the single module type `mapping`.

#include "schema/catalogue/mappings/mapping.h"

#define SYNTH_METAPATCH_MAPPINGS_MODULES(M) M(mappings, mapping, _)
