// Module type records of the general section.

#include "schema/section_form.h"

SYNTH_METAPATCH_DEFINE_MODULES(general, GENERAL)
