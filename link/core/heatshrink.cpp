#include "link/core/heatshrink.h"

namespace {

constexpr int window_bits = 8;
constexpr int lookahead_bits = 4;
constexpr size_t min_match = 2; // a back-reference costs 13 bits: shorter matches go as literals

class bit_writer
{
public:
    bit_writer(uint8_t* out, size_t capacity) : out_(out), capacity_(capacity) {}

    void put(uint64_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            if (bit_ == 0) {
                if (size_ == capacity_) {
                    overflow_ = true;
                    return;
                }
                out_[size_++] = 0;
                bit_ = 0x80;
            }
            if ((value >> i) & 1)
                out_[size_ - 1] |= bit_;
            bit_ >>= 1;
        }
    }

    size_t size() const { return overflow_ ? 0 : size_; }

private:
    uint8_t* out_;
    size_t capacity_;
    size_t size_ = 0;
    uint8_t bit_ = 0; // mask of the next bit in the last byte; 0 when a new byte is needed
    bool overflow_ = false;
};

class bit_reader
{
public:
    bit_reader(const uint8_t* in, size_t n) : in_(in), bits_left_(n * 8) {}

    bool has(size_t count) const { return bits_left_ >= count; }

    // The caller has checked has(count).
    uint64_t get(int count)
    {
        uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 1) | ((in_[position_ >> 3] >> (7 - (position_ & 7))) & 1);
            ++position_;
        }
        bits_left_ -= static_cast<size_t>(count);
        return value;
    }

private:
    const uint8_t* in_;
    size_t position_ = 0;
    size_t bits_left_;
};

// Positions in the window are tracked per byte value as chains of earlier positions with the
// same byte, newest first. The 256 zero bytes before the input are part of the window, so
// they sit at positions -256..-1. A chain link of position p lives in slot p mod 256, which
// is only reused once p has left the window.
class match_finder
{
public:
    explicit match_finder(const uint8_t* in) : in_(in)
    {
        for (int64_t& h : head_)
            h = none;
        for (int64_t p = -static_cast<int64_t>(heatshrink_window); p < 0; ++p)
            insert(p, 0);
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
    return writer.size();
}

size_t heatshrink_decode(const uint8_t* in, size_t n, uint8_t* out, size_t capacity)
{
    bit_reader reader(in, n);
    size_t size = 0;
    while (size < capacity && reader.has(1)) {
        if (reader.get(1)) {
            if (!reader.has(8))
                break;
            out[size++] = static_cast<uint8_t>(reader.get(8));
            continue;
        }
        if (!reader.has(window_bits + lookahead_bits))
            break;
        const size_t distance = reader.get(window_bits) + 1;
        size_t length = reader.get(lookahead_bits) + 1;
        if (length > capacity - size)
            length = capacity - size;
        for (size_t k = 0; k < length; ++k, ++size)
            out[size] = size >= distance ? out[size - distance] : 0;
    }
    return size;
}
