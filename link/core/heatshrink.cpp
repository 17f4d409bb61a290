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

// A match needs two bytes (a shorter one goes as a literal), so positions in the window are
// tracked as chains of earlier positions whose first two bytes hash alike, newest first: a
// search looks only at positions that begin with the same two bytes (and the few of another pair
// with the same hash), where chains keyed by one byte made it walk past every earlier position
// with that byte, up to the whole window at each position of a screen of mostly equal bytes.
// The 256 zero bytes before the input are part of the window, at positions -256..-1. A chain
// link of position p lives in slot p mod 256, which is only reused once p has left the window.
class match_finder
{
public:
    // The chains of the zero bytes before the input are the same for every input, but for the
    // last of them, which is followed by the input's first byte: they are built once and copied
    // (the screen answers encode small diffs, where building them was most of the work).
    match_finder(const uint8_t* in, size_t n) : in_(in), n_(n)
    {
        static const match_finder start;
        std::memcpy(head_, start.head_, sizeof head_);
        std::memcpy(prev_, start.prev_, sizeof prev_);
        insert(-1);
    }

    // The last position of the input begins no two bytes and is never looked for.
    void insert(int64_t p)
    {
        if (p + 1 < static_cast<int64_t>(n_))
            link(p, key(at(p), at(p + 1)));
    }

    // Longest match for position i of at most max_length bytes, when it has two bytes or more
    // (else 0); returns its length and sets `distance`. Among equally long matches the nearest
    // wins.
    size_t find(int64_t i, size_t max_length, size_t& distance) const
    {
        if (max_length < min_match)
            return 0;
        const uint8_t first = in_[i], second = in_[i + 1];
        const int64_t window_start = i - static_cast<int64_t>(heatshrink_window);
        size_t best = 0;
        for (int64_t q = head_[key(first, second)]; q != none && q >= window_start; q = prev_[slot(q)]) {
            if (at(q) != first || at(q + 1) != second)
                continue; // another pair with the same hash
            // A longer match must also agree at the current best length.
            if (best > 0 && at(q + static_cast<int64_t>(best)) != in_[i + static_cast<int64_t>(best)])
                continue;
            size_t length = 2;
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
    // The chains of positions -256..-2, each of which begins two zero bytes.
    match_finder() : in_(nullptr), n_(0)
    {
        for (int32_t& h : head_)
            h = none;
        for (int64_t p = -static_cast<int64_t>(heatshrink_window); p < -1; ++p)
            link(p, key(0, 0));
    }

    static constexpr size_t buckets = 1024;
    static size_t key(uint8_t first, uint8_t second) { return ((size_t{first} << 2) ^ second) & (buckets - 1); }
    static constexpr int32_t none = INT32_MIN;
    static size_t slot(int64_t p) { return static_cast<size_t>(p) & (heatshrink_window - 1); }

    void link(int64_t p, size_t k)
    {
        prev_[slot(p)] = head_[k];
        head_[k] = static_cast<int32_t>(p);
    }
    uint8_t at(int64_t p) const { return p < 0 ? 0 : in_[p]; }

    const uint8_t* in_;
    size_t n_;
    int32_t head_[buckets];
    int32_t prev_[heatshrink_window];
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
