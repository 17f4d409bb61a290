// Module type records of the osc section and its type value list.

#include "schema/section_form.h"

SYNTH_METAPATCH_DEFINE_MODULES(osc, OSC)
SYNTH_METAPATCH_DEFINE_TYPE_LIST(osc, OSC)
