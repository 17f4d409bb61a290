#include "schema/value_text.h"

#include "schema/format_text.h"

#include <cmath>
#include <cstring>

namespace {

constexpr size_t textSize = 128;
constexpr int maxNumbers = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Letter case and spaces removed: the form in which texts are compared.
void normalise(const char* in, char* out, size_t size)
{
    size_t n = 0;
    for (; *in != '\0' && n + 1 < size; ++in)
        if (!isSpace(*in))
            out[n++] = lower(*in);
    out[n] = '\0';
}

// True when `p` starts with the unit `unit` (lower case) not followed by another letter.
bool startsWithUnit(const char* p, const char* unit)
{
    size_t i = 0;
    for (; unit[i] != '\0'; ++i)
        if (lower(p[i]) != unit[i])
            return false;
    return !isAlpha(p[i]);
}

// A text taken apart into its numbers and the rest: the skeleton holds the words and signs in
// lower case without spaces, with '#' where a number stood, so two texts with equal skeletons
// differ only in their numbers. Milliseconds are read as seconds and kilohertz as hertz
// ("scaled"); "raw" keeps the numbers as written.
struct decomposed_t {
    char skeleton[textSize];
    float raw[maxNumbers];
    float scaled[maxNumbers];
    int count;
};

// Reads an unsigned decimal number at `p` (digits, an optional point and more digits), whatever
// the C locale's decimal point is.
float readNumber(const char*& p)
{
    float value = 0.0f;
    while (isDigit(*p))
        value = 10.0f * value + static_cast<float>(*p++ - '0');
    if (*p == '.') {
        ++p;
        float unit = 0.1f;
        while (isDigit(*p)) {
            value += unit * static_cast<float>(*p++ - '0');
            unit *= 0.1f;
        }
    }
    return value;
}

void decompose(const char* text, decomposed_t& d)
{
    d.count = 0;
    size_t n = 0;
    const auto append = [&d, &n](char c) {
        if (n + 1 < textSize)
            d.skeleton[n++] = c;
    };
    const char* p = text;
    while (isSpace(*p))
        ++p;

    // The centre of a balance reads as zero; a side letter before a number is its sign
    // ("L 30%" is -30%, "R 30%" is 30%).
    char whole[textSize];
    normalise(p, whole, sizeof whole);
    if (std::strcmp(whole, "center") == 0 || std::strcmp(whole, "centre") == 0) {
        d.raw[0] = d.scaled[0] = 0.0f;
        d.count = 1;
        std::strcpy(d.skeleton, "#%");
        return;
    }
    float side = 1.0f;
    const char c0 = lower(*p);
    if (c0 == 'l' || c0 == 'r') {
        const char* q = p + 1;
        while (isSpace(*q))
            ++q;
        if (isDigit(*q)) {
            side = c0 == 'l' ? -1.0f : 1.0f;
            p = q;
        }
    }

    bool afterWord = false;
    while (*p != '\0') {
        const char c = *p;
        if (isSpace(c)) {
            afterWord = false;
            ++p;
            continue;
        }
        const bool signedNumber = (c == '-' || c == '+') && !afterWord
            && (isDigit(p[1]) || (p[1] == '.' && isDigit(p[2])));
        if (!(isDigit(c) || (c == '.' && isDigit(p[1])) || signedNumber)) {
            append(lower(c));
            afterWord = isAlpha(c) || isDigit(c);
            ++p;
            continue;
        }
        float sign = 1.0f;
        if (signedNumber) {
            sign = c == '-' ? -1.0f : 1.0f;
            ++p;
        }
        float value = sign * readNumber(p);
        if (d.count == 0)
            value *= side;
        append('#');
        const char* unit = p;
        while (isSpace(*unit))
            ++unit;
        float scale = 1.0f;
        if (startsWithUnit(unit, "ms")) {
            scale = 0.001f;
            append('s');
            p = unit + 2;
        } else if (startsWithUnit(unit, "khz")) {
            scale = 1000.0f;
            append('h');
            append('z');
            p = unit + 3;
        }
        if (d.count < maxNumbers) {
            d.raw[d.count] = value;
            d.scaled[d.count] = value * scale;
        }
        ++d.count;
        afterWord = true;
    }
    d.skeleton[n] = '\0';
}

unsigned lastValue(const synth_metapatch_type_t& type)
{
    if (type.kind == synth_metapatch_kind_ordinal)
        return type.ordinal_value_count > 0 ? static_cast<unsigned>(type.ordinal_value_count - 1) : 0u;
    return type.max;
}

unsigned distance(unsigned a, unsigned b) { return a > b ? a - b : b - a; }

// Picks among candidate values: the smaller score, then the value nearer to `current`.
struct chooser_t {
    unsigned current;
    bool found = false;
    unsigned best = 0;
    float bestScore = 0.0f;

    void offer(unsigned value, float score)
    {
        constexpr float tolerance = 1e-5f;
        const float slack = tolerance * (1.0f + std::fabs(bestScore));
        if (!found || score < bestScore - slack
            || (score <= bestScore + slack && distance(value, current) < distance(best, current))) {
            found = true;
            best = value;
            bestScore = score;
        }
    }
};

} // namespace

int synth_metapatch_value_text(char* out, size_t size, const synth_metapatch_type_t& type, unsigned char value,
                               const synth_metapatch_param_coords_t& coords, unsigned char* patch, bool short_names)
{
    synth_format_text_t t(out, size);
    switch (type.kind) {
    case synth_metapatch_kind_continuous:
        return type.format != nullptr ? type.format(out, size, value, coords, patch) : 0;
    case synth_metapatch_kind_integer:
        t.print("%u", static_cast<unsigned>(value));
        return t.length();
    default: {
        if (value >= type.ordinal_value_count)
            return 0;
        const auto& named = type.ordinal_values[value];
        const char* name = short_names && named.short_name != nullptr ? named.short_name : named.name;
        t.print("%s", name != nullptr ? name : "");
        return t.length();
    }
    }
}

bool synth_metapatch_value_parse(const synth_metapatch_type_t& type, const char* text, unsigned char current,
                                 const synth_metapatch_param_coords_t& coords, unsigned char* patch,
                                 unsigned char& out)
{
    if (text == nullptr)
        return false;
    char typed[textSize];
    normalise(text, typed, sizeof typed);
    if (typed[0] == '\0')
        return false;
    const unsigned last = lastValue(type);
    const int variants = type.kind == synth_metapatch_kind_ordinal ? 2 : 1;
    char shown[textSize], normalisedShown[textSize];
    const auto textOf = [&](unsigned v, int variant) {
        if (synth_metapatch_value_text(shown, sizeof shown, type, static_cast<unsigned char>(v), coords, patch,
                                       variant == 1) <= 0)
            return false;
        normalise(shown, normalisedShown, sizeof normalisedShown);
        return true;
    };

    // 1. The text of some values, exactly.
    chooser_t exact { current };
    for (unsigned v = type.min; v <= last; ++v)
        for (int variant = 0; variant < variants; ++variant)
            if (textOf(v, variant) && std::strcmp(normalisedShown, typed) == 0)
                exact.offer(v, 0.0f);
    if (exact.found) {
        out = static_cast<unsigned char>(exact.best);
        return true;
    }

    decomposed_t wanted;
    decompose(text, wanted);
    chooser_t nearest { current };
    if (wanted.count == 0) {
        // 3. Words only: a part of a value's text.
        if (std::strlen(typed) < 2)
            return false;
        for (unsigned v = type.min; v <= last; ++v)
            for (int variant = 0; variant < variants; ++variant)
                if (textOf(v, variant) && std::strstr(normalisedShown, typed) != nullptr)
                    nearest.offer(v, 0.0f);
    } else if (wanted.count <= maxNumbers) {
        // 2. Numbers, compared with those of texts of the same words and units.
        const bool bare = std::strcmp(wanted.skeleton, "#") == 0;
        decomposed_t candidate;
        for (unsigned v = type.min; v <= last; ++v) {
            if (!textOf(v, 0))
                continue;
            decompose(shown, candidate);
            if (bare) {
                if (candidate.count >= 1 && candidate.count <= maxNumbers)
                    nearest.offer(v, std::fabs(candidate.raw[0] - wanted.raw[0]));
                continue;
            }
            if (std::strcmp(candidate.skeleton, wanted.skeleton) != 0)
                continue;
            float score = 0.0f;
            for (int i = 0; i < wanted.count; ++i)
                score += std::fabs(candidate.scaled[i] - wanted.scaled[i]);
            nearest.offer(v, score);
        }
    }
    if (!nearest.found)
        return false;
    out = static_cast<unsigned char>(nearest.best);
    return true;
}
