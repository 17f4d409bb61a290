// Speed of the value menus and the selectors: the destination menu of a patch whose every slot
// holds a module and whose 32 mappings are all assigned, the value source menu with its texts
// from the patch, and a feedback snapshot handed to the selectors of all 64 slots.
#include "bench/gui/bench_editor.h"
#include "bench/gui/feedback_rounds.h"
#include "patch/slots.h"
#include "schema/menu_ids.h"
#include "schema/sources.h"
#include "views/param_factory.h"
#include "views/param_selector.h"
#include "views/value_menus.h"

#include <benchmark/benchmark.h>

namespace {

// The largest destination menu: every typed slot holds its section's module type with the most
// destinations, and every mapping is assigned (sources cycling through the value sources,
// reaching the patch's first general slot).
struct MappedEditor : BenchEditor {
    MappedEditor()
    {
        for (uint8_t section : { osc, fx, mod }) {
            const auto& s = synth_metapatch_section[section];
            uint8_t widest = 1;
            for (uint8_t type = 1; type < s.module_count; ++type)
                if (s.modules[type].mapping_destination_count > s.modules[widest].mapping_destination_count)
                    widest = type;
            for (uint8_t slot = 0; slot < s.slot_count; ++slot)
                synth_metapatch_init_slot(patch.modules, section, slot, widest);
        }
        const uint8_t patchModule = synth_metapatch_module_list_value({ general, 0 });
        for (uint8_t slot = 0; slot < synth_patch_mapping_count; ++slot) {
            auto* bytes = synth_patch_slot(patch.modules, mappings, slot);
            bytes[synth_patch_mapping_source] = uint8_t(1 + slot % (synth_metapatch_value_source_count - 1));
            bytes[synth_patch_mapping_sidechain] = uint8_t(1 + (slot + 5) % (synth_metapatch_value_source_count - 1));
            bytes[synth_patch_mapping_destination_module] = patchModule;
            bytes[synth_patch_mapping_destination_param] = 0;
            bytes[synth_patch_mapping_amount] = 127;
        }
    }
};

int entriesOf(const juce::PopupMenu& menu)
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        ++n;
    return n;
}

void destination_menu_build(benchmark::State& state)
{
    DefaultLook look;
    MappedEditor editor;
    for (auto _ : state) {
        auto menu = MVEPopupMenuForDestinationParam(0xFF, 0xFF, editor.patch, synth_menu_base_destination);
        benchmark::DoNotOptimize(menu);
    }
    state.counters["entries"] = entriesOf(MVEPopupMenuForDestinationParam(0xFF, 0xFF, editor.patch, synth_menu_base_destination));
}
BENCHMARK(destination_menu_build)->Unit(benchmark::kMicrosecond);

void value_source_menu_build(benchmark::State& state)
{
    DefaultLook look;
    MappedEditor editor;
    for (auto _ : state) {
        auto menu = MVEPopupMenuFromOrdinalType(synth_metapatch_type_value_source, 0xFF, editor.patch,
                                                synth_menu_base_ordinal, nullptr);
        benchmark::DoNotOptimize(menu);
    }
    state.counters["entries"] = entriesOf(MVEPopupMenuFromOrdinalType(synth_metapatch_type_value_source, 0xFF,
                                                                      editor.patch, synth_menu_base_ordinal, nullptr));
}
BENCHMARK(value_source_menu_build)->Unit(benchmark::kMicrosecond);

// A snapshot in which every source level, gate and trigger differs from the other turn's.
synth_patch_snapshot_t snapshotOf(float level, bool gate, uint32_t triggerTime)
{
    synth_patch_snapshot_t s {};
    for (auto& position : s.param_positions)
        position = 0x3FFF;
    for (auto& l : s.source_levels)
        l = level;
    for (auto& g : s.gates)
        g = gate;
    for (auto& t : s.trigger_times)
        t = triggerTime;
    return s;
}

void selector_feedback_all_slots(benchmark::State& state)
{
    DefaultLook look;
    MappedEditor editor;
    const auto selectors = MVEBenchControlsForEveryParam(
        editor.patch, [&](synth_metapatch_param_coords_t c, const synth_metapatch_param_t& param) -> std::unique_ptr<MVEParamComponent> {
            const auto kind = MVEParamControlKindFor(param);
            if (kind != MVEParamControlKind::selector && kind != MVEParamControlKind::destination)
                return nullptr;
            auto selector = makeParamComponent(kind, editor, c, param);
            selector->update(*synth_patch_param(editor.patch.modules, c), c.param);
            return selector;
        });
    // Every level, gate and trigger differs between the two.
    const uint32_t now = juce::Time::getApproximateMillisecondCounter();
    const synth_patch_snapshot_t snapshots[] = { snapshotOf(0.25f, true, now - 100), snapshotOf(0.75f, false, now - 300) };
    MVEBenchFeedbackRounds(state, selectors, snapshots);
    int lit = 0;
    for (auto& selector : selectors)
        if (auto* s = dynamic_cast<MVEParamSelector*>(selector.get()); s != nullptr && s->isLit())
            ++lit;
    state.counters["lit"] = lit;
}
BENCHMARK(selector_feedback_all_slots)->Unit(benchmark::kMicrosecond);

} // namespace
