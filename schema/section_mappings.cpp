// Module type records of the mappings section.

#include "schema/section_form.h"

SYNTH_METAPATCH_DEFINE_MODULES(mappings, MAPPINGS)
