#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

// The Library panel's colour filter: the nine patch colours as swatches in a row. Each click turns
// a colour on or off; while none is on every colour is shown, else only those that are on (the
// others are drawn faded).
class MVELibraryColourFilter : public juce::Component {
public:
    static constexpr int colourCount = 9;

    MVELibraryColourFilter();

    // Bit c: colour c is on. 0: none is on.
    uint16_t getSelection() const { return selection; }
    void setSelection(uint16_t bits);
    // The colours a search shows: those on, or all nine while none is.
    uint16_t shownColours() const { return selection != 0 ? selection : uint16_t(0x1FF); }

    // The swatch of colour c, in this component's coordinates.
    juce::Rectangle<int> swatchBounds(int colour) const;

    std::function<void()> onChange;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void lookAndFeelChanged() override { repaint(); }

private:
    uint16_t selection = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVELibraryColourFilter)
};

// A five-pointed star, points up, in the unit square: a result's star and the favourites filter.
const juce::Path& MVELibraryStarPath();

// A filter that is on or off (favourites only, hidden shown): a rounded box with its text, or the
// star when `star` is set, filled in the highlight colour while on. A click toggles it; it never
// takes the keyboard focus.
class MVELibraryFilterToggle : public juce::Button {
public:
    MVELibraryFilterToggle(const juce::String& text, const juce::String& tooltip, bool star);

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    juce::Font font { 13.0f };
    bool drawsStar = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVELibraryFilterToggle)
};
