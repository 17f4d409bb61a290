#pragma once
#include "views/deferred_repaint.h"
#include "views/param_component.h"
#include "views/timer.h"
#include "views/value_entry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Maps a drag step (pixels) to a value change: gain `low_gain` up to `low_threshold` pixels per
// event, `high_gain` from `high_threshold` on, linear in between. Slow drags are precise, fast
// ones cover the range quickly.
struct sigmoid_t {
    float low_gain, high_gain, low_threshold, high_threshold;

    float operator()(float x) const
    {
        const float m = std::abs(x);
        float gain = low_gain;
        if (m >= high_threshold)
            gain = high_gain;
        else if (m > low_threshold)
            gain = low_gain + (high_gain - low_gain) * (m - low_threshold) / (high_threshold - low_threshold);
        return x * gain;
    }
};

// The rotary knob of a continuous parameter: vertical drag (Shift: one unit per event), double
// click to reset, a value bubble after a hover delay, the live value from feedback snapshots as a
// second pointer, and a context menu. A macro knob of the matrix modules stands for a value
// source and lights up while a mapping uses that source.
class MVEParamKnob : public MVEParamComponent, private MVEDeferredRepaints::Client {
public:
    static constexpr sigmoid_t dragCurve { 1.0f, 5.0f, 2.0f, 17.0f };
    static constexpr int bubbleDelayMs = 350;
    static constexpr int repaintIntervalMs = MVEDeferredRepaints::intervalMs;

    MVEParamKnob(MVEEditor& editor, synth_metapatch_param_coords_t coords, const synth_metapatch_param_t& param);
    ~MVEParamKnob() override;

    void update(unsigned char value, int paramIndex) override;
    void clearFeedback() override;
    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot) override;
    // A knob standing for a source follows every answer for its in-use light.
    FeedbackInterest feedbackInterest() const override
    {
        return representsSource ? FeedbackInterest::everyAnswer : FeedbackInterest::reportedValue;
    }
    // Only for a parameter of the slot's current module type that has a value type.
    // "Reset", "Enter value...", then for a knob standing for a source "Add mapping to..." and
    // "Go to..." its mappings, and for a mappable parameter "Add mapping from..." and "Go to..."
    // its mappings.
    static constexpr int enterValueItemId = 2;
    // The dial with its ticks.
    juce::Rectangle<int> faceArea() const override;
    juce::PopupMenu buildMenu() override;
    void handleMenuResult(int result) override;

    // The field over the knob that takes a typed value as the knob shows values ("70%",
    // "-12 st", "1.5 s"): Return sets the nearest value as one undo step or shows a hint.
    void showValueEntry();
    MVEValueEntry* getValueEntry() const { return valueEntry.get(); }

    unsigned char getValue() const { return value; }
    unsigned char getFeedbackValue() const { return feedbackValue; }
    bool isFeedbackActive() const { return feedbackActive; }
    bool isSourceInUse() const { return sourceInUse; }
    bool isBipolar() const { return bipolar; }
    bool isBubbleShown() const { return bubbleShown; }
    bool isDragging() const { return dragging; }
    // The value source this knob stands for (0 for none).
    uint8_t getValueSource() const { return valueSource; }
    juce::String getBubbleText() const { return bubble.getText(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void lookAndFeelChanged() override { repaint(); }

    // The value bubble: one line of text next to the knob, in the knob's parent, on top.
    class PopupDisplay : public juce::BubbleComponent {
    public:
        explicit PopupDisplay(MVEParamKnob& owner);
        void setText(const juce::String& text);
        const juce::String& getText() const { return text; }
        void getContentSize(int& width, int& height) override;
        void paintContent(juce::Graphics& g, int width, int height) override;

    private:
        MVEParamKnob& owner;
        juce::Font font;
        juce::String text;
    };

protected:
    void cancelGesture() override;
    // The bubble shows after a delay while hovered, and goes with the hover.
    void hoverBegan(const juce::MouseEvent& e) override;
    void hoverEnded() override;
    bool stepsByWheel() const override { return true; }
    juce::String helpHint() const override;

private:
    void deferredRepaint() override;
    // The whole knob, or only the circle the pointers turn in (where a moved live value shows).
    void scheduleRepaint();
    void schedulePointerRepaint();
    void showBubble();
    void hideBubble();
    void updateBubbleText();
    // The value's text as the bubble shows it (without the row header), or empty.
    juce::String valueText(unsigned char v) const;
    bool acceptTypedValue(const juce::String& text);
    void endGesture();
    void paintStill(juce::Graphics& g, juce::Colour background, juce::Colour arcColour) const;
    const juce::Image& stillImage(juce::Colour background, juce::Colour arcColour) const;
    // Position on the travel, 0..1, with the centre of a bipolar knob caught at exactly 0.5.
    float positionOf(unsigned char v) const;

    unsigned char value = 0;
    unsigned char feedbackValue = 0;
    float lastDistance = 0.0f;
    bool feedbackActive = false;
    bool sourceInUse = false;
    bool dragging = false;
    bool bubbleShown = false;
    bool bipolar = false;
    bool representsSource = false;
    uint8_t valueSource = 0;
    PopupDisplay bubble { *this };
    std::unique_ptr<MVEValueEntry> valueEntry;
    MVETimer bubbleTimer;

    // Geometry of the travel, computed in resized(); ticks, track and body are made there, the
    // value's arc when a paint finds the value changed (`valueArcValue` is the value it shows).
    juce::Point<float> centre;
    float radius = 1.0f, arcRadius = 1.0f, thickness = 1.5f;
    juce::Path ticks, track, body, valueArc;
    int valueArcValue = -1;
    juce::Rectangle<int> pointerArea;
    bool wholeRepaintPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEParamKnob)
};
