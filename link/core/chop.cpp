/*
 * Cuts a payload into flagged pieces and joins them again: the writer moves a cursor through the
 * bytes it was given, the reader appends to its buffer, and the flags alone mark where a payload
 * starts and ends.
 */
#include "link/core/chop.h"

#include <cstring>

size_t chop_writer::process(uint8_t* out, size_t capacity)
{
    if (next_ == nullptr || capacity == 0)
        return 0;
    const size_t left = static_cast<size_t>(end_ - next_);
    // One byte goes to the flags: 10 bytes with a capacity of 4 leave as pieces of 3, 3, 3 and 1.
    const size_t n = left < capacity - 1 ? left : capacity - 1;
    if (n == 0)
        return 0;
    uint8_t flags = 0;
    if (!first_emitted_) {
        flags |= chop_flag_first;
        first_emitted_ = true;
    }
    if (n == left)
        flags |= chop_flag_last;
    out[0] = flags;
    std::memcpy(out + 1, next_, n);
    next_ += n;
    return n + 1;
}

bool chop_reader::process(const uint8_t* piece, size_t length)
{
    if (buffer_ == nullptr || length == 0)
        return false;
    const uint8_t flags = piece[0];
    if (flags & chop_flag_first)
        size_ = 0;
    const size_t n = length - 1;
    if (n > capacity_ - size_)
        return false;
    if (n > 0)
        std::memcpy(buffer_ + size_, piece + 1, n);
    size_ += n;
    return (flags & chop_flag_last) != 0;
}
