// Speed of bank files on the disk as the editor handles them: reading one to import (the whole
// file loaded, then its bank block read into 200 patches; bound 5 ms) and writing one after an
// export (the bank block made, then written through a temporary file that is flushed to the disk
// with fsync and moved over the target; bound 50 ms). Every patch differs from the default, so no
// place is the short empty case.
#include "editor/editor_component.h"
#include "editor/editor_files.h"
#include "link/core/patch_file.h"
#include "patch/init.h"
#include "patch/random.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct BankFiles {
    synth_patch_t patches[synth_patch_bank_count];
    juce::TemporaryFile folder;
    juce::File file;

    BankFiles()
    {
        dsp_random_splitmix_t generator { 7 };
        dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
        for (size_t i = 0; i < synth_patch_bank_count; ++i) {
            patches[i] = synth_patch_default();
            synth_metapatch_init_random(patches[i].modules);
            std::snprintf(patches[i].name, sizeof patches[i].name, "Bench %zu", i + 1);
        }
        dsp_random_set_source(nullptr, nullptr);
        folder.getFile().createDirectory();
        file = folder.getFile().getChildFile("bench.morvane-bank");
    }
    ~BankFiles() { folder.getFile().deleteRecursively(); }
};

void bank_file_write_with_fsync(benchmark::State& state)
{
    BankFiles files;
    for (auto _ : state) {
        juce::MemoryBlock block(synth_bank_file_size);
        synth_bank_file_write(files.patches, static_cast<uint8_t*>(block.getData()));
        if (!MVEWriteFileSafely(files.file, block.getData(), block.getSize())) {
            state.SkipWithError("the bank file was not written");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * synth_bank_file_size));
}
BENCHMARK(bank_file_write_with_fsync)->Unit(benchmark::kMillisecond);

void bank_file_read(benchmark::State& state)
{
    BankFiles files;
    juce::MemoryBlock written(synth_bank_file_size);
    synth_bank_file_write(files.patches, static_cast<uint8_t*>(written.getData()));
    if (!MVEWriteFileSafely(files.file, written.getData(), written.getSize())) {
        state.SkipWithError("the bank file was not written");
        return;
    }
    static synth_patch_t read[synth_patch_bank_count];
    for (auto _ : state) {
        juce::MemoryBlock data;
        if (!files.file.loadFileAsData(data)
            || !synth_bank_file_read(read, static_cast<const uint8_t*>(data.getData()), data.getSize())) {
            state.SkipWithError("the bank file was not read");
            break;
        }
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * synth_bank_file_size));
}
BENCHMARK(bank_file_read)->Unit(benchmark::kMillisecond);

} // namespace
