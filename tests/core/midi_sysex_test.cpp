/*
 * Feeds byte streams to midi_sysex_buffer and compares the messages it passes to its callback,
 * each with its data bytes and its abort flag. split gathers them in a vector, and the tests set
 * expected vectors against it for framing, interleaved status bytes and a full buffer. The framing
 * bytes F0 and F7 are not part of the data.
 */
#include "link/core/midi_sysex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using bytes = std::vector<uint8_t>;

struct message
{
    bytes data;
    bool aborted;
    bool operator==(const message&) const = default;
};

template <size_t N>
static std::vector<message> split(const bytes& stream)
{
    midi_sysex_buffer<N> splitter;
    std::vector<message> found;
    splitter.process(stream.data(), stream.size(), [&](const uint8_t* data, size_t length, bool aborted) {
        // Copies the bytes, so that the result stays valid after the splitter is gone.
        found.push_back({bytes(data, data + length), aborted});
    });
    return found;
}

TEST(MidiSysex, SplitsAStreamIntoMessages)
{
    const struct {
        const char* what;
        bytes stream;
        std::vector<message> expected;
    } cases[] = {
        {"two messages", {0xF0, 1, 2, 0xF7, 0xF0, 3, 0xF7}, {{{1, 2}, false}, {{3}, false}}},
        {"empty message", {0xF0, 0xF7}, {{{}, false}}},
        {"other statuses ignored", {0xF0, 1, 0xF8, 0x90, 2, 0xFE, 3, 0xF7}, {{{1, 2, 3}, false}}},
        {"system reset aborts", {0xF0, 1, 2, 0xFF, 3, 0xF7}, {{{1, 2}, true}, {{3}, false}}},
        {"F0 discards what came before", {5, 6, 0xF0, 1, 0xF0, 2, 0xF7}, {{{2}, false}}},
        {"stray F7 hands over loose bytes", {5, 6, 0xF7}, {{{5, 6}, false}}},
        {"unterminated message stays pending", {0xF0, 1, 2}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split<16>(c.stream), c.expected) << c.what;
}

// Bytes 1 to 4 fill the buffer, 5 causes the aborted hand-over and is lost, and 6 and 7 collect
// afresh until F7.
TEST(MidiSysex, OversizedMessageIsAbortedAndItsTailArrivesAtF7)
{
    // Buffer of 4: the fifth data byte finds it full and is dropped.
    EXPECT_EQ(split<4>({0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7}),
              (std::vector<message>{{{1, 2, 3, 4}, true}, {{6, 7}, false}}));
}
