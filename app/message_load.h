#pragma once
#include <juce_events/juce_events.h>

#include <memory>

// A load on the message thread for tests of the real program: with the simulated synthesizer
// enabled and MORVANE_TEST_MESSAGE_LOAD="BUSY/PERIOD" (milliseconds) in the environment, the
// message thread is kept busy for BUSY ms every PERIOD ms, as a slow view rebuild keeps it on a
// loaded machine. Timers are then late and catch up, the way they do for a real user.
class MVEMessageLoad : private juce::Timer {
public:
    MVEMessageLoad(int busyMs, int periodMs);
    ~MVEMessageLoad() override;

    // The load the environment asks for; null when none is asked for or the text is malformed.
    static std::unique_ptr<MVEMessageLoad> fromEnvironment();
    // Reads "BUSY/PERIOD": 1 <= BUSY, PERIOD <= 1000; false for anything else.
    static bool parse(const char* text, int& busyMs, int& periodMs);

private:
    void timerCallback() override;

    const int busyMs;
};
