#include "link/core/heatshrink.h"

#include <bit>
#include <cstring>

namespace {

constexpr int window_bits = 8;
constexpr int lookahead_bits = 4;
constexpr size_t min_match = 2; // a back-reference costs 13 bits: shorter matches go as literals

// Collects bits most significant first and writes them out a byte at a time.
class bit_writer
{
public:
    bit_writer(uint8_t* out, size_t capacity) : out_(out), capacity_(capacity) {}

    void put(uint32_t value, int count)
    {
        bits_ = (bits_ << count) | value;
        count_ += count;
        while (count_ >= 8) {
            count_ -= 8;
            emit(static_cast<uint8_t>(bits_ >> count_));
        }
    }

    // Completes the last byte with 0 bits; returns the stream length, 0 when it did not fit.
    size_t finish()
    {
        if (count_ > 0)
            emit(static_cast<uint8_t>(bits_ << (8 - count_)));
        count_ = 0;
        return overflow_ ? 0 : size_;
    }

private:
    void emit(uint8_t byte)
    {
        if (size_ < capacity_)
            out_[size_++] = byte;
        else
            overflow_ = true;
    }

    uint8_t* out_;
    size_t capacity_;
    size_t size_ = 0;
    uint32_t bits_ = 0; // the low count_ bits are pending
    int count_ = 0;
    bool overflow_ = false;
};

// Hands out bits most significant first.
class bit_reader
{
public:
    bit_reader(const uint8_t* in, size_t n) : next_(in), end_(in + n) {}

    // True when `count` (at most 24) bits are available.
    bool fill(int count)
    {
        while (count_ < count) {
            if (next_ == end_)
                return false;
            bits_ = (bits_ << 8) | *next_++;
            count_ += 8;
        }
        return true;
    }

    // The caller has made sure of the bits with fill().
    uint32_t take(int count)
    {
        count_ -= count;
        return (bits_ >> count_) & ((1u << count) - 1);
    }

private:
    const uint8_t* next_;
    const uint8_t* end_;
    uint32_t bits_ = 0; // the low count_ bits are pending
    int count_ = 0;
};

// How many leading bytes of a and b agree, at most `max` (both have `max` bytes), compared eight
// at a time: the encoder spends most of its time here.
size_t common_prefix(const uint8_t* a, const uint8_t* b, size_t max)
{
    size_t length = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; length + 8 <= max; length += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + length, sizeof x);
            std::memcpy(&y, b + length, sizeof y);
            if (const uint64_t differ = x ^ y)
                return length + static_cast<size_t>(std::countr_zero(differ)) / 8;
        }
    }
    while (length < max && a[length] == b[length])
        ++length;
    return length;
}

// Earlier positions are tracked per pair of bytes: a match shorter than two bytes is never
// used, so only the positions whose two bytes hash like the two at the current one are looked at,
// newest first, in chains of 1024 buckets (a pair that merely shares the bucket fails the byte
// comparison). The 256 zero bytes before the input are part of the window, so they sit at
// positions -256..-1. A chain link of position p lives in slot p mod 256, which is only reused
// once p has left the window. A position enters its chain once its second byte is known.
class match_finder
{
public:
    // The chains of the zero pairs before the input (positions -256..-2) are the same for every
    // input: they are built once and copied (the screen answers encode small diffs, where
    // building them was most of the work).
    match_finder(const uint8_t* in, size_t n) : in_(in), n_(static_cast<int64_t>(n))
    {
        static const match_finder start;
        std::memcpy(head_, start.head_, sizeof head_);
        std::memcpy(prev_, start.prev_, sizeof prev_);
        insert(-1);
    }

    void insert(int64_t p)
    {
        if (p + 1 < n_)
            link(p, bucket(at(p), in_[p + 1]));
    }

    // Longest match for position i of at most max_length bytes; returns its length and
    // sets `distance`. Among equally long matches the nearest wins. A length below 2 means none.
    size_t find(int64_t i, size_t max_length, size_t& distance) const
    {
        if (max_length < 2)
            return 0;
        const uint8_t* here = in_ + i;
        const int64_t window_start = i - static_cast<int64_t>(heatshrink_window);
        // Shorter matches are not used, so a candidate must first beat one byte.
        size_t best = 1;
        int64_t q = head_[bucket(here[0], here[1])];
        // The chain runs newest first: the earlier positions of the input come before those of
        // the zeros ahead of it, and their bytes are read directly.
        for (const int64_t low = window_start > 0 ? window_start : 0; q >= low; q = prev_[slot(q)]) {
            const uint8_t* there = in_ + q;
            // A longer match must also agree at the current best length (within the input,
            // as q + best < i + max_length).
            if (there[best] != here[best])
                continue;
            const size_t length = common_prefix(there, here, max_length);
            if (length > best) {
                best = length;
                distance = static_cast<size_t>(i - q);
                if (length == max_length)
                    return best;
            }
        }
        for (; q >= window_start; q = prev_[slot(q)]) {
            if (at(q + static_cast<int64_t>(best)) != here[best])
                continue;
            size_t length = 0;
            while (length < max_length && at(q + static_cast<int64_t>(length)) == here[length])
                ++length;
            if (length > best) {
                best = length;
                distance = static_cast<size_t>(i - q);
                if (length == max_length)
                    return best;
            }
        }
        return best;
    }

private:
    static constexpr int bucket_bits = 10;
    // Below every window start, so that the end of a chain needs no test of its own.
    static constexpr int64_t none = INT64_MIN;

    match_finder() : in_(nullptr), n_(0)
    {
        for (int64_t& h : head_)
            h = none;
        for (int64_t& p : prev_)
            p = none;
        for (int64_t p = -static_cast<int64_t>(heatshrink_window); p < -1; ++p)
            link(p, bucket(0, 0));
    }

    static size_t bucket(uint8_t first, uint8_t second)
    {
        return ((static_cast<uint32_t>(first) << 8 | second) * 0x9E3779B1u) >> (32 - bucket_bits);
    }
    static size_t slot(int64_t p) { return static_cast<size_t>(p) & (heatshrink_window - 1); }

    void link(int64_t p, size_t b)
    {
        prev_[slot(p)] = head_[b];
        head_[b] = p;
    }
    uint8_t at(int64_t p) const { return p < 0 ? 0 : in_[p]; }

    const uint8_t* in_;
    int64_t n_;
    int64_t head_[size_t{1} << bucket_bits];
    int64_t prev_[heatshrink_window];
};

} // namespace

size_t heatshrink_encode(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
{
    bit_writer writer(out, capacity);
    match_finder finder(in, n);
    size_t i = 0;
    while (i < n) {
        const size_t left = n - i;
        const size_t max_length = left < heatshrink_lookahead ? left : heatshrink_lookahead;
        size_t distance = 0;
        size_t length = finder.find(static_cast<int64_t>(i), max_length, distance);
        if (length >= min_match) {
            writer.put(0, 1);
            writer.put(static_cast<uint64_t>(distance - 1), window_bits);
            writer.put(static_cast<uint64_t>(length - 1), lookahead_bits);
        } else {
            writer.put(0x100 | in[i], 9);
            length = 1;
        }
        for (size_t k = 0; k < length; ++k)
            finder.insert(static_cast<int64_t>(i + k));
        i += length;
    }
    return writer.finish();
}

size_t heatshrink_decode(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
{
    bit_reader reader(in, n);
    size_t size = 0;
    while (size < capacity && reader.fill(1)) {
        if (reader.take(1)) {
            if (!reader.fill(8))
                break;
            out[size++] = static_cast<uint8_t>(reader.take(8));
            continue;
        }
        if (!reader.fill(window_bits + lookahead_bits))
            break;
        const size_t distance = reader.take(window_bits) + 1;
        size_t length = reader.take(lookahead_bits) + 1;
        if (length > capacity - size)
            length = capacity - size;
        // Bytes before the start of the output are 0; the rest may overlap what is copied.
        for (; length > 0 && size < distance; --length)
            out[size++] = 0;
        for (; length > 0; --length, ++size)
            out[size] = out[size - distance];
    }
    return size;
}
