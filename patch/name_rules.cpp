#include "patch/name_rules.h"

#include "patch/strings.h"

#include <cstdio>

#include <cstdint>
#include <cstring>

namespace {

// U+00C0..U+00FF and U+0100..U+017F: the base letter, '.' for none, '*' for two letters.
constexpr char latin1[] = "AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY**aaaaaa*ceeeeiiiidnooooo.ouuuuy*y";
constexpr char latinExtendedA[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLlL"
                                  "lLlNnNnNnnNnOoOoOo**RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
static_assert(sizeof latin1 == 65 && sizeof latinExtendedA == 129);

struct pair_t {
    uint32_t code;
    char letters[3];
};
constexpr pair_t twoLetters[] = {
    { 0xC6, "AE" }, { 0xDE, "TH" }, { 0xDF, "ss" }, { 0xE6, "ae" }, { 0xFE, "th" },
    { 0x132, "IJ" }, { 0x133, "ij" }, { 0x152, "OE" }, { 0x153, "oe" },
};

constexpr uint32_t degreeSign = 0xB0;

bool isShownAscii(uint32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
        return true;
    return c != 0 && c < 0x80 && std::strchr(synth_patch_name_signs, static_cast<int>(c)) != nullptr;
}

// Decodes one UTF-8 character at `s` (not at its terminator); `length` is set to the bytes it
// takes. A malformed sequence reads as one byte of an unknown character.
uint32_t decode(const unsigned char* s, size_t& length)
{
    const unsigned char b = s[0];
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0) {
        length = 1;
        return 0xFFFFFFFFu;
    }
    uint32_t c = n == 1 ? b : static_cast<uint32_t>(b & (0x7F >> n));
    for (size_t k = 1; k < n; ++k) {
        if ((s[k] & 0xC0) != 0x80) {
            length = k;
            return 0xFFFFFFFFu;
        }
        c = (c << 6) | (s[k] & 0x3Fu);
    }
    length = n;
    return c;
}

// The bytes a character becomes in a name: 0, 1 or 2 letters, or the degree sign's 2 bytes.
size_t mapped(uint32_t c, char (&out)[2])
{
    if (isShownAscii(c)) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c == degreeSign) {
        out[0] = static_cast<char>(0xC2);
        out[1] = static_cast<char>(0xB0);
        return 2;
    }
    char letter = '.';
    if (c >= 0xC0 && c <= 0xFF)
        letter = latin1[c - 0xC0];
    else if (c >= 0x100 && c <= 0x17F)
        letter = latinExtendedA[c - 0x100];
    if (letter == '*') {
        for (const auto& p : twoLetters)
            if (p.code == c) {
                out[0] = p.letters[0];
                out[1] = p.letters[1];
                return 2;
            }
        return 0;
    }
    if (letter == '.')
        return 0;
    out[0] = letter;
    return 1;
}

} // namespace

size_t synth_patch_name_filter(const char* text, char* out, size_t capacity)
{
    if (capacity == 0)
        return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t at = 0;
    while (*s != 0) {
        size_t length = 0;
        const uint32_t c = decode(s, length);
        s += length;
        char bytes[2];
        const size_t n = mapped(c, bytes);
        if (at + n > capacity - 1)
            break;
        std::memcpy(out + at, bytes, n);
        at += n;
    }
    out[at] = 0;
    return at;
}

size_t synth_patch_name_for_rename(const char* text, char (&name)[synth_patch_name_size])
{
    // Filtered whole first, so that characters dropped at the ends do not hide spaces there.
    constexpr size_t room = 4 * synth_patch_name_size;
    char filtered[room];
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t at = 0;
    // Leading spaces do not count toward the 15 bytes: skip them in the source.
    while (*s == ' ')
        ++s;
    at = synth_patch_name_filter(reinterpret_cast<const char*>(s), filtered, room);
    size_t start = 0;
    while (start < at && filtered[start] == ' ')
        ++start;
    size_t end = at - start > synth_patch_name_kept_bytes ? start + synth_patch_name_kept_bytes : at;
    // Never the first byte of the degree sign alone.
    if (end > start && static_cast<unsigned char>(filtered[end - 1]) == 0xC2)
        --end;
    while (end > start && filtered[end - 1] == ' ')
        --end;
    std::memset(name, 0, sizeof name);
    std::memcpy(name, filtered + start, end - start);
    return end - start;
}

bool synth_patch_name_is_unnamed(const char* name)
{
    return str_compare(name, synth_patch_name_empty, synth_patch_name_capacity)
        || str_compare(name, synth_patch_name_random, synth_patch_name_capacity);
}

void synth_patch_name_for_place(size_t place, char (&name)[synth_patch_name_size])
{
    std::snprintf(name, sizeof name, "User%zu", place + 1);
}
