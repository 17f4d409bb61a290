#pragma once
#include <juce_core/juce_core.h>

// The text of a schema string, which may be null (read as empty).
juce::String MVESchemaText(const char* text);
