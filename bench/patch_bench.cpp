/*
 * Measures packing and unpacking one patch, writing and reading a bank block, and formatting
 * display texts. Each function prepares its data before the loop over state, and only the loop is
 * timed. Results go through DoNotOptimize so the compiler cannot drop the work.
 */
#include "patch/patch.h"
#include "schema/format.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void pack_one_patch(benchmark::State& state)
{
    const synth_patch_t patch = synth_patch_default();
    unsigned char packed[synth_patch_packed_size];
    for (auto _ : state)
    {
        // Set again on each pass, so writing starts at the buffer's first byte even if the call
        // moves the cursor.
        unsigned char* cursor = packed;
        pack_patch(cursor, patch);
        benchmark::DoNotOptimize(packed);
    }
}
BENCHMARK(pack_one_patch);

void unpack_one_patch(benchmark::State& state)
{
    const synth_patch_t source = synth_patch_default();
    unsigned char packed[synth_patch_packed_size];
    unsigned char* out = packed;
    pack_patch(out, source);
    synth_patch_t patch;
    for (auto _ : state)
    {
        const unsigned char* cursor = packed;
        unpack_patch(cursor, patch);
        benchmark::DoNotOptimize(patch);
    }
}
BENCHMARK(unpack_one_patch);

// A bank of default patches and room for its block.
struct bank_fixture
{
    synth_patch_t bank[synth_patch_bank_count];
    std::vector<unsigned char> block = std::vector<unsigned char>(synth_patch_bank_block_size);

    bank_fixture()
    {
        for (synth_patch_t& patch : bank)
            patch = synth_patch_default();
        // Fills the block up front, so read_bank has a written bank to parse without write_bank
        // having run.
        synth_patch_bank_write(bank, block.data());
    }
};

void write_bank(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count; a
    // static fixture is built once and stays off the stack.
    static bank_fixture fixture;
    auto& [bank, block] = fixture;
    for (auto _ : state)
    {
        synth_patch_bank_write(bank, block.data());
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
}
BENCHMARK(write_bank);

void read_bank(benchmark::State& state)
{
    static bank_fixture fixture;
    auto& [bank, block] = fixture;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(synth_patch_bank_read(bank, block.data(), block.size()));
        // DoNotOptimize covers only the returned result; this makes the writes into the bank count
        // as observed too.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
}
BENCHMARK(read_bank);

// Every display format over every raw value: what refreshing all knobs of every type costs.
void every_display_format(benchmark::State& state)
{
    static constexpr synth_metapatch_format_fn formats[] = {
#define FORMAT_OF(id, ...) synth_metapatch_type_##id##_format,
#define NONE(...)
        SYNTH_METAPATCH_TYPES(FORMAT_OF, NONE, NONE)
#undef FORMAT_OF
#undef NONE
    };
    synth_patch_t patch = synth_patch_default();
    const synth_metapatch_param_coords_t coords{};
    char text[256];
    for (auto _ : state)
        for (const synth_metapatch_format_fn format : formats)
            for (int v = 0; v < 128; ++v)
                benchmark::DoNotOptimize(format(text, sizeof text, static_cast<unsigned char>(v), coords, patch.modules));
    // One pass formats 128 texts per format: ten formats would count as 1280 items.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(std::size(formats)) * 128);
}
BENCHMARK(every_display_format);

} // namespace
