// Names typed by the user: the characters the synthesizer shows, accented letters mapped to their
// base letter, 15 bytes, spaces trimmed at both ends, and nothing left refused. Names nobody gave,
// and the name a save gives them.
#include "patch/name_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TypedPatchName, RenameKeepsWhatTheSynthesizerShows)
{
    const struct {
        const char* typed;
        const char* stored; // "" means refused
    } cases[] = {
        { "Bass 2", "Bass 2" },
        { "X", "X" },
        { "   ", "" },
        { "", "" },
        { "  Pad  ", "Pad" },
        { "\xE6\x97\xA5\xE6\x9C\xAC", "" },                         // CJK only
        { " \xE2\x98\x83 Lead", "Lead" },                              // a dropped sign before a space
        { "Caf\xC3\xA9 No\xC3\xABl", "Cafe Noel" },
        { "\xC3\x85ngstr\xC3\xB6m", "Angstrom" },
        { "Stra\xC3\x9F" "e", "Strasse" },
        { "\xC5\x93uvre \xC5\x81\xC3\xB3" "d\xC5\xBA", "oeuvre Lodz" },
        { "Bass~<2>", "Bass2" },                                       // ASCII it does not show
        { "ABCDEFGHIJKLMNOPQR", "ABCDEFGHIJKLMNO" },
        { "ABCDEFGHIJKLMN\xC2\xB0", "ABCDEFGHIJKLMN" },               // the degree sign would be cut
        { "ABCDEFGHIJKLM\xC2\xB0", "ABCDEFGHIJKLM\xC2\xB0" },
        { "ABCDEFGHIJKLMN \xC3\xA9", "ABCDEFGHIJKLMN" },              // the cut leaves a space at the end
        { "           Twelve chars", "Twelve chars" },                 // leading spaces do not count
        { "\xC3", "" },                                                // a cut character
        { "a\xFF" "b", "ab" },                                         // not UTF-8
    };
    for (const auto& c : cases) {
        char name[synth_patch_name_size];
        std::memset(name, 'x', sizeof name);
        const size_t n = synth_patch_name_for_rename(c.typed, name);
        EXPECT_STREQ(name, c.stored) << c.typed;
        EXPECT_EQ(n, std::string(c.stored).size()) << c.typed;
        EXPECT_LE(n, synth_patch_name_kept_bytes);
        EXPECT_EQ(name[synth_patch_name_size - 1], 0);
    }
}

TEST(TypedPatchName, FilterFitsTheRoomLeftWithoutCuttingACharacter)
{
    const struct {
        const char* typed;
        size_t capacity;
        const char* kept;
    } cases[] = {
        { "Caf\xC3\xA9", 16, "Cafe" },
        { "ab", 2, "a" },
        { "ab", 1, "" },
        { "a\xC2\xB0", 3, "a" },           // the degree sign needs two bytes
        { "\xC3\x86on", 3, "AE" },         // a ligature becomes two letters
        { "  x ", 16, "  x " },            // typing keeps spaces: trimming is for the result
        { "Tab\there", 16, "Tabhere" },
    };
    for (const auto& c : cases) {
        char out[32];
        EXPECT_EQ(synth_patch_name_filter(c.typed, out, c.capacity), std::string(c.kept).size()) << c.typed;
        EXPECT_STREQ(out, c.kept) << c.typed;
    }
}

TEST(UnnamedPatch, WhichNamesNobodyGaveAndWhatASaveCallsThem)
{
    const struct {
        const char* name;
        bool unnamed;
    } names[] = {
        { "(empty)", true },      { "(random)", true },  { "(empty) ", false }, { "(empty", false },
        { "(Empty)", false },     { "", false },         { "User1", false },    { "(random)2", false },
    };
    for (const auto& c : names)
        EXPECT_EQ(synth_patch_name_is_unnamed(c.name), c.unnamed) << c.name;

    const struct {
        size_t place;
        const char* name;
    } places[] = { { 0, "User1" }, { 9, "User10" }, { 199, "User200" } };
    for (const auto& c : places) {
        char name[synth_patch_name_size];
        std::memset(name, 'x', sizeof name);
        synth_patch_name_for_place(c.place, name);
        EXPECT_STREQ(name, c.name);
        EXPECT_FALSE(synth_patch_name_is_unnamed(name));
    }
}
