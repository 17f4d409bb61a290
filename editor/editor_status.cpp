// The editor's bank list, status bar and meters: the bank list's questions, the help line, the
// patch load and the levels of the performance inputs.
#include "editor/editor_component.h"

#include "patch/cpu_load.h"
#include "schema/sources.h"
#include "schema/types.h"
#include "views/layout.h"
#include "views/schema_text.h"

#include <algorithm>

namespace {

// The value meters, one per performance input, each bound to its value source; their help is
// the source's name and description.
struct meter_setup_t {
    const char* title;
    bool bidirectional;
    uint8_t source;
};

constexpr meter_setup_t meterSetups[] = {
    { "PB", true, synth_metapatch_value_source_bend },
    { "V", false, synth_metapatch_value_source_expression },
    { "A", false, synth_metapatch_value_source_ctrl1 },
    { "B", false, synth_metapatch_value_source_ctrl2 },
    { "C", false, synth_metapatch_value_source_ctrl3 },
    { "D", false, synth_metapatch_value_source_ctrl4 },
};

} // namespace

void MVEEditorComponent::setUpStatusBar()
{
    static_assert(std::size(meterSetups) == std::tuple_size_v<decltype(meters)>);
    cpuLoad.setSize(MVELayout::cpuLoadWidth, MVELayout::meterSize);
    statusBarSpacer.setSize(MVELayout::statusBarSpacerWidth, MVELayout::meterSize);
    statusBar.addAndMakeVisible(cpuLoad);
    statusBar.addAndMakeVisible(statusBarSpacer);
    // Added from the right: D, C, B, A, V, PB.
    for (size_t i = meters.size(); i-- > 0;) {
        const auto& setup = meterSetups[i];
        const auto& source = synth_metapatch_type_value_source.ordinal_values[setup.source];
        auto& meter = meters[i];
        meter.setTitle(setup.title);
        meter.setBidirectional(setup.bidirectional);
        meter.setHelp(MVESchemaText(source.name), MVESchemaText(source.description));
        meter.setSize(MVELayout::meterSize, MVELayout::meterSize);
        meter.onRightClick = [this, sourceOrder = setup.source] {
            onRightClickFromObjectRepresentingValueSource(sourceOrder);
        };
        statusBar.addAndMakeVisible(meter);
    }
}

// Bank list ----------------------------------------------------------------------------------

void MVEEditorComponent::repaintBankList()
{
    bankList.update();
    updateModifiedMark();
}

void MVEEditorComponent::bankShowPopupMenuForPatch(int, const juce::MouseEvent&)
{
    // The bank list has no context menu.
}

// Help line ----------------------------------------------------------------------------------

void MVEEditorComponent::showHelp(const juce::String& title, const juce::String& text)
{
    statusBar.showHelp(title, text);
}

void MVEEditorComponent::hideHelp()
{
    statusBar.hideHelp();
}

// Load and meters ----------------------------------------------------------------------------

void MVEEditorComponent::updateCPULoad()
{
    if (cpuLoad.isMeasured()) {
        cpuLoad.setCPULoad(snapshot.load);
        return;
    }
    // Truncated toward zero; an estimate beyond what the box shows reads 255 %.
    cpuLoad.setCPULoad(static_cast<uint8_t>(std::clamp(patchLoad, 0.0f, 255.0f)));
}

void MVEEditorComponent::updateInputMeters(const synth_patch_snapshot_t& levels)
{
    for (size_t i = 0; i < meters.size(); ++i)
        meters[i].setValue(levels.source_levels[meterSetups[i].source]);
}

void MVEEditorComponent::clearInputMeters()
{
    for (auto& meter : meters)
        meter.setValue(0.0f);
}
