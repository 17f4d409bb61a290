#pragma once
#include "views/hover_help.h"
#include "views/interfaces.h"
#include "views/text_image.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// The patch load box of the status bar: the load in percent as a bar and a label. It shows the
// editor's estimate, or after a double-click the load the synthesizer measured (colours swapped).
class MVECPULoadComponent : public MVEHoverHelp<juce::Component> {
public:
    explicit MVECPULoadComponent(MVEEditor& editor);

    // Shows `value` percent; nothing happens when it is already shown. Allocates nothing.
    void setCPULoad(uint8_t value);
    uint8_t cpuLoad() const { return value; }
    const juce::String& labelText() const { return label; }
    bool isMeasured() const { return measured; }

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void lookAndFeelChanged() override;

private:
    bool measured = false;
    juce::String label;
    uint8_t value = 0;
    juce::Font labelFont { 11.0f, juce::Font::bold };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVECPULoadComponent)
};

// One small meter of the status bar: the level of one performance input, as a bar growing
// upward, or from the centre outward when bidirectional, under its title.
class MVEValueMeterComponent : public MVEHoverHelp<juce::Component> {
public:
    explicit MVEValueMeterComponent(MVEEditor& editor);

    // Called on a popup-menu click while enabled; may be empty.
    std::function<void()> onRightClick;

    // Shows `v` (0..1, or -1..1 when bidirectional); repaints only when it changed.
    void setValue(float v);
    void setTitle(const juce::String& newTitle);
    void setBidirectional(bool isBidirectional);

    float getValue() const { return value; }
    const juce::String& getTitle() const { return title; }

    void paint(juce::Graphics& g) override;
    void resized() override {}
    void mouseDown(const juce::MouseEvent& event) override;
    void lookAndFeelChanged() override;

private:
    juce::String title;
    float value = 0.0f;
    bool bidirectional = false;
    juce::Font titleFont { 11.0f, juce::Font::bold };
    MVETextImage titleImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEValueMeterComponent)
};
