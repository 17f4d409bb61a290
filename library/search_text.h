#pragma once
// What the user types into the library's search field, turned into a full-text query that
// searches it as text: every word becomes a quoted FTS5 string, so quotes, %, *, -, NEAR, AND,
// OR, NOT and parentheses never act as query syntax. Words are split where the full-text
// tokenizer splits them (anything but ASCII letters, digits and non-ASCII characters), and all
// must match; the word being typed (the last one, when the text does not end with a separator)
// matches as a prefix.
#include <string>
#include <string_view>

namespace morvane_library {

struct search_text_t
{
    // The FTS5 MATCH expression, empty when the text holds no word.
    std::string match;
    // Set when the text holds only separators such as "%" or "-": such text is looked for as a
    // substring of the latest name instead (a LIKE pattern with its wildcards escaped by '\').
    std::string like;
};

search_text_t search_text(std::string_view typed);

} // namespace morvane_library
