/*
 * Splits typed text into words for a full-text expression, or builds a LIKE pattern when it finds
 * none, so at most one of the two results is set. Blank or empty text leaves both empty, which
 * collect() treats as no text filter.
 */
#include "library/search_text.h"

#include <utility>

namespace morvane_library {

namespace {

bool is_word_byte(unsigned char c)
{
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so such a character is never
    // cut in two.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

bool is_blank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

search_text_t search_text(std::string_view typed)
{
    search_text_t out;
    size_t i = 0;
    while (i < typed.size()) {
        while (i < typed.size() && !is_word_byte(static_cast<unsigned char>(typed[i])))
            ++i;
        const size_t start = i;
        while (i < typed.size() && is_word_byte(static_cast<unsigned char>(typed[i])))
            ++i;
        if (i == start)
            break;
        // A word holds no quote, so quoting it needs no escaping.
        if (!out.match.empty())
            out.match.push_back(' ');
        out.match.push_back('"');
        out.match.append(typed.data() + start, i - start);
        out.match.push_back('"');
        // Only a word that touches the end is a prefix: `warm pa` gives "warm" "pa"*, while a
        // trailing space drops the star.
        if (i == typed.size())
            out.match.push_back('*');
    }
    if (out.match.empty()) {
        size_t first = 0, last = typed.size();
        while (first < last && is_blank(static_cast<unsigned char>(typed[first])))
            ++first;
        while (last > first && is_blank(static_cast<unsigned char>(typed[last - 1])))
            --last;
        if (first < last) {
            std::string like;
            like.reserve(2 * (last - first) + 2);
            like.push_back('%');
            for (char c : typed.substr(first, last - first)) {
                // Typed `_%` becomes `%\_\%%`, which finds those two characters literally.
                if (c == '%' || c == '_' || c == '\\')
                    like.push_back('\\');
                like.push_back(c);
            }
            like.push_back('%');
            out.like = std::move(like);
        }
    }
    return out;
}

} // namespace morvane_library
