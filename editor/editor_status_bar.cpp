/*
 * Builds the status bar's load box, spacer and value meters, and passes readings on to them. One
 * table ties each meter to its value source: the constructor takes title, help and right-click
 * source from it, and showLevels() picks the level by the same index. The table and the meter
 * array must therefore keep the same order and length.
 */
#include "editor/editor_status_bar.h"

#include "link/core/snapshot.h"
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

// Each meter is constructed in place, because JUCE components cannot be copied. A further meter
// needs an initializer here as well as a table row and a larger array.
MVEEditorStatusBar::MVEEditorStatusBar(MVEEditor& editor, std::function<void(uint8_t)> onSourceMenu)
    : cpuLoad(editor),
      meters { { MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor },
                 MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor }, MVEValueMeterComponent { editor } } }
{
    // A table row without a meter, or the reverse, stops the build instead of indexing past an
    // array.
    static_assert(std::size(meterSetups) == std::tuple_size_v<decltype(meters)>);
    cpuLoad.setSize(MVELayout::cpuLoadWidth, MVELayout::meterSize);
    spacer.setSize(MVELayout::statusBarSpacerWidth, MVELayout::meterSize);
    addAndMakeVisible(cpuLoad);
    addAndMakeVisible(spacer);
    // Added from the right: D, C, B, A, V, PB.
    for (size_t i = meters.size(); i-- > 0;) {
        const auto& setup = meterSetups[i];
        const auto& source = synth_metapatch_type_value_source.ordinal_values[setup.source];
        auto& meter = meters[i];
        meter.setTitle(setup.title);
        meter.setBidirectional(setup.bidirectional);
        meter.setHelp(MVESchemaText(source.name), MVESchemaText(source.description));
        meter.setSize(MVELayout::meterSize, MVELayout::meterSize);
        // The callback is copied into every meter, since the constructor's parameter is gone by
        // the time a click comes.
        meter.onRightClick = [onSourceMenu, sourceOrder = setup.source] { onSourceMenu(sourceOrder); };
        addAndMakeVisible(meter);
    }
}

// The estimate is clamped before the cast, because converting a float outside the range of uint8_t
// is undefined: 12.9 becomes 12, 300 becomes 255.
void MVEEditorStatusBar::showLoad(float estimate, uint8_t measured)
{
    if (cpuLoad.isMeasured()) {
        cpuLoad.setCPULoad(measured);
        return;
    }
    // Truncated toward zero; an estimate beyond what the box shows reads 255 %.
    cpuLoad.setCPULoad(static_cast<uint8_t>(std::clamp(estimate, 0.0f, 255.0f)));
}

void MVEEditorStatusBar::showLevels(const synth_patch_snapshot_t& levels)
{
    for (size_t i = 0; i < meters.size(); ++i)
        meters[i].setValue(levels.source_levels[meterSetups[i].source]);
}

void MVEEditorStatusBar::clearLevels()
{
    for (auto& meter : meters)
        meter.setValue(0.0f);
}
