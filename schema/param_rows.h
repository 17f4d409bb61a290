#pragma once
// Rows of a module that look alike: where a module shows the same controls in two rows (the
// velocity envelope's ATTACK, DECAY, SUSTAIN and RELEASE at maximum and at minimum velocity),
// the row's header tells them apart in the help line and the value bubble.

#include "schema/records.h"

#include <cstdint>

// The header of the row holding parameter `index` of `module` when another parameter of the
// module has the same short name; null when the parameter's label is unique or no header covers
// it.
const char* synth_metapatch_param_row_header(const synth_metapatch_module_t* module, uint8_t index);
