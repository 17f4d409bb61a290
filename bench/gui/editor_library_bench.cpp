// The editor's library holder: what an add costs the message thread (queueing it for the worker)
// and how long an add takes to land in the database (the worker's write, seen from the queue).
#include "editor/editor_library.h"
#include "tests/support/seeded_patch.h"

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

struct HolderFixture {
    juce::TemporaryFile folder;
    std::unique_ptr<MVEEditorLibrary> library;
    std::vector<synth_patch_t> patches;

    HolderFixture()
    {
        folder.getFile().createDirectory();
        library = std::make_unique<MVEEditorLibrary>(
            folder.getFile().getChildFile("library.sqlite3").getFullPathName().toStdString());
        for (uint64_t i = 0; i < 4096; ++i)
            patches.push_back(seeded_random_patch(i + 1, "Bench"));
    }
    ~HolderFixture()
    {
        library.reset();
        folder.getFile().deleteRecursively();
    }
    void drain()
    {
        while (library->pendingWrites() != 0)
            std::this_thread::yield();
    }
};

// The message thread's part: the add is copied into the queue and the worker woken.
void editor_library_add_on_message_thread(benchmark::State& state)
{
    HolderFixture f;
    size_t i = 0;
    for (auto _ : state) {
        f.library->addReceived(f.patches[i++ % f.patches.size()], 0);
        if (i % 256 == 0) {
            state.PauseTiming();
            f.drain();
            state.ResumeTiming();
        }
    }
    f.drain();
}
BENCHMARK(editor_library_add_on_message_thread)->Unit(benchmark::kMicrosecond);

// From the add to its commit by the worker, one at a time (new sounds).
void editor_library_add_landed(benchmark::State& state)
{
    HolderFixture f;
    size_t i = 0;
    for (auto _ : state) {
        f.library->addReceived(f.patches[i % f.patches.size()], int(i % 200));
        ++i;
        f.drain();
    }
}
BENCHMARK(editor_library_add_landed)->Unit(benchmark::kMicrosecond);

} // namespace
