#pragma once
#include "build_constants.h"

#include <cstddef>
#include <cstdint>

// The three-byte SysEx manufacturer identifier of the Morvane (a build constant).
inline constexpr uint8_t synth_manufacturer_id[] = { MORVANE_MANUFACTURER_ID_BYTES };
inline constexpr size_t synth_manufacturer_id_size = sizeof synth_manufacturer_id;
static_assert(synth_manufacturer_id_size == 3, "the manufacturer identifier has three bytes");

// True when data starts with the manufacturer identifier.
constexpr bool synth_manufacturer_id_matches(const uint8_t* data, size_t size)
{
    if (data == nullptr || size < synth_manufacturer_id_size)
        return false;
    for (size_t i = 0; i < synth_manufacturer_id_size; ++i)
        if (data[i] != synth_manufacturer_id[i])
            return false;
    return true;
}
