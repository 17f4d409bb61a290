/*
 * Finds the adornment header that tells a parameter apart from others in its module with the same
 * short name.
 */
#include "schema/param_rows.h"

#include <cstring>

const char* synth_metapatch_param_row_header(const synth_metapatch_module_t* module, uint8_t index)
{
    if (module == nullptr || index >= module->param_count)
        return nullptr;
    const char* label = module->param[index].short_name;
    if (label == nullptr)
        return nullptr;
    bool repeated = false;
    // Without the i != index test every label would match itself and count as repeated.
    for (size_t i = 0; i < module->param_count && !repeated; ++i)
        repeated = i != index && module->param[i].short_name != nullptr && std::strcmp(module->param[i].short_name, label) == 0;
    if (!repeated)
        return nullptr;
    for (size_t h = 0; h < module->adornments_header_count; ++h) {
        const auto& header = module->adornments_header[h];
        // First 4 with count 4 covers indices 4 to 7; the earliest covering header wins.
        if (index >= header.first && index < header.first + header.count)
            return header.text;
    }
    return nullptr;
}
