#pragma once
#include <juce_core/juce_core.h>

#include <functional>

// Debug builds of the framework write a failed assertion to the current logger as the line
// "JUCE Assertion failure in <file>:<line>". With MORVANE_ASSERTIONS_FAIL=1 in the environment
// (the test registrations set it) this hook makes such a line a failure: it prints the line and the
// stack that led to it on stderr, then calls `fail` with the line, or aborts when none is given.
// Without the variable every line is printed as the framework prints it. Installs nothing when a
// logger is already current, so the GUI tests' hook outlives the application objects they make.
void MVEInstallAssertionHook(std::function<void(const juce::String& line)> fail = {});
