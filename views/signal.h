#pragma once
#include "link/core/snapshot.h"
#include "views/hover_help.h"
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// A diagram of the patch's audio path: oscillators, the main and aux mixers, the effects on the
// row of the bus each processes, pan, reverb and output. The line from each oscillator to each
// mixer is the brighter the louder it is mixed into that bus, from the patch and, while feedback
// runs, from the snapshots. A click on a box focuses its module.
class MVESignalComponent : public juce::Component {
public:
    // One box of the diagram, standing for one module slot.
    class ModuleComponent : public MVEHoverHelp<juce::Component> {
    public:
        ModuleComponent(MVEEditor& editor, synth_metapatch_module_coords_t coords);

        void setTitle(const juce::String& t) { title = t; }
        void setPresent(bool p) { present = p; }
        bool isPresent() const { return present; }
        const juce::String& getTitle() const { return title; }

        void paint(juce::Graphics& g) override;
        void mouseDown(const juce::MouseEvent&) override;
        void lookAndFeelChanged() override { repaint(); }

    private:
        MVEEditor& editor;
        juce::String title;
        synth_metapatch_module_coords_t coords;
        bool present = false;
        juce::Font font;
    };

    explicit MVESignalComponent(MVEEditor& editor);

    void patchDidUpdate(const synth_patch_update_t& update);
    void moduleDidFocus(synth_metapatch_module_coords_t) {}
    void updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot);
    void clearFeedback();

    // 0..1: main-bus level of oscillators 1..3, then their aux-bus level.
    const std::array<float, 6>& getAmplitudes() const { return amplitudes; }
    // Row of each effect box: 0 main, 1 aux, anything else both.
    const std::array<uint8_t, 5>& getEffectBuses() const { return effectBuses; }
    ModuleComponent& oscillatorBox(int i) { return *oscillators[static_cast<size_t>(i)]; }
    ModuleComponent& effectBox(int j) { return *effects[static_cast<size_t>(j)]; }
    ModuleComponent& mainBox() { return main; }
    ModuleComponent& auxBox() { return aux; }
    // The colour of the line from oscillator i (0..2) to the aux (bus 1) or main (bus 0) mixer.
    juce::Colour lineColour(int oscillator, int bus) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override { repaint(); }

private:
    bool updateAmplitudes(const unsigned char* patch);
    bool updateAmplitudes(const unsigned char* patch, const synth_patch_snapshot_t& snapshot);
    void updateSlotBox(ModuleComponent& box, synth_metapatch_module_coords_t coords);
    void repaintAmplitudes() { repaint(); }

    MVEEditor& editor;
    std::array<std::unique_ptr<ModuleComponent>, 3> oscillators;
    std::array<std::unique_ptr<ModuleComponent>, 5> effects;
    ModuleComponent main, aux, reverb, pan, out;
    std::array<float, 6> amplitudes {};
    std::array<uint8_t, 5> effectBuses {};
    bool feedbackActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVESignalComponent)
};
