/*
 * Installs a process-wide JUCE logger that passes ordinary messages on and, when the environment
 * asks for it, turns a failed framework assertion into a printed stack and then a handler call or
 * an abort.
 */
#include "app/assertion_hook.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace
{
bool assertionsFail()
{
    // Just the exact value "1" counts; unset, empty or "true" leaves assertions as plain log
    // output.
    const char* value = std::getenv("MORVANE_ASSERTIONS_FAIL");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

void printStack()
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's trace has source files and lines.
    __sanitizer_print_stack_trace();
#else
    std::fputs(juce::SystemStats::getStackBacktrace().toRawUTF8(), stderr);
#endif
}

class AssertionLogger final : public juce::Logger {
public:
    AssertionLogger(bool failing, std::function<void(const juce::String&)> fail)
        : failing(failing), fail(std::move(fail))
    {
    }

    void logMessage(const juce::String& message) override
    {
        if (!failing || !message.startsWith("JUCE Assertion failure")) {
            juce::Logger::outputDebugString(message);
            return;
        }
        std::fprintf(stderr, "%s\n", message.toRawUTF8());
        printStack();
        // Flushed here because abort() need not flush open streams.
        std::fflush(stderr);
        if (fail)
            fail(message);
        else
            std::abort();
    }

private:
    const bool failing;
    const std::function<void(const juce::String&)> fail;
};
} // namespace

// The static logger is built by the first call that gets past the check, so that call alone fixes
// `fail` and the environment's answer.
void MVEInstallAssertionHook(std::function<void(const juce::String& line)> fail)
{
    if (juce::Logger::getCurrentLogger() != nullptr)
        return;
    // Never destroyed: assertions can fire while static objects are torn down after main.
    static auto* logger = new AssertionLogger(assertionsFail(), std::move(fail));
    juce::Logger::setCurrentLogger(logger);
}
