#pragma once
// A bank list's delegate over 200 distinct names ("Patch 001"...) in every patch colour, the
// edited place (4) among the rows a list shows first; for tests and benchmarks that paint the
// list.
#include "views/bank_component.h"

#include <array>
#include <cstdio>

struct MVESampleBank : MVEBankComponentDelegate {
    MVESampleBank()
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            std::snprintf(entries[i].name, sizeof entries[i].name, "Patch %03d", static_cast<int>(i + 1));
            entries[i].color = static_cast<uint8_t>(i % 9);
        }
    }
    const synth_patch_metadata_t& bankMetadataForPatch(int index) const override
    {
        return entries[static_cast<size_t>(juce::jlimit(0, MVEBankComponent::rowCount - 1, index))];
    }
    void bankSelectPatch(int) override {}
    int bankCurrentPatchNumber() const override { return 3; }
    bool bankCurrentPatchIsModified() const override { return modified; }
    void bankShowPopupMenuForPatch(int, const juce::MouseEvent&) override {}
    void bankMovePatch(int, int) override {}
    juce::String bankExportCurrentPatchToTemporaryFile() override { return {}; }

    std::array<synth_patch_metadata_t, MVEBankComponent::rowCount> entries {};
    bool modified = false;
};
