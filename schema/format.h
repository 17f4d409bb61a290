#pragma once
#include "schema/records.h"
#include "schema/type_list.h"

#include <cstddef>

// Display formats of the continuous value types, `synth_metapatch_type_<id>_format` for every
// continuous row of the type list (signature `synth_metapatch_format_fn`). Each writes the text of
// a raw value 0..127 into `out` (NUL-terminated, cut to `size` bytes) and returns the length of the
// complete text, as snprintf does. Only the euclidean sequencer's proportion reads the coordinates
// and the patch (the steps of its own slot).

#define SYNTH_METAPATCH_DECLARE_FORMAT(id, ...)                                                    \
    int synth_metapatch_type_##id##_format(char* out, size_t size, unsigned char value,            \
                                           const synth_metapatch_param_coords_t& coords, unsigned char* patch);
#define SYNTH_METAPATCH_NO_FORMAT(...)
SYNTH_METAPATCH_TYPES(SYNTH_METAPATCH_DECLARE_FORMAT, SYNTH_METAPATCH_NO_FORMAT, SYNTH_METAPATCH_NO_FORMAT)
#undef SYNTH_METAPATCH_DECLARE_FORMAT
#undef SYNTH_METAPATCH_NO_FORMAT

// Menu text of a `value_source` value (its `ordinal_value_format`): a modulator output is hidden
// while its slot holds no module, otherwise named after the module with what drives it as detail.
void synth_metapatch_type_value_source_ordinal_value_format(synth_metapatch_type_ordinal_value_format_data_t& out,
                                                            unsigned char order, const synth_metapatch_type_t* type,
                                                            unsigned char* patch);
