/*
 * Decodes schema strings as UTF-8, testing for null before converting.
 */
#include "views/schema_text.h"

juce::String MVESchemaText(const char* text)
{
    return text != nullptr ? juce::String::fromUTF8(text) : juce::String();
}
