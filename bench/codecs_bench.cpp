/*
 * Measures the speed of the compression, the SysEx coding and the chopping of payloads. Inputs
 * come from generators with fixed seeds, so runs of the same build work on the same bytes. Each
 * benchmark prepares its data before the timed loop, keeps the results alive with DoNotOptimize
 * and reports throughput in bytes of the plain input, which makes the two directions of a codec
 * comparable.
 */
#include "link/core/chop.h"
#include "link/core/heatshrink.h"
#include "link/core/sysex8.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

// Shaped like a patch block: tag and version, a name, module bytes of small values with
// long runs of zeros and defaults, and 0x80 padding.
std::array<uint8_t, 1024> patch_block_like()
{
    std::array<uint8_t, 1024> block{};
    block.fill(0x80);
    std::mt19937 rng(5);
    block[0] = 0x50;
    block[1] = 1;
    const char name[] = "Bench patch";
    // The size includes the closing zero, so twelve bytes fill 2 to 13, and 14 to 18 keep the
    // padding value.
    for (size_t i = 0; i < sizeof name; ++i)
        block[2 + i] = static_cast<uint8_t>(name[i]);
    // The pattern repeats every twenty bytes: eight random ones below 128, six of 64 and six of
    // 0x80. The last 45 bytes of the block stay padding.
    for (size_t i = 19; i < 979; ++i)
        block[i] = (i % 20 < 8) ? static_cast<uint8_t>(rng() % 128) : (i % 20 < 14 ? 64 : 0x80);
    return block;
}

// Shaped like a screen image: 8 pages of 132 columns, a band of text, the rest dark.
std::array<uint8_t, 1056> screen_frame_like()
{
    std::array<uint8_t, 1056> frame{};
    std::mt19937 rng(9);
    // Only pages 1 and 2 get the random band, with every sixth column blank; page 6 gets one
    // constant value across columns 2 to 129.
    for (size_t page = 1; page < 3; ++page)
        for (size_t column = 2; column < 100; ++column)
            frame[page * 132 + column] = (column % 6 == 5) ? 0 : static_cast<uint8_t>(rng());
    for (size_t column = 2; column < 130; ++column)
        frame[6 * 132 + column] = 0x10;
    return frame;
}

template <size_t N>
void encode(benchmark::State& state, const std::array<uint8_t, N>& input)
{
    std::array<uint8_t, heatshrink_encoded_max(N)> stream;
    for (auto _ : state)
        benchmark::DoNotOptimize(heatshrink_encode(input.data(), N, stream.data(), stream.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * N));
}

template <size_t N>
void decode(benchmark::State& state, const std::array<uint8_t, N>& input)
{
    std::array<uint8_t, heatshrink_encoded_max(N)> stream;
    // Encoded once outside the loop, so only decoding is timed.
    const size_t length = heatshrink_encode(input.data(), N, stream.data(), stream.size());
    std::array<uint8_t, N + 1> output;
    for (auto _ : state)
        benchmark::DoNotOptimize(heatshrink_decode(stream.data(), length, output.data(), output.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * N));
}

// The array size is deduced from the generator's return type, and the temporary input lives until
// the whole run has ended.
void BM_heatshrink_encode_patch_block(benchmark::State& state) { encode(state, patch_block_like()); }
void BM_heatshrink_decode_patch_block(benchmark::State& state) { decode(state, patch_block_like()); }
void BM_heatshrink_encode_screen_frame(benchmark::State& state) { encode(state, screen_frame_like()); }
void BM_heatshrink_decode_screen_frame(benchmark::State& state) { decode(state, screen_frame_like()); }

std::array<uint8_t, 1026> random_payload()
{
    std::array<uint8_t, 1026> payload;
    std::mt19937 rng(3);
    for (uint8_t& b : payload)
        b = static_cast<uint8_t>(rng());
    return payload;
}

void BM_sysex8_assemble(benchmark::State& state)
{
    const auto payload = random_payload();
    // Room for two encoded bytes per payload byte, 2052 in all. The size is a constant even though
    // the contents are made at run time.
    std::array<uint8_t, 2 * payload.size()> encoded;
    for (auto _ : state)
        benchmark::DoNotOptimize(sysex8_assemble(payload.data(), payload.size(), encoded.data()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}

void BM_sysex8_parse(benchmark::State& state)
{
    const auto payload = random_payload();
    std::array<uint8_t, 2 * payload.size()> encoded;
    const size_t length = sysex8_assemble(payload.data(), payload.size(), encoded.data());
    std::array<uint8_t, payload.size()> decoded;
    for (auto _ : state)
        benchmark::DoNotOptimize(sysex8_parse(encoded.data(), length, decoded.data(), decoded.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}

// Cutting a 1026-byte payload into 128-byte pieces and putting it back together.
void BM_chop_1026_byte_payload(benchmark::State& state)
{
    const auto payload = random_payload();
    chop_writer writer;
    chop_reader_buffered<8192> reader;
    uint8_t piece[128];
    for (auto _ : state) {
        // The writer has to be reset for each round, since the inner loop runs until it returns
        // zero. The reader is kept across rounds, so its construction is not timed.
        writer.reset(payload.data(), payload.size());
        while (size_t n = writer.process(piece, sizeof piece))
            benchmark::DoNotOptimize(reader.process(piece, n));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * payload.size()));
}

} // namespace

// A benchmark runs only if it is registered, so a new function needs its own line here.
BENCHMARK(BM_heatshrink_encode_patch_block);
BENCHMARK(BM_heatshrink_decode_patch_block);
BENCHMARK(BM_heatshrink_encode_screen_frame);
BENCHMARK(BM_heatshrink_decode_screen_frame);
BENCHMARK(BM_sysex8_assemble);
BENCHMARK(BM_sysex8_parse);
BENCHMARK(BM_chop_1026_byte_payload);
