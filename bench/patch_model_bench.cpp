// Speed of the patch model: transactions, the random patch, the load estimate, autofill and a
// step through the undo history the editor keeps.

#include "patch/cpu_load.h"
#include "patch/init.h"
#include "patch/operation.h"
#include "patch/random.h"
#include "patch/transaction.h"
#include "link/core/undo_history.h"
#include "patch/patch.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

// The bytes are zeroed before the initialiser runs on them.
struct sensible_patch {
    unsigned char bytes[synth_metapatch_module_bytes] = {};
    sensible_patch() { synth_metapatch_init_sensible(bytes); }
};

void transaction_set_param(benchmark::State& state)
{
    // Kept across passes, so each transaction works on the result of the one before.
    sensible_patch patch;
    uint8_t value = 0;
    for (auto _ : state) {
        const synth_patch_transaction_t t = synth_patch_transaction_set_param({fx, 0, 0}, value);
        // Runs from 0 to 35 and wraps, since (35 + 1) % 36 is 0; two passes in a row therefore
        // never send the same value.
        value = static_cast<uint8_t>((value + 1) % 36);  // a type change each time
        synth_patch_update_t update;
        synth_patch_transaction_process(patch.bytes, &t, 1, update);
        benchmark::DoNotOptimize(update);
    }
}
BENCHMARK(transaction_set_param);

void transaction_set_patch(benchmark::State& state)
{
    sensible_patch patch, other;
    // Built once outside the loop, so only applying it is timed.
    const synth_patch_transaction_t t = synth_patch_transaction_set_patch(other.bytes);
    for (auto _ : state) {
        synth_patch_update_t update;
        synth_patch_transaction_process(patch.bytes, &t, 1, update);
        benchmark::DoNotOptimize(update);
    }
}
BENCHMARK(transaction_set_patch);

void init_random(benchmark::State& state)
{
    // The fixed seed makes every run draw the same sequence. It is not reseeded inside the loop,
    // so successive passes continue that sequence instead of repeating one draw.
    dsp_random_splitmix_t generator{42};
    dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
    unsigned char patch[synth_metapatch_module_bytes] = {};
    for (auto _ : state) {
        synth_metapatch_init_random(patch);
        benchmark::DoNotOptimize(patch);
    }
    // The generator is a local object: its address must be withdrawn before the function returns,
    // or later draws would use a dangling pointer.
    dsp_random_set_source(nullptr, nullptr);
}
BENCHMARK(init_random);

void cpu_load(benchmark::State& state)
{
    dsp_random_splitmix_t generator{7};
    dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
    unsigned char patch[synth_metapatch_module_bytes] = {};
    // Drawn once from a fixed seed, so the estimate is timed on the same patch throughout.
    synth_metapatch_init_random(patch);
    dsp_random_set_source(nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(synth_metapatch_cpu_load(patch));
}
BENCHMARK(cpu_load);

void autofill(benchmark::State& state)
{
    sensible_patch start;
    unsigned char patch[synth_metapatch_module_bytes];
    for (auto _ : state) {
        // Restores the starting patch, or every pass after the first would work on an already
        // filled one. This copy is part of the measured time.
        std::memcpy(patch, start.bytes, sizeof patch);
        synth_patch_update_t update;
        synth_patch_operation_autofill_matrix(patch, [&](const synth_patch_transaction_t& t) {
            // Applied to the patch at once, while the operation is still running; all transactions
            // of a pass share one update.
            synth_patch_transaction_process(patch, &t, 1, update);
            return true;
        });
        benchmark::DoNotOptimize(update);
    }
}
BENCHMARK(autofill);

// Undo and redo in turn in a full history of the editor's size (records of whole patches).
void undo_redo_step(benchmark::State& state)
{
    // 512 records of whole patches are kept on the heap instead of the stack.
    auto history = std::make_unique<synth_undo_history<synth_patch_t, 512>>();
    synth_patch_t present {};
    for (size_t i = 0; i < history->capacity; ++i) {
        // Makes neighbouring checkpoints differ. The cast wraps, so 256 is stored as 0, but that
        // still differs from the 255 before it.
        present.modules[0] = static_cast<unsigned char>(i);
        history->checkpoint(present);
    }
    // Undo comes first because checkpoints alone leave nothing to redo. Alternating stays within
    // one step of the newest state, so no number of passes runs out of history.
    bool back = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(back ? history->undo(present) : history->redo(present));
        back = !back;
    }
}
BENCHMARK(undo_redo_step);

} // namespace
