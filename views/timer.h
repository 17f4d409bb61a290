#pragma once
#include <juce_events/juce_events.h>

#include <functional>
#include <utility>

// A timer bound to one task: every tick calls the callback given at construction.
class MVETimer : public juce::Timer {
public:
    MVETimer() = default;
    explicit MVETimer(std::function<void()> callback) : callback(std::move(callback)) {}

    void setCallback(std::function<void()> c) { callback = std::move(c); }

    // Restarts the timer as a one-shot of `milliseconds` unless it already runs.
    void startIfIdle(int milliseconds)
    {
        if (!isTimerRunning())
            startTimer(milliseconds);
    }

    void timerCallback() override
    {
        if (callback)
            callback();
    }

private:
    std::function<void()> callback;
};
