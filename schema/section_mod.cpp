// Module type records of the mod section and its type value list.

#include "schema/section_form.h"

SYNTH_METAPATCH_DEFINE_MODULES(mod, MOD)
SYNTH_METAPATCH_DEFINE_TYPE_LIST(mod, MOD)
