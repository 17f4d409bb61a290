/*
 * Checks how patches and banks are written to files and read back, and how files and patches get
 * their names. A patch file is a run of SysEx messages, but the reader also takes a bare patch
 * block; whatever it refuses must leave the caller's patch as it was. The tests build valid files
 * with the helpers below, damage copies of them and compare whole records. The name tests cover
 * file endings, characters dropped from file names and cutting UTF-8 text to the length of a patch
 * name.
 */
#include "link/core/patch_file.h"

#include "link/core/manufacturer.h"
#include "link/core/patch_sysex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using bytes = std::vector<uint8_t>;

namespace {

// strncpy fills all but the last byte, which the memset has already zeroed, so the name is always
// terminated. Nothing of the default name stays behind, which matters because same() compares the
// whole record.
synth_patch_t named(const char* name)
{
    synth_patch_t patch = synth_patch_default();
    std::memset(patch.name, 0, sizeof patch.name);
    std::strncpy(patch.name, name, sizeof patch.name - 1);
    return patch;
}

// The buffer starts at full capacity and is cut to the size the writer returns. The writer returns
// 0 when it fails, which gives an empty vector.
bytes file_of(const synth_patch_t& patch)
{
    bytes out(synth_patch_file_capacity);
    out.resize(synth_patch_file_write(patch, out.data(), out.size()));
    return out;
}

// The plain block, without any SysEx framing.
bytes block_of(const synth_patch_t& patch)
{
    bytes out(synth_patch_block_size);
    synth_patch_write(patch, out.data());
    return out;
}

bool same(const synth_patch_t& a, const synth_patch_t& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(PatchFile, WritesMessagesOf64BytesAtMostThatReadBack)
{
    const synth_patch_t patch = named("Lead");
    const bytes file = file_of(patch);
    ASSERT_FALSE(file.empty());
    size_t start = 0;
    // Each 0xF7 closes the message that began at start. If one turned up inside the data, the next
    // message would not begin with 0xF0 and the check would fail.
    for (size_t i = 0; i < file.size(); ++i)
        if (file[i] == 0xF7) {
            EXPECT_EQ(file[start], 0xF0);
            // Both framing bytes count: 0xF0 at 0 and 0xF7 at 63 make 64 bytes.
            EXPECT_LE(i + 1 - start, synth_patch_sysex_message_max);
            EXPECT_TRUE(synth_manufacturer_id_matches(file.data() + start + 1, i - start));
            start = i + 1;
        }
    EXPECT_EQ(start, file.size()) << "nothing but messages";

    synth_patch_t read{};
    ASSERT_TRUE(synth_patch_file_read(file.data(), file.size(), read));
    EXPECT_TRUE(same(read, patch));

    // With one byte too few the writer has to report 0 instead of a shortened file.
    bytes small(file.size() - 1);
    EXPECT_EQ(synth_patch_file_write(patch, small.data(), small.size()), 0u) << "does not fit";
}

TEST(PatchFile, ReadsTheFormsAFileMayHold)
{
    const synth_patch_t first = named("First");
    const synth_patch_t second = named("Second");
    bytes two = file_of(first);
    const bytes more = file_of(second);
    two.insert(two.end(), more.begin(), more.end());

    bytes unflagged = file_of(first);  // every flags byte without the last-piece bit
    // The flags byte is the seventh of each message, six after 0xF0. With the bit cleared
    // everywhere no message says that it is the last, and the patch must still be read.
    for (size_t i = 0; i < unflagged.size(); ++i)
        if (unflagged[i] == 0xF0)
            unflagged[i + 6] &= static_cast<uint8_t>(~0x02);

    bytes block = block_of(first);
    bytes newer = block;
    // The reader refuses a block whose byte 1 is higher than it knows, even though the rest is a
    // valid patch.
    newer[1] = 0x7F;
    bytes foreign = file_of(first);
    // One flipped bit in the first byte of the manufacturer id of every message is enough for the
    // whole file to be refused.
    for (size_t i = 0; i < foreign.size(); ++i)
        if (foreign[i] == 0xF0)
            foreign[i + 1] ^= 0x01;
    bytes short_block(block.begin(), block.begin() + 1000);
    // As 37 is odd, any 256 bytes in a row hold every value once, 0xF0 and 0xF7 included, so the
    // reader also meets framing bytes that frame nothing.
    bytes noise(3000);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 37 + 11);
    bytes block_then_junk = block;
    block_then_junk.resize(1500, 0x55);

    struct Case {
        const char* what;
        bytes data;
        const synth_patch_t* expected;
    } cases[] = {
        {"patch messages", file_of(first), &first},
        {"two patches: the first", two, &first},
        {"last message without the last-piece flag", unflagged, &first},
        {"bare block", block, &first},
        {"bare block with more after it", block_then_junk, &first},
        {"block of a newer version", newer, nullptr},
        {"another manufacturer", foreign, nullptr},
        {"1000 bytes of a block", short_block, nullptr},
        {"noise", noise, nullptr},
        {"empty", {}, nullptr},
    };
    for (const Case& c : cases) {
        // Starts from a recognisable patch, so that a read which fails after writing part of its
        // result is noticed.
        synth_patch_t read = named("untouched");
        const bool ok = synth_patch_file_read(c.data.data(), c.data.size(), read);
        EXPECT_EQ(ok, c.expected != nullptr) << c.what;
        EXPECT_TRUE(same(read, c.expected ? *c.expected : named("untouched"))) << c.what;
    }
}

TEST(BankFile, WritesAndReadsTheBankBlock)
{
    static synth_patch_t bank[synth_patch_bank_count];
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        bank[i] = named(("P" + std::to_string(i)).c_str());
    bytes file(synth_bank_file_size);
    // A literal, not the constant: the size of a bank on disk must stay the same even if the
    // constants change together.
    ASSERT_EQ(synth_bank_file_write(bank, file.data()), 204800u);

    static synth_patch_t read[synth_patch_bank_count];
    EXPECT_TRUE(synth_bank_file_read(read, file.data(), synth_bank_file_read_size));
    // The entry at index 199 is right only if each patch before it took its exact size.
    EXPECT_TRUE(same(read[199], bank[199]));

    read[0] = named("untouched");
    EXPECT_FALSE(synth_bank_file_read(read, file.data(), synth_bank_file_read_size - 1));
    // A wrong first byte is refused even at full length. Neither failed read may have changed the
    // first patch.
    file[0] = 'P';
    EXPECT_FALSE(synth_bank_file_read(read, file.data(), file.size()));
    EXPECT_TRUE(same(read[0], named("untouched")));
}

TEST(FileNames, KindByEndingInAnyCase)
{
    const struct {
        const char* name;
        synth_file_kind kind;
    } cases[] = {
        {"a.morvane-bank", synth_file_kind::bank}, {"A.MORVANE-Bank", synth_file_kind::bank},
        {"a.morvane-patch", synth_file_kind::patch}, {"a.morvane-patch.syx", synth_file_kind::patch},
        {"a.SYX", synth_file_kind::patch}, {"a.morvane-bank.txt", synth_file_kind::other},
        {"syx", synth_file_kind::other}, {"", synth_file_kind::other},
    };
    // Only the end of the name counts, so ".morvane-bank.txt" is other, and "syx" needs its dot.
    for (const auto& c : cases)
        EXPECT_EQ(synth_file_kind_of(c.name, std::strlen(c.name)), c.kind) << c.name;
}

TEST(FileNames, PatchFileNames)
{
    const synth_file_time_t time{2024, 5, 1, 14, 3};
    const struct {
        const char* name;
        bool with_time;
        const char* expected;
    } cases[] = {
        {"Bass: (old)/2", false, "Bass old2.morvane-patch"},
        {"\"#@,;:<>*|?\\/'()$^\xC2\xB0&", false, "MorvanePatch12-2024-05-01-14h03.morvane-patch"},
        {"", false, "MorvanePatch12-2024-05-01-14h03.morvane-patch"},
        {"Pad", true, "Pad-2024-05-01-14h03.morvane-patch"},
        {"10\xC2\xB0 \xC3\xA9t\xC3\xA9", false, "10 \xC3\xA9t\xC3\xA9.morvane-patch"},
    };
    char out[128];
    // The index 11 is shown as 12. A name with nothing left after dropping characters gets the
    // numbered name with the time, whatever with_time says; the degree sign goes while accented
    // letters stay.
    for (const auto& c : cases) {
        EXPECT_EQ(synth_patch_file_name(c.name, 11, time, c.with_time, out, sizeof out), std::strlen(c.expected));
        EXPECT_STREQ(out, c.expected) << c.name;
    }
    // "Pad.morvane-patch" has 17 characters and needs 18 bytes with its terminator.
    EXPECT_EQ(synth_patch_file_name("Pad", 11, time, false, out, 17), 0u) << "one byte short";
    EXPECT_EQ(synth_patch_file_name("Pad", 11, time, false, out, 18), 17u);
}

TEST(FileNames, NamesFromTextKeepWholeCharacters)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMN\xC2\xB0", "ABCDEFGHIJKLMN"},
        {"ABCDEFGHIJKLM\xC2\xB0X", "ABCDEFGHIJKLM\xC2\xB0"},
        {"Pad", "Pad"},
    };
    // A name holds 15 bytes of text. 14 letters and a two-byte character would make 16, so the
    // whole character is dropped; 13 letters and the same character fit exactly.
    for (const auto& c : cases) {
        char name[synth_patch_name_size];
        // With every byte set beforehand, the terminator and the zero at index 16 can only come
        // from the function itself.
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(synth_patch_name_from_utf8(c.text, name), std::strlen(c.expected));
        EXPECT_STREQ(name, c.expected) << c.text;
        EXPECT_EQ(name[16], 0);
    }
}
