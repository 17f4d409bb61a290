#pragma once
// What the GUI benchmarks share: an editor façade over a patch whose every slot holds a module,
// and the program's look installed as the default one.
#include "look/lookandfeel.h"
#include "patch/init.h"
#include "schema/metapatch.h"
#include "views/interfaces.h"

#include <memory>

// An editor façade over its own patch; edits, focus and help requests are ignored.
struct BenchEditor : MVEEditor {
    // Every typed slot holds type 1, on top of the patch every new patch starts from.
    BenchEditor()
    {
        synth_metapatch_init_sensible(patch.modules);
        for (uint8_t section : { osc, fx, mod })
            for (uint8_t slot = 0; slot < synth_metapatch_section[section].slot_count; ++slot)
                synth_metapatch_init_slot(patch.modules, section, slot, 1);
    }
    void showHelp(const juce::String&, const juce::String&) override {}
    void hideHelp() override {}
    synth_patch_t& currentPatch() override { return patch; }
    int currentPatchNumber() const override { return 0; }
    void focusOnModule(synth_metapatch_module_coords_t) override {}
    void pushTransaction(synth_patch_transaction_t) override {}
    void setTransactionCoalescence(bool) override {}
    void copyModule(synth_metapatch_module_coords_t) override {}
    bool pasteToModule(synth_metapatch_module_coords_t) override { return false; }
    bool canCopyModule(synth_metapatch_module_coords_t) override { return false; }
    bool canPasteToModule(synth_metapatch_module_coords_t) override { return false; }

    synth_patch_t patch {};
};

struct DefaultLook {
    DefaultLook() : look(MakeMVELookAndFeel({})) { juce::LookAndFeel::setDefaultLookAndFeel(look.get()); }
    ~DefaultLook() { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }
    std::unique_ptr<MVELookAndFeelBase> look;
};
