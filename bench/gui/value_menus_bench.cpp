// Speed of the value menus and the selectors: the destination menu of a patch whose every slot
// holds a module and whose 32 mappings are all assigned, the value source menu with its texts
// from the patch, and a feedback snapshot handed to the selectors of all 64 slots.
#include "bench/gui/allocation_counter.h"
#include "bench/gui/bench_editor.h"
#include "link/core/snapshot.h"
#include "patch/slots.h"
#include "schema/menu_ids.h"
#include "schema/sources.h"
#include "views/param_factory.h"
#include "views/param_selector.h"
#include "views/shared.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
    std::vector<std::unique_ptr<MVEParamComponent>> selectors;
    for (uint8_t index = 0; index < synth_metapatch_slot_count; ++index) {
        const auto module = synth_metapatch_module_coords(index);
        const auto* type = synth_metapatch_module(editor.patch.modules, module);
        for (uint8_t p = 0; type != nullptr && p < type->param_count; ++p) {
            const auto& param = type->param[p];
            const auto kind = MVEParamControlKindFor(param);
            if (kind != MVEParamControlKind::selector && kind != MVEParamControlKind::destination)
                continue;
            const synth_metapatch_param_coords_t c { module.section, module.module, p };
            selectors.push_back(makeParamComponent(kind, editor, c, param));
            selectors.back()->update(*synth_patch_param(editor.patch.modules, c), p);
        }
    }
    // Two snapshots taking turns, so every round changes what the source selectors show.
    const uint32_t now = juce::Time::getApproximateMillisecondCounter();
    const synth_patch_snapshot_t snapshots[] = { snapshotOf(0.25f, true, now - 100), snapshotOf(0.75f, false, now - 300) };
    size_t turn = 0;
    long allocationsInLoop = 0;
    for (auto _ : state) {
        const long before = MVEBenchAllocationCount();
        const auto& snapshot = snapshots[turn++ % 2];
        for (auto& selector : selectors)
            selector->updateFeedbackWithSnapshot(snapshot);
        allocationsInLoop += MVEBenchAllocationCount() - before;
    }
    int lit = 0;
    for (auto& selector : selectors)
        if (auto* s = dynamic_cast<MVEParamSelector*>(selector.get()); s != nullptr && s->isLit())
            ++lit;
    state.counters["selectors"] = static_cast<double>(selectors.size());
    state.counters["lit"] = lit;
    state.counters["allocations"] = static_cast<double>(allocationsInLoop);
}
BENCHMARK(selector_feedback_all_slots)->Unit(benchmark::kMicrosecond);

} // namespace
