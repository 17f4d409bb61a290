#pragma once
#include <juce_core/juce_core.h>

// The text of a patch name. Names come from the synthesizer and from files as bytes: they read
// as UTF-8 when they are valid UTF-8, else byte by byte (each byte one character), so that no
// name is lost or rejected. Reads at most `capacity` bytes.
inline juce::String MVEPatchNameToString(const char* name, size_t capacity = 17)
{
    size_t n = 0;
    while (n < capacity && name[n] != 0)
        ++n;
    if (juce::CharPointer_UTF8::isValidString(name, static_cast<int>(n)))
        return juce::String::fromUTF8(name, static_cast<int>(n));
    juce::String text;
    text.preallocateBytes(2 * n + 1);
    for (size_t i = 0; i < n; ++i)
        text += juce::String::charToString(static_cast<juce::juce_wchar>(static_cast<unsigned char>(name[i])));
    return text;
}
