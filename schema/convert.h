#pragma once
#include <cstdint>

// Conversions between 7-bit parameter values and floats, in single precision. The "e" variants
// reach exactly 1.0 at 127 although 127/128 is below 1; the inverses map everything from 126/128
// (-1..1 scale) or 127/128 (0..1 scale) upward to 127, and clamp their argument first.

constexpr float u7tof11(unsigned char v)
{
    return v >= 127 ? 1.0f : (static_cast<float>(v) / 128.0f - 0.5f) * 2.0f;
}

constexpr float u7tof01e(unsigned char v)
{
    return v >= 127 ? 1.0f : static_cast<float>(v) / 128.0f;
}

constexpr unsigned char u7fromf11(float f)
{
    if (!(f > -1.0f)) // also NaN
        return 0;
    if (f >= 0.984375f)
        return 127;
    return static_cast<unsigned char>(static_cast<int>((f / 2.0f + 0.5f) * 128.0f) & 0xFF);
}

constexpr unsigned char u7fromf01e(float f)
{
    if (!(f > 0.0f)) // also NaN
        return 0;
    if (f >= 0.9921875f)
        return 127;
    return static_cast<unsigned char>(static_cast<int>(f * 128.0f) & 0xFF);
}

constexpr int8_t u7toi7(unsigned char v)
{
    return static_cast<int8_t>(static_cast<int>(v) - 64);
}
