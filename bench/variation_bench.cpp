// Speed of the variations: a generation of the hill-climb (16 candidates from one, two and three
// picks) and one step of a morph, as the editor's Variations window runs them on a click or a
// slider move.

#include "patch/breed.h"
#include "patch/init.h"
#include "patch/random.h"
#include "patch/variation.h"

#include <benchmark/benchmark.h>

namespace {

// Three random patches and the default locks, drawn once.
struct picks_fixture {
    synth_patch_t picks[synth_patch_max_picks];
    synth_patch_locks_t locks = synth_patch_locks_default();

    picks_fixture()
    {
        dsp_random_splitmix_t generator{42};
        dsp_random_set_source(&dsp_random_splitmix_t::source, &generator);
        for (synth_patch_t& p : picks) {
            p = synth_patch_default();
            synth_metapatch_init_random(p.modules);
        }
        dsp_random_set_source(nullptr, nullptr);
    }
};

void breed_generation(benchmark::State& state)
{
    static picks_fixture fixture;
    static synth_patch_candidate_t generation[synth_patch_generation_size];
    const size_t picks = size_t(state.range(0));
    uint64_t seed = 0;
    for (auto _ : state) {
        synth_patch_breed(fixture.picks, picks, 0.5f, fixture.locks, ++seed, generation);
        benchmark::DoNotOptimize(generation);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(synth_patch_generation_size));
}
BENCHMARK(breed_generation)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void morph_step(benchmark::State& state)
{
    static picks_fixture fixture;
    synth_patch_t out;
    float t = 0;
    for (auto _ : state) {
        t = t >= 1.0f ? 0.0f : t + 0.01f;
        synth_patch_morph(fixture.picks[0], fixture.picks[1], t, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(morph_step)->Unit(benchmark::kMicrosecond);

} // namespace
