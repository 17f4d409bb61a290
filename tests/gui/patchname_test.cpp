/*
 * Checks how the bytes of a patch name become display text, for well-formed, broken, empty and
 * unterminated names.
 */
#include "views/patchname.h"

#include <gtest/gtest.h>

TEST(PatchName, ReadsUtf8AndFallsBackToBytes)
{
    struct name_case {
        const char* what;
        const char* bytes;
        juce::String expected;
    };
    // The literal "A\xFF" "B" is split because B is a hex digit and would otherwise join the
    // escape.
    const name_case cases[] = {
        { "plain", "Bass 1", "Bass 1" },
        { "valid UTF-8", "Caf\xC3\xA9", juce::String::fromUTF8("Caf\xC3\xA9") },
        { "a lone high byte", "A\xFF" "B", juce::String::charToString(juce::juce_wchar('A')) + juce::String::charToString(juce::juce_wchar(0xFF)) + "B" },
        { "a cut UTF-8 sequence", "x\xC3", juce::String::charToString(juce::juce_wchar('x')) + juce::String::charToString(juce::juce_wchar(0xC3)) },
        { "empty", "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MVEPatchNameToString(c.bytes), c.expected) << c.what;

    // No terminator here: with a capacity of 3, D must stay out of the result.
    const char unterminated[4] = { 'A', 'B', 'C', 'D' };
    EXPECT_EQ(MVEPatchNameToString(unterminated, 3), "ABC") << "never reads past the capacity";
}
