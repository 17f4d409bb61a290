#pragma once
#include "look/colour_scheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The look and feel every window is drawn with, parameterised by a colour scheme. The
// application owns the current one and replaces it (MakeMVELookAndFeel) when the scheme changes.
class MVELookAndFeelBase : public juce::LookAndFeel_V4 {
public:
    virtual void setScheme(MVEColourScheme scheme) = 0;
    virtual MVEColourScheme getScheme() const = 0;
};

std::unique_ptr<MVELookAndFeelBase> MakeMVELookAndFeel(MVEColourScheme scheme);

// The Lato typefaces, loaded once from the program's data and shared by every look and feel.
// They go with the framework's other shared objects when it shuts down, before the static objects
// that count its live glyphs and paths are destroyed (which would take them for leaks).
class MVELookAndFeelFonts : private juce::DeletedAtShutdown {
public:
    static const MVELookAndFeelFonts& instance();

    juce::Typeface::Ptr regular, italic, bold, boldItalic;

    ~MVELookAndFeelFonts() override;
    JUCE_DECLARE_SINGLETON(MVELookAndFeelFonts, false)

private:
    MVELookAndFeelFonts();
};
