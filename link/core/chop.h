#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// Chunking: a payload is cut into pieces, each one flags byte followed by payload bytes,
// and put back together on the other side.
inline constexpr uint8_t chop_flag_first = 0x01; // the receiver discards what it holds
inline constexpr uint8_t chop_flag_last = 0x02;  // the payload is complete with this piece

// The sending side. Borrows the payload it cuts.
class chop_writer
{
public:
    void reset(const uint8_t* data, size_t length)
    {
        next_ = data;
        end_ = data + length;
        first_emitted_ = false;
    }
    void reset()
    {
        next_ = nullptr;
        end_ = nullptr;
        first_emitted_ = false;
    }

    // Writes the next piece (flags byte and up to capacity - 1 payload bytes) and returns
    // its length; 0 when nothing is left or the capacity holds no payload byte.
    size_t process(uint8_t* out, size_t capacity);

    // True when every byte has been emitted (also when empty).
    bool is_done() const { return next_ == end_; }

private:
    const uint8_t* next_ = nullptr;
    const uint8_t* end_ = nullptr;
    bool first_emitted_ = false;
};

// A writer that cuts its own copy of the payload, of at most N bytes.
template <size_t N>
class chop_writer_buffered : public chop_writer
{
public:
    chop_writer_buffered() = default;
    chop_writer_buffered(const chop_writer_buffered&) = delete;
    chop_writer_buffered& operator=(const chop_writer_buffered&) = delete;

    using chop_writer::reset;
    // Copies the payload; a payload of more than N bytes is refused (false, writer empty).
    bool reset(const uint8_t* data, size_t length)
    {
        if (length > N) {
            chop_writer::reset();
            return false;
        }
        if (length > 0)
            std::memcpy(storage_, data, length);
        chop_writer::reset(storage_, length);
        return true;
    }

private:
    uint8_t storage_[N] = {};
};

// The receiving side: assembles pieces in a caller buffer.
class chop_reader
{
public:
    chop_reader() = default;
    chop_reader(uint8_t* buffer, size_t capacity) : buffer_(buffer), capacity_(capacity) {}

    void reset(uint8_t* buffer, size_t capacity)
    {
        buffer_ = buffer;
        capacity_ = capacity;
        size_ = 0;
    }
    void reset() { size_ = 0; }

    // Adds one piece; true when it completed a payload (then in data() and size()).
    // A piece that does not fit in the space left is ignored.
    bool process(const uint8_t* piece, size_t length);

    const uint8_t* data() const { return buffer_; }
    size_t size() const { return size_; }

private:
    uint8_t* buffer_ = nullptr;
    size_t capacity_ = 0;
    size_t size_ = 0;
};

// A reader with its own N-byte assembly buffer.
template <size_t N>
class chop_reader_buffered : public chop_reader
{
public:
    chop_reader_buffered() : chop_reader(storage_, N) {}
    chop_reader_buffered(const chop_reader_buffered&) = delete;
    chop_reader_buffered& operator=(const chop_reader_buffered&) = delete;

    void reset() { chop_reader::reset(); }

private:
    uint8_t storage_[N] = {};
};
