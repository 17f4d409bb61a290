// Speed of the Library panel over a large library: painting the panel with its results list (the
// rows already read, and while scrolling, when every paint reads a page of rows), a search-as-you-
// type step through the search field (the text set, then the message it posts handled: the search
// and the new first results), and searching again with every result listed.
//
// The library holds MORVANE_LIBRARY_BENCH_SOUNDS sounds (default 10,000, so that the smoke run
// stays short; 100000 for the figures), generated once per size into $MORVANE_BENCH_CACHE (default
// /tmp/morvane-bench-cache) and copied before each run.
#include "bench/gui/bench_editor.h"
#include "bench/gui/live_editor.h"
#include "bench/gui/paint_loop.h"
#include "library/identity.h"
#include "library/library.h"
#include "tests/support/seeded_patch.h"
#include "views/library_panel.h"
#include "views/library_results.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace juce {
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace {

using namespace morvane_library;

// The panel at the left column's size in a 1250×690 window.
constexpr int panelWidth = 194, panelHeight = 566;

size_t soundCount()
{
    const char* text = std::getenv("MORVANE_LIBRARY_BENCH_SOUNDS");
    const long n = text != nullptr ? std::atol(text) : 0;
    return n > 0 ? static_cast<size_t>(n) : 10000;
}

// Sound n: a random patch named with two words and a number, in one of the nine colours.
synth_patch_t benchSound(uint64_t n)
{
    static const char* const first[] = { "Glass", "Deep", "Warm", "Sim", "Dark", "Bright", "Soft", "Hollow",
                                         "Wide", "Old", "Night", "Iron", "Velvet", "Cold", "Dusty", "Early" };
    static const char* const second[] = { "Bass", "Lead", "Pad", "Bell", "Keys", "Drone", "Pluck", "Strings",
                                          "Brass", "Choir", "Organ", "Sweep", "Bow", "Reed", "Kick", "Noise" };
    const std::string name = std::string(first[n % 16]) + " " + second[(n / 16) % 16] + " " + std::to_string(n / 256);
    synth_patch_t patch = seeded_random_patch(n * 7919 + 13, name.c_str());
    set_patch_colour(patch, static_cast<uint8_t>(n % 9));
    return patch;
}

// A working copy of the cached library, removed at the end.
struct BenchLibrary {
    BenchLibrary()
    {
        const char* cacheText = std::getenv("MORVANE_BENCH_CACHE");
        const juce::File cache(cacheText != nullptr && cacheText[0] == '/' ? cacheText : "/tmp/morvane-bench-cache");
        cache.createDirectory();
        const size_t n = soundCount();
        const auto cached = cache.getChildFile("panel-library-" + juce::String(static_cast<juce::int64>(n)) + "-v"
                                               + juce::String(library_schema_version) + ".sqlite3");
        if (!cached.existsAsFile())
            generate(cached, n);
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("panel-bench", "", false);
        folder.createDirectory();
        const auto copy = folder.getChildFile("library.sqlite3");
        cached.copyFileTo(copy);
        usable = library.open(copy.getFullPathName().toStdString()).result == open_result::ok;
        library.set_automatic_checkpoints(false);
    }
    ~BenchLibrary()
    {
        library.close();
        folder.deleteRecursively();
    }

    static void generate(const juce::File& file, size_t n)
    {
        const auto building = file.getSiblingFile(file.getFileName() + ".part");
        building.deleteFile();
        {
            patch_library library;
            if (library.open(building.getFullPathName().toStdString()).result != open_result::ok)
                return;
            library.begin_batch();
            for (size_t i = 0; i < n; ++i) {
                library.add(benchSound(i), appearance_t::bank(appearance_kind::received, static_cast<int>(i % 200),
                                                              static_cast<int64_t>(i) * 1000));
                if ((i + 1) % 5000 == 0) {
                    library.commit_batch();
                    library.begin_batch();
                }
            }
            library.commit_batch();
            for (size_t id = 50; id <= n; id += 50)
                library.set_star(static_cast<int64_t>(id), true);
            library.checkpoint();
        }
        building.getSiblingFile(building.getFileName() + "-wal").deleteFile();
        building.getSiblingFile(building.getFileName() + "-shm").deleteFile();
        building.moveFileTo(file);
    }

    juce::File folder;
    patch_library library;
    bool usable = false;
};

BenchLibrary& benchLibrary()
{
    static BenchLibrary library;
    return library;
}

struct BenchDelegate : MVELibraryPanelDelegate {
    patch_library* libraryForReading() override { return &benchLibrary().library; }
    juce::String libraryProblem() const override { return {}; }
    void libraryAudition(const synth_patch_t&) override {}
    void libraryEndAudition() override {}
    void libraryLoad(const synth_patch_t&) override {}
};

// Handles every message waiting (the search field's change), and nothing that comes later.
void dispatchWaitingMessages()
{
    while (juce::dispatchNextMessageOnSystemQueue(true)) {
    }
}

// The panel at its size, every result listed.
struct BenchPanel {
    BenchPanel()
    {
        panel.setBounds(0, 0, panelWidth, panelHeight);
        list = dynamic_cast<MVELibraryResultsList*>(findList(panel));
        search = findSearch(panel);
        MVEBenchPumpUntil([this] { return list->getNumRows() >= static_cast<int>(std::min<size_t>(soundCount(), 201)); },
                          5000);
    }
    static juce::Component* findList(juce::Component& c)
    {
        for (auto* child : c.getChildren()) {
            if (dynamic_cast<MVELibraryResultsList*>(child) != nullptr)
                return child;
            if (auto* found = findList(*child))
                return found;
        }
        return nullptr;
    }
    static juce::TextEditor* findSearch(juce::Component& c)
    {
        for (auto* child : c.getChildren())
            if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
                return editor;
        return nullptr;
    }
    bool usable(benchmark::State& state) const
    {
        if (!benchLibrary().usable || list == nullptr || search == nullptr) {
            state.SkipWithError("the library or the panel is not usable");
            return false;
        }
        return true;
    }

    DefaultLook look;
    BenchDelegate delegate;
    MVELibraryPanel panel { delegate };
    MVELibraryResultsList* list = nullptr;
    juce::TextEditor* search = nullptr;
};

// The panel as shown, the rows on screen already read and laid out; `listOnly`: the results list
// alone, what painting its rows costs.
void library_panel_paint(benchmark::State& state, bool listOnly)
{
    BenchPanel bench;
    if (!bench.usable(state))
        return;
    MVEBenchPaintLoop(state, listOnly ? static_cast<juce::Component&>(*bench.list) : bench.panel);
    state.counters["sounds"] = static_cast<double>(soundCount());
    state.counters["visible_rows"] = bench.list->getHeight() / bench.list->getRowHeight() + 1;
}
BENCHMARK_CAPTURE(library_panel_paint, panel, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(library_panel_paint, results_only, true)->Unit(benchmark::kMillisecond);

// Scrolling: every paint shows rows no page holds, at places spread through the library.
void library_panel_paint_scrolled(benchmark::State& state)
{
    BenchPanel bench;
    if (!bench.usable(state))
        return;
    juce::Image image(juce::Image::ARGB, panelWidth, panelHeight, true, juce::SoftwareImageType());
    const int rows = bench.list->getNumRows();
    int at = 0;
    for (auto _ : state) {
        at = (at + 7919) % std::max(1, rows);
        bench.list->scrollToEnsureRowIsOnscreen(at);
        juce::Graphics g(image);
        bench.panel.paintEntireComponent(g, false);
    }
    state.counters["sounds"] = static_cast<double>(soundCount());
}
BENCHMARK(library_panel_paint_scrolled)->Unit(benchmark::kMillisecond);

const char* const typed[] = { "g", "gl", "gla", "glas", "glass", "glass b", "glass bo", "glass bow", "d", "de", "dee",
                              "deep", "deep p", "deep pa", "deep pad", "v", "ve", "vel", "velv", "velvet", "velvet s",
                              "velvet st", "velvet str", "velvet strings" };
constexpr size_t typedCount = sizeof typed / sizeof typed[0];

// One keystroke: the field's text changes and the message it posts is handled, which searches and
// shows the first results. Each step is timed on its own; the counters give the median and the
// slowest.
void library_panel_type_step(benchmark::State& state)
{
    BenchPanel bench;
    if (!bench.usable(state))
        return;
    std::vector<double> ms;
    size_t i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.search->setText(typed[i++ % typedCount]);
        dispatchWaitingMessages();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
    state.counters["sounds"] = static_cast<double>(soundCount());
}
BENCHMARK(library_panel_type_step)->Unit(benchmark::kMillisecond);

// The library changed while every result is listed (sounds added during a folder import): the
// whole list is searched again, and the selection and the scrolled place kept.
void library_panel_changed_whole_list(benchmark::State& state)
{
    BenchPanel bench;
    if (!bench.usable(state))
        return;
    bench.list->keyPressed(juce::KeyPress(juce::KeyPress::endKey)); // lists every result
    bench.list->selectRow(bench.list->getNumRows() / 2);
    for (auto _ : state)
        bench.panel.libraryChanged();
    state.counters["rows"] = bench.list->getNumRows();
}
BENCHMARK(library_panel_changed_whole_list)->Unit(benchmark::kMillisecond);

} // namespace
