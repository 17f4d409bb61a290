/*
 * Stalls the message thread at regular intervals by sleeping in a timer callback, when the
 * environment asks for it and the simulator is enabled.
 */
#include "app/message_load.h"

#include "link/midi_ports.h"

#include <cstdio>
#include <cstdlib>

MVEMessageLoad::MVEMessageLoad(int busy, int periodMs) : busyMs(busy)
{
    startTimer(periodMs);
}

MVEMessageLoad::~MVEMessageLoad()
{
    stopTimer();
}

bool MVEMessageLoad::parse(const char* text, int& busy, int& period)
{
    if (text == nullptr)
        return false;
    int consumed = 0;
    // The width of four keeps the numbers from overflowing, and %n is not counted in the result.
    // "20/100" sets consumed to 6, the end of the text; "20/100x" also gives 6, but finds the x
    // there and is refused.
    if (std::sscanf(text, "%4d/%4d%n", &busy, &period, &consumed) != 2 || text[consumed] != '\0')
        return false;
    return busy >= 1 && busy <= 1000 && period >= 1 && period <= 1000;
}

std::unique_ptr<MVEMessageLoad> MVEMessageLoad::fromEnvironment()
{
    // Only a run against the simulated synthesizer can be a test run.
    const char* text = std::getenv("MORVANE_TEST_MESSAGE_LOAD");
    int busy = 0, period = 0;
    if (text == nullptr || !MVEMidiPorts::simulatorEnabled())
        return nullptr;
    if (!parse(text, busy, period)) {
        std::fprintf(stderr, "Morvane Editor: MORVANE_TEST_MESSAGE_LOAD is not BUSY/PERIOD in ms: %s\n", text);
        return nullptr;
    }
    return std::make_unique<MVEMessageLoad>(busy, period);
}

void MVEMessageLoad::timerCallback()
{
    // Blocking, as work on the message thread blocks it.
    juce::Thread::sleep(busyMs);
}
