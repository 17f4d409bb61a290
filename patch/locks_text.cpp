/*
 * Turns the locks into a line of text and back, two hexadecimal digits per lock byte, high half
 * first; reading accepts just the form that writing produces, so uppercase digits are refused.
 */
#include "patch/locks_text.h"

namespace {

constexpr char digits[] = "0123456789abcdef";

int digit_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

void synth_patch_locks_to_text(const synth_patch_locks_t& locks, char (&out)[synth_patch_locks_text_size])
{
    size_t n = 0;
    out[n++] = '1';
    out[n++] = ':';
    for (uint8_t byte : locks.bits) {
        out[n++] = digits[byte >> 4];
        out[n++] = digits[byte & 15];
    }
    out[n++] = ':';
    out[n++] = locks.types ? 't' : '-';
    out[n++] = locks.name ? 'n' : '-';
    out[n] = '\0';
}

bool synth_patch_locks_from_text(const char* text, synth_patch_locks_t& locks)
{
    if (text == nullptr || text[0] != '1' || text[1] != ':')
        return false;
    // Filled aside and copied to `locks` only once the whole text has passed.
    synth_patch_locks_t read {};
    const char* p = text + 2;
    for (uint8_t& byte : read.bits) {
        const int hi = digit_value(p[0]);
        // After a bad first digit p[1] is not read, since p[0] may be the terminator.
        const int lo = hi < 0 ? -1 : digit_value(p[1]);
        if (lo < 0)
            return false;
        byte = uint8_t(hi << 4 | lo);
        p += 2;
    }
    // The tests stop at the first mismatch, so a short text is not read past its terminator.
    if (p[0] != ':' || (p[1] != 't' && p[1] != '-') || (p[2] != 'n' && p[2] != '-') || p[3] != '\0')
        return false;
    read.types = p[1] == 't';
    read.name = p[2] == 'n';
    locks = read;
    return true;
}
