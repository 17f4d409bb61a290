#include "app/assertion_hook.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

// The GUI tests' main installs the hook with a callback that fails the running test; the test
// registration sets MORVANE_ASSERTIONS_FAIL=1.
TEST(AssertionHook, AFrameworkAssertionFailsTheRunningTestAndOtherLinesDoNot)
{
    const char* failing = std::getenv("MORVANE_ASSERTIONS_FAIL");
    if (failing == nullptr || std::strcmp(failing, "1") != 0)
        GTEST_SKIP() << "MORVANE_ASSERTIONS_FAIL is not 1";
    juce::Logger::writeToLog("an ordinary line");
#if JUCE_DEBUG
    // The whole path: the framework's assertion macro, its logging, the hook.
    EXPECT_NONFATAL_FAILURE(jassertfalse, "assertion_hook_test.cpp");
#else
    // Without assertions compiled in, the line the framework would log.
    EXPECT_NONFATAL_FAILURE(juce::Logger::writeToLog("JUCE Assertion failure in some_file.cpp:12"), "some_file.cpp:12");
#endif
}
