#pragma once
#include <cstddef>
#include <cstring>

// Bounded string helpers for patch names. They work over any byte-sized character type, so that
// names can move between char text and unsigned char byte images.

// Copies `src` into `dst` and terminates it; returns the bytes written, the NUL included. Reads at
// most `capacity` characters of `src` (a 16-byte name field need not hold a terminator) and
// writes at most `capacity` bytes: a source of `capacity` characters or more keeps its first
// `capacity` - 1. A capacity of 0 writes nothing.
template <typename Src, typename Dst>
size_t str_copy(const Src* src, Dst* dst, size_t capacity)
{
    static_assert(sizeof(Src) == 1 && sizeof(Dst) == 1);
    if (capacity == 0)
        return 0;
    // memchr reads no further than the terminator it finds.
    const void* end = std::memchr(src, 0, capacity - 1);
    const size_t n = end != nullptr ? static_cast<size_t>(static_cast<const Src*>(end) - src) : capacity - 1;
    std::memcpy(dst, src, n);
    dst[n] = 0;
    return n + 1;
}

// True when `a` and `b` agree in their first `n` characters, or up to and including a terminator
// that comes earlier.
template <typename A, typename B>
bool str_compare(const A* a, const B* b, size_t n)
{
    static_assert(sizeof(A) == 1 && sizeof(B) == 1);
    for (size_t i = 0; i < n; ++i)
    {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return false;
        if (ca == 0)
            return true;
    }
    return true;
}

// The number of characters before the terminator.
template <typename T>
size_t str_size(const T* s)
{
    size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}
