// Module type records of the fx section and its type value list.

#include "schema/section_form.h"

SYNTH_METAPATCH_DEFINE_MODULES(fx, FX)
SYNTH_METAPATCH_DEFINE_TYPE_LIST(fx, FX)
