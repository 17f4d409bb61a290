#pragma once
// The real editor in a focused test window at the size of the program's window, connected to the
// simulated synthesizer and ready; popup menus it opens are found on the desktop.
#include "tests/gui/control_harness.h"
#include "tests/gui/livelink_fixture.h"

class EditorWindowFixture : public LinkFixture {
public:
    void SetUp() override
    {
        LinkFixture::SetUp();
        harness.window.setBounds(0, 0, 1300, 720);
        harness.add(*editor, { 0, 0, 1250, 690 });
        startReady();
    }
    void TearDown() override
    {
        MVETest::dismissModalComponents();
        // Menu windows go away asynchronously; the look and feel they draw with must outlive them.
        juce::PopupMenu::dismissAllActiveMenus();
        MVETest::pumpUntil([] { return topMenu() == nullptr; });
        harness.window.removeAllChildren();
        LinkFixture::TearDown();
    }

    // The newest menu window on the desktop (a submenu opens as a window of its own), or null.
    static juce::Component* topMenu()
    {
        juce::Component* menu = nullptr;
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent(i); c != nullptr && c->getName() == "menu")
                menu = c;
        return menu;
    }

    ControlHarness harness;
    int time = 0;
};
