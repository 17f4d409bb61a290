/*
 * Checks the rules a bank import and export follow, on plain payloads without a link or a clock:
 * which places count as empty, how they are gathered into steps, and which answers are taken. For
 * an import, the emptiness found over the whole bank decides each step, and the step decides both
 * its message and the acknowledgement it accepts. The first two tests share one global `bank`,
 * which each fills before use; the other two work on payloads they build themselves.
 */
#include "link/core/bank_transfer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

synth_patch_t bank[synth_patch_bank_count];

void fill_default()
{
    for (auto& p : bank)
        p = synth_patch_default();
}

synth_patch_t named(const char* name)
{
    synth_patch_t patch = synth_patch_default();
    std::memset(patch.name, 0, sizeof patch.name);
    std::strncpy(patch.name, name, sizeof patch.name - 1);
    return patch;
}

// The payloads an import sends, step by step, each step acknowledged in full.
std::vector<std::vector<uint8_t>> import_messages()
{
    bool empty[synth_patch_bank_count];
    synth_bank_find_empty(bank, empty);
    std::vector<std::vector<uint8_t>> messages;
    // Each step starts after the last place of the one before. `index` is wider than a uint8_t,
    // and 199 + 1 = 200 ends the loop; a step whose last place lay below its index would keep it
    // going forever.
    for (unsigned index = 0; index < synth_patch_bank_count;) {
        const auto step = synth_bank_import_step(empty, static_cast<uint8_t>(index));
        std::vector<uint8_t> out(synth_bank_import_message_max);
        out.resize(synth_bank_import_message(step, bank[index], out.data()));
        messages.push_back(out);
        index = step.last + 1u;
    }
    return messages;
}

} // namespace

TEST(BankTransfer, EmptyOnlyWhenEqualToTheDefaultPatch)
{
    fill_default();
    bank[1].modules[100] ^= 1;             // a parameter the default has otherwise
    bank[2] = named("(empty) ");
    bank[3] = named("Lead");
    bool empty[synth_patch_bank_count];
    synth_bank_find_empty(bank, empty);
    EXPECT_TRUE(empty[0]);
    // The looser check calls this patch empty although one byte differs. An import that relied on
    // it would replace the patch with the default one, so only equality with the default counts.
    EXPECT_TRUE(synth_patch_is_empty(bank[1])) << "a real patch that the untouched-patch check passes";
    EXPECT_FALSE(empty[1]) << "one changed byte is a real patch";
    EXPECT_FALSE(synth_patch_packs_as_default(bank[1]));
    EXPECT_TRUE(synth_patch_packs_as_default(bank[0]));
    EXPECT_FALSE(empty[2]);
    EXPECT_FALSE(empty[3]);
    EXPECT_TRUE(empty[199]);
}

TEST(BankTransfer, ImportStepsCoverRunsOfAtMost16EmptySlots)
{
    using bytes = std::vector<uint8_t>;
    fill_default();
    auto reset = import_messages();
    ASSERT_EQ(reset.size(), 13u) << "12 runs of 16 and one of 8";
    EXPECT_EQ(reset[0], (bytes{0xE4, 0, 15}));
    EXPECT_EQ(reset[12], (bytes{0xE4, 192, 199}));

    for (auto& p : bank)
        p = named("Full");
    for (size_t i = 5; i <= 30; ++i)
        bank[i] = synth_patch_default();
    bank[199] = synth_patch_default();
    const auto messages = import_messages();
    // Places 0 to 4 are five patches, 5 to 30 are 26 empty places in runs of 16 and 10, 31 to 198
    // are 168 patches, and 199 is a run by itself: 176 messages.
    ASSERT_EQ(messages.size(), 5u + 2 + 168 + 1);
    EXPECT_EQ(messages[0].size(), 1026u);
    EXPECT_EQ(messages[0][0], 0xE2);
    EXPECT_EQ(messages[4][1], 4);
    EXPECT_EQ(messages[5], (bytes{0xE4, 5, 20}));
    EXPECT_EQ(messages[6], (bytes{0xE4, 21, 30}));
    EXPECT_EQ(messages[7][1], 31);
    EXPECT_EQ(messages.back(), (bytes{0xE4, 199})) << "a run of one slot names it alone";

    synth_patch_t read{};
    ASSERT_TRUE(synth_patch_read(read, messages[0].data() + 2, 1024));
    EXPECT_STREQ(read.name, "Full");
}

// An accepted answer names the step's index and may add a last place between that index and the
// step's own last. {0xE2, 5, 12} confirms 5 to 12 of a run up to 20, so the import can go on at
// 13.
TEST(BankTransfer, ImportAcknowledgements)
{
    const synth_bank_import_step_t run{5, 20, true};
    const synth_bank_import_step_t single{255 - 56, 255 - 56, false};
    const struct {
        std::vector<uint8_t> payload;
        synth_bank_import_step_t step;
        bool accepted;
        uint8_t last;
    } cases[] = {
        {{0xE2, 5, 20}, run, true, 20},
        {{0xE2, 5, 12}, run, true, 12},     // part of the run
        {{0xE2, 5}, run, true, 5},
        {{0xE2, 5, 4}, run, false, 0},      // a last below the index would step back
        {{0xE2, 5, 21}, run, false, 0},     // beyond what was sent would skip slots
        {{0xE2, 5, 255}, run, false, 0},    // would wrap the index to 0
        {{0xE2, 6, 20}, run, false, 0},
        {{0xE2}, run, false, 0},
        {{0xE3, 5, 20}, run, false, 0},
        {{0xE2, 199}, single, true, 199},
        {{0xE2, 199, 199}, single, true, 199},
        {{0xE2, 199, 200}, single, false, 0},
    };
    for (const auto& c : cases) {
        uint8_t last = 0;
        EXPECT_EQ(synth_bank_import_ack(c.payload.data(), c.payload.size(), c.step, last), c.accepted)
            << int(c.payload.size() > 1 ? c.payload[1] : 0) << " " << int(c.payload.size() > 2 ? c.payload[2] : 0);
        if (c.accepted) {
            EXPECT_EQ(last, c.last);
        }
    }
}

// The return value says whether the answer fits the request in place and length, `readable`
// whether its block could be unpacked. An unknown block version therefore gives true with
// `readable` false, and the patch stays as it was.
TEST(BankTransfer, ExportAnswers)
{
    std::vector<uint8_t> answer(2 + synth_patch_block_size);
    answer[0] = 0xE3;
    answer[1] = 7;
    synth_patch_write(named("Seven"), answer.data() + 2);

    synth_patch_t patch = named("untouched");
    bool readable = false;
    EXPECT_TRUE(synth_bank_export_patch(answer.data(), answer.size(), 7, patch, readable));
    EXPECT_TRUE(readable);
    EXPECT_STREQ(patch.name, "Seven");
    EXPECT_FALSE(synth_bank_export_patch(answer.data(), answer.size(), 8, patch, readable)) << "another slot";
    EXPECT_FALSE(synth_bank_export_patch(answer.data(), answer.size() - 1, 7, patch, readable)) << "cut short";

    answer[3] = 2; // a block version this program does not know
    patch = named("untouched");
    EXPECT_TRUE(synth_bank_export_patch(answer.data(), answer.size(), 7, patch, readable));
    EXPECT_FALSE(readable);
    EXPECT_STREQ(patch.name, "untouched");

    // The end may equal the place asked for and may be 200, one past the last place; 6 and 201
    // fall outside.
    const struct {
        std::vector<uint8_t> payload;
        bool accepted;
        uint8_t end;
    } runs[] = {
        {{0xE4, 7, 30}, true, 30}, {{0xE4, 7, 7}, true, 7}, {{0xE4, 7, 200}, true, 200},
        {{0xE4, 7, 201}, false, 0}, {{0xE4, 7, 6}, false, 0}, {{0xE4, 8, 30}, false, 0}, {{0xE4, 7}, false, 0},
    };
    for (const auto& c : runs) {
        uint8_t end = 0;
        EXPECT_EQ(synth_bank_export_empty(c.payload.data(), c.payload.size(), 7, end), c.accepted) << int(c.payload.back());
        if (c.accepted) {
            EXPECT_EQ(end, c.end);
        }
    }
}
