#include "tests/gui/gui_test_support.h"
#include "editor/platform.h"

#include "app/assertion_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace juce {
// The framework's own dispatch step (juce_events). MessageManager::runDispatchLoopUntil does the
// same but only exists when modal loops are permitted, and they are not.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace MVETest {

namespace {

void dispatchOnce()
{
    // Sleeping a millisecond when the queue is empty keeps the waiting loops from spinning at full
    // load.
    if (!juce::dispatchNextMessageOnSystemQueue(true))
        juce::Thread::sleep(1);
}

} // namespace

bool pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        // The condition is tested before the clock, so one that already holds succeeds even with a
        // zero deadline.
        if (std::chrono::steady_clock::now() > end)
            return false;
        dispatchOnce();
    }
    return true;
}

void pumpFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
        dispatchOnce();
}

juce::File useTemporaryHome()
{
    // This only picks an unused name; the folder itself is made by the next call.
    auto home = juce::File::createTempFile("home");
    home.createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    return home;
}

juce::AlertWindow* findAlertWindow(const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)))
            if (alert->getName() == title)
                return alert;
    return nullptr;
}

void dismissModalComponents()
{
    auto* modal = juce::ModalComponentManager::getInstance();
    modal->cancelAllModalComponents();
    pumpUntil([modal] { return modal->getNumModalComponents() == 0; });
}

} // namespace MVETest

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // No test writes to the user's own library: editors made without a library of their own share
    // one in a temporary folder.
    const auto library = juce::File::getSpecialLocation(juce::File::tempDirectory)
                             .getChildFile("gui-tests-library-" + juce::Uuid().toString());
    setenv("MORVANE_LIBRARY", library.getChildFile("library.sqlite3").getFullPathName().toRawUTF8(), 1);
    // A failed framework assertion fails the running test, which goes on, so one run lists them all.
    MVEInstallAssertionHook([](const juce::String& line) { ADD_FAILURE() << line; });
    juce::ScopedJuceInitialiser_GUI framework;
    const int result = RUN_ALL_TESTS();
    // A question to the display's OpenGL still running ends before the framework closes its
    // display; left to the end of the program, its wait can deadlock with the driver's own exit.
    MVEOpenGLKindOfDisplay();
    library.deleteRecursively();
    return result;
}

double MVETest::contrastRatio(juce::Colour a, juce::Colour b)
{
    auto luminance = [](juce::Colour c) {
        auto channel = [](juce::uint8 v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.getRed()) + 0.7152 * channel(c.getGreen()) + 0.0722 * channel(c.getBlue());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the lighter colour as the numerator makes the order of the arguments irrelevant:
    // black and white give 1.05 / 0.05 = 21 either way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
