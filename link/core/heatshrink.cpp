#include "link/core/heatshrink.h"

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

// Positions in the window are tracked per byte value as chains of earlier positions with the
// same byte, newest first. The 256 zero bytes before the input are part of the window, so
// they sit at positions -256..-1. A chain link of position p lives in slot p mod 256, which
// is only reused once p has left the window.
class match_finder
{
public:
    // The chains of the 256 zero bytes before the input are the same for every input: they are
    // built once and copied (the screen answers encode small diffs, where building them was most
    // of the work).
    explicit match_finder(const uint8_t* in) : in_(in)
    {
        static const match_finder start(nullptr, 0);
        std::memcpy(head_, start.head_, sizeof head_);
        std::memcpy(prev_, start.prev_, sizeof prev_);
    }

    void insert(int64_t p) { insert(p, in_[p]); }

    // Longest match for position i of at most max_length bytes; returns its length and
    // sets `distance`. Among equally long matches the nearest wins.
    size_t find(int64_t i, size_t max_length, size_t& distance) const
    {
        const int64_t window_start = i - static_cast<int64_t>(heatshrink_window);
        size_t best = 0;
        for (int64_t q = head_[in_[i]]; q != none && q >= window_start; q = prev_[slot(q)]) {
            // A longer match must also agree at the current best length.
            if (best > 0 && at(q + static_cast<int64_t>(best)) != in_[i + static_cast<int64_t>(best)])
                continue;
            size_t length = 1;
            while (length < max_length && at(q + static_cast<int64_t>(length)) == in_[i + static_cast<int64_t>(length)])
                ++length;
            if (length > best) {
                best = length;
                distance = static_cast<size_t>(i - q);
                if (length == max_length)
                    break;
            }
        }
        return best;
    }

private:
    match_finder(const uint8_t* in, int) : in_(in)
    {
        for (int64_t& h : head_)
            h = none;
        for (int64_t p = -static_cast<int64_t>(heatshrink_window); p < 0; ++p)
            insert(p, 0);
    }

    static constexpr int64_t none = INT64_MIN;
    static size_t slot(int64_t p) { return static_cast<size_t>(p) & (heatshrink_window - 1); }

    void insert(int64_t p, uint8_t b)
    {
        prev_[slot(p)] = head_[b];
        head_[b] = p;
    }
    uint8_t at(int64_t p) const { return p < 0 ? 0 : in_[p]; }

    const uint8_t* in_;
    int64_t head_[256];
    int64_t prev_[heatshrink_window];
};

} // namespace

size_t heatshrink_encode(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
{
    bit_writer writer(out, capacity);
    match_finder finder(in);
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
