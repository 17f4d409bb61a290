#pragma once
// The Variations window's contents. The hill-climb page shows sixteen candidates as pads; a
// click auditions one and picks it after the picks so far (keys 1 to 3 on a pad set its rank, 0
// unpicks it); "Next" breeds the next generation from the picks, "Back" returns to the one
// before, "Start over" breeds from the edited patch again, and "Keep" loads the auditioned
// candidate into the editor. The morph page blends two patches the editor holds, auditioning
// at most ten times a second while its slider moves. Both pages share the section locks.
#include "patch/hill_climb.h"
#include "views/variations_host.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class MVEVariationsComponent : public juce::Component, private juce::Timer {
public:
    explicit MVEVariationsComponent(MVEVariationsHost& host);
    ~MVEVariationsComponent() override;

    enum class Page { hillClimb, morph };
    void showPage(Page page);
    Page currentPage() const { return page; }

    // The editor loaded another patch: the climb starts over from it, and the morph's ends are
    // chosen again from what the editor holds.
    void editedPatchDidChange();
    // What the editor offers as the morph's ends changed (the Library panel's selection): the
    // lists are read again, keeping the chosen ends where they are still offered.
    void morphSourcesDidChange();
    // The locks changed elsewhere (a control's menu): the toggles show them again.
    void locksDidChange();

    // What the controls do, for the pads, the buttons and tests alike.
    void clickPad(int index);
    void rankPad(int index, int rank);
    void next();
    void back();
    void startOver();
    void keep();
    void setMorphPosition(double t);
    void setMorphEnds(int a, int b);
    // The names the morph's end lists offer, in order.
    juce::StringArray morphSourceNames() const;

    const synth_hill_climb& climb() const { return *hillClimb; }
    float strength() const;
    // The patch the "Keep" button would load: the auditioned candidate, or the morph's blend.
    bool hasSomethingToKeep() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;

private:
    class Pad;
    void timerCallback() override;
    void generationDidChange();
    void updateButtons();
    void auditionMorph();
    // Reads the ends the editor offers; `keepChosen` keeps the chosen ends offered when the
    // editor no longer offers them.
    void reloadMorphSources(bool keepChosen);
    uint64_t nextSeed();

    MVEVariationsHost& host;
    Page page = Page::hillClimb;
    std::unique_ptr<synth_hill_climb> hillClimb = std::make_unique<synth_hill_climb>();
    // What the pads show of their candidates, made once a generation.
    std::array<juce::String, synth_patch_generation_size> operations, parentTexts, loadTexts;
    uint64_t seedCounter;

    // Page switch
    juce::TextButton hillClimbTab { "Hill-climb" }, morphTab { "Morph" };
    // Hill-climb page
    juce::Component hillClimbPage;
    std::vector<std::unique_ptr<Pad>> pads;
    juce::Label generationLabel;
    juce::Label strengthLabel { {}, "Strength" };
    juce::Slider strengthSlider { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight };
    juce::TextButton backButton { "Back" }, nextButton { "Next" }, startOverButton { "Start over" },
        keepButton { "Keep" };
    // Morph page
    juce::Component morphPage;
    juce::Label morphALabel { {}, "A" }, morphBLabel { {}, "B" };
    juce::ComboBox morphA, morphB;
    juce::Slider morphSlider { juce::Slider::LinearHorizontal, juce::Slider::TextBoxRight };
    juce::Label morphLoadLabel;
    juce::TextButton morphKeepButton { "Keep" };
    juce::Label morphHint { {}, "Moving the slider plays the blend of A and B; Keep loads it into the editor as one "
                                "step to undo." };
    std::vector<MVEVariationsHost::MorphSource> morphSources;
    synth_patch_t morphPatch {};
    synth_patch_t morphEnds[2] {};
    float morphAt = 0.0f;
    bool morphAuditioned = false;
    synth_audition_throttle throttle;
    // Shared: the locks
    juce::Label locksLabel { {}, "Lock for variations" };
    std::array<std::unique_ptr<juce::ToggleButton>, synth_metapatch_section_count> sectionLocks;
    juce::ToggleButton typesLock { "Module types" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEVariationsComponent)
};
