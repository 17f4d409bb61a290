/*
 * Turns patches and banks into file bytes and back, and builds the names of those files. Writing a
 * patch drains a synth_patch_sysex_writer into one buffer. Reading tries a bare block first, then
 * runs the bytes through a SysEx splitter into a synth_patch_sysex_reader. Bank files go straight
 * to the bank block functions. File names grow piece by piece through append, which moves a shared
 * position and keeps the text terminated.
 */
#include "link/core/patch_file.h"

#include "link/core/midi_sysex.h"
#include "link/core/patch_sysex.h"

#include <cstring>

size_t synth_patch_file_write(const synth_patch_t& patch, uint8_t* out, size_t capacity)
{
    synth_patch_sysex_writer writer;
    writer.reset(patch);
    size_t size = 0;
    while (!writer.is_done()) {
        const size_t room = capacity - size;
        // Capping the room at 64 bytes keeps every message within the file format. Such a message
        // carries 28 compressed bytes, so the largest stream of 1540 bytes takes 55 messages or
        // 3520 bytes, below synth_patch_file_capacity.
        const size_t n = writer.process(out + size, room < synth_patch_sysex_message_max ? room : synth_patch_sysex_message_max);
        // The writer still has data here, so 0 means the room left is too small. Messages already
        // in `out` stay there.
        if (n == 0)
            return 0;
        size += n;
    }
    return size;
}

bool synth_patch_file_read(const uint8_t* data, size_t size, synth_patch_t& patch)
{
    // The size test comes first so that the block reader is given at least a whole block. Longer
    // message files fail in the block reader and go on to the splitter.
    if (size >= synth_patch_block_size && synth_patch_read(patch, data, size))
        return true;

    midi_sysex_buffer<synth_patch_file_sysex_capacity> splitter;
    synth_patch_sysex_reader reader;
    reader.reset();
    // Messages decode into a local patch, so a failure on this path leaves the caller's patch
    // alone.
    synth_patch_t read{};
    bool done = false;
    for (size_t i = 0; i < size && !done; ++i)
        splitter.process(data[i], [&](const uint8_t* message, size_t length, bool aborted) {
            const uint8_t* body = nullptr;
            size_t body_length = 0;
            // Testing `done` here too keeps a further callback for the same byte from replacing a
            // finished patch.
            if (done || aborted || !synth_patch_sysex_body(message, length, body, body_length))
                return;
            done = reader.process(body, body_length, read);
        });
    // The last message may lack the last-piece flag: a bare last piece completes what came.
    static constexpr uint8_t last_piece[] = {0x02};
    // This piece has no first-piece bit, so the reader keeps what it gathered. If it is discarding
    // after an overflow, it still returns false.
    if (!done)
        done = reader.process(last_piece, sizeof last_piece, read);
    if (done)
        patch = read;
    return done;
}

size_t synth_bank_file_write(const synth_patch_t (&patches)[synth_patch_bank_count], uint8_t* out)
{
    return synth_patch_bank_write(patches, out);
}

bool synth_bank_file_read(synth_patch_t (&patches)[synth_patch_bank_count], const uint8_t* data, size_t size)
{
    return size >= synth_bank_file_read_size && synth_patch_bank_read(patches, data, size);
}

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `name` is lowered, so `ending` must be given in lower case. The length test keeps `length -
// n` from wrapping.
bool ends_with(const char* name, size_t length, const char* ending)
{
    const size_t n = std::strlen(ending);
    if (length < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (lower(name[length - n + i]) != ending[i])
            return false;
    return true;
}

// Bytes of the UTF-8 character starting with `lead` (1 for a stray continuation byte).
size_t utf8_length(uint8_t lead)
{
    // Testing from the highest lead down needs only lower bounds: 0xE2 fails the first test,
    // passes the second and gives 3.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

constexpr char removed_ascii[] = "\"#@,;:<>*|?\\/'()$^&";
constexpr char degree_sign[] = "\xC2\xB0";

// Appends `text` to `out` at `at`; false when it leaves no room for the terminator.
bool append(char* out, size_t capacity, size_t& at, const char* text, size_t n)
{
    // The `>=` reserves the terminator: with capacity 16 and `at` 10, 5 bytes fit and 6 do not. A
    // refused piece changes nothing.
    if (at + n >= capacity)
        return false;
    std::memcpy(out + at, text, n);
    at += n;
    out[at] = 0;
    return true;
}

bool append_number(char* out, size_t capacity, size_t& at, unsigned value, unsigned digits)
{
    char text[10];
    size_t n = 0;
    // Digits fill the array from its end: 7 with two digits stores '7', then '0', and appends
    // "07". The loop body runs once even for 0, which gives "0".
    do {
        text[sizeof text - 1 - n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while ((value != 0 || n < digits) && n < sizeof text);
    return append(out, capacity, at, text + sizeof text - n, n);
}

} // namespace

synth_file_kind synth_file_kind_of(const char* name, size_t length)
{
    if (ends_with(name, length, ".morvane-bank"))
        return synth_file_kind::bank;
    if (ends_with(name, length, ".morvane-patch") || ends_with(name, length, ".syx"))
        return synth_file_kind::patch;
    return synth_file_kind::other;
}

size_t synth_file_name_clean(const char* name, char* out, size_t capacity)
{
    if (capacity == 0)
        return 0;
    size_t at = 0;
    out[0] = 0;
    for (size_t i = 0; name[i] != 0;) {
        size_t n = utf8_length(static_cast<uint8_t>(name[i]));
        // A character cut off by the terminator shrinks to the bytes present, so nothing past the
        // end is read: 0xE2 followed by 0 goes from 3 bytes to 1.
        for (size_t k = 1; k < n; ++k)
            if (name[i + k] == 0)
                n = k;
        const bool removed = (n == 1 && std::strchr(removed_ascii, name[i]) != nullptr) ||
                             (n == 2 && std::memcmp(name + i, degree_sign, 2) == 0);
        // Stops at the first kept character that does not fit, so the result is always a prefix of
        // the cleaned name.
        if (!removed && !append(out, capacity, at, name + i, n))
            break;
        i += n;
    }
    return at;
}

size_t synth_patch_file_name(const char* name, unsigned patch_number, const synth_file_time_t& time, bool with_time,
                             char* out, size_t capacity)
{
    size_t at = synth_file_name_clean(name, out, capacity);
    // With no capacity, `fits` starts false and the && chains skip every append.
    bool fits = capacity > 0;
    if (at == 0) {
        with_time = true;
        static constexpr char stem[] = "MorvanePatch";
        fits = fits && append(out, capacity, at, stem, sizeof stem - 1) &&
               append_number(out, capacity, at, patch_number + 1, 1);
    }
    if (with_time)
        fits = fits && append(out, capacity, at, "-", 1) && append_number(out, capacity, at, time.year, 4) &&
               append(out, capacity, at, "-", 1) && append_number(out, capacity, at, time.month, 2) &&
               append(out, capacity, at, "-", 1) && append_number(out, capacity, at, time.day, 2) &&
               append(out, capacity, at, "-", 1) && append_number(out, capacity, at, time.hour, 2) &&
               append(out, capacity, at, "h", 1) && append_number(out, capacity, at, time.minute, 2);
    static constexpr char ending[] = ".morvane-patch";
    fits = fits && append(out, capacity, at, ending, sizeof ending - 1);
    // An over-long name also ends here: cleaning cuts it, but then the ending finds no room. The
    // partial text is erased.
    if (!fits) {
        if (capacity > 0)
            out[0] = 0;
        return 0;
    }
    return at;
}

size_t synth_patch_name_from_utf8(const char* text, char (&name)[synth_patch_name_size])
{
    constexpr size_t limit = synth_patch_name_capacity - 1;
    size_t at = 0;
    while (text[at] != 0) {
        size_t n = utf8_length(static_cast<uint8_t>(text[at]));
        for (size_t k = 1; k < n; ++k)
            if (text[at + k] == 0)
                n = k;
        // Whole characters only: at 14 bytes a two-byte character would reach 16, above the limit
        // of 15, so the copy ends at 14.
        if (at + n > limit)
            break;
        at += n;
    }
    std::memcpy(name, text, at);
    // Clearing the rest terminates the name and removes leftovers of a longer earlier one.
    std::memset(name + at, 0, sizeof name - at);
    return at;
}
