// The fields of the synthesizer's answers: bank list entries, the patch, and the names of a
// confirmed save and a rename, never read beyond the payload and kept to 15 bytes.
#include "link/core/remote_fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A payload of `length` bytes with `code`, followed in the buffer by bytes that must not be read.
std::vector<uint8_t> withTrailingBytes(uint8_t code, const std::string& body, size_t length)
{
    // The payload is followed by 8 bytes of 'Z', not zeros, so a reader that runs past it picks up
    // visible letters. With "Short" and a length of 6, reading one byte too far would give
    // "ShortZ".
    std::vector<uint8_t> p(length + 8, 'Z');
    p[0] = code;
    // The code takes the first byte, so length must be at least 1; at 0, length - 1 would wrap
    // around. A body shorter than length - 1 leaves 'Z' in the rest of the payload.
    std::memcpy(p.data() + 1, body.data(), std::min(body.size(), length - 1));
    return p;
}

} // namespace

TEST(RemoteFields, BankListEntries)
{
    // Starting from zeros terminates the names shorter than 16 bytes, since the loop below copies
    // no terminator.
    std::vector<uint8_t> list(synth_remote_bank_list_size, 0);
    list[0] = synth_remote_code_bank_list;
    // Colors 3 and 8 come through unchanged, while 9 and 255 are shown as 0. A full 16-byte field
    // loses its last character to the terminator.
    const struct {
        size_t index;
        uint8_t color;
        std::string field; // up to 16 bytes, no terminator needed
        uint8_t shownColor;
        const char* shownName;
    } cases[] = {
        { 0, 3, "Bass", 3, "Bass" },
        { 1, 9, "Lead", 0, "Lead" },
        { 2, 8, "ABCDEFGHIJKLMNOP", 8, "ABCDEFGHIJKLMNO" },
        { 199, 0, "", 0, "" },
        { 198, 255, "(empty)", 0, "(empty)" },
    };
    for (const auto& c : cases) {
        // Entries start after the code byte, hence the 1.
        uint8_t* entry = list.data() + 1 + c.index * synth_remote_bank_entry_bytes;
        entry[0] = c.color;
        std::memcpy(entry + 1, c.field.data(), c.field.size());
    }
    // Reading starts after all entries are written, so a name that spilled into its neighbor would
    // show.
    for (const auto& c : cases) {
        const auto metadata = synth_remote_bank_entry(list.data(), c.index);
        EXPECT_EQ(metadata.color, c.shownColor) << c.index;
        EXPECT_STREQ(metadata.name, c.shownName) << c.index;
    }
}

TEST(RemoteFields, PatchFields)
{
    // Bit 0 of flags is modified and bit 1 is ask; 0xFC sets the other six and must leave both
    // false.
    const struct {
        uint8_t place, flags;
        std::string name;
        bool modified, ask;
        const char* shownName;
    } cases[] = {
        { 0, 0x00, "Pad", false, false, "Pad" },
        { 17, 0x01, "Pad", true, false, "Pad" },
        { 199, 0x02, "Pad", false, true, "Pad" },
        { 5, 0x03, "0123456789abcdef", true, true, "0123456789abcde" },
        { 5, 0xFC, "x", false, false, "x" }, // other flag bits mean nothing
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> p(synth_remote_patch_size, 0);
        p[0] = synth_remote_code_patch;
        p[1] = c.place;
        p[2] = c.flags;
        std::memcpy(p.data() + synth_remote_patch_name_offset, c.name.data(), c.name.size());
        // The modulo keeps the module bytes within 0 to 127.
        for (size_t i = 0; i < synth_remote_module_bytes; ++i)
            p[synth_remote_patch_modules_offset + i] = static_cast<uint8_t>(i % 128);
        const auto fields = synth_remote_patch_fields(p.data());
        SCOPED_TRACE(c.shownName);
        EXPECT_EQ(fields.place, c.place);
        EXPECT_EQ(fields.modified, c.modified);
        EXPECT_EQ(fields.ask_before_discard, c.ask);
        EXPECT_STREQ(fields.name, c.shownName);
        // The modules are not copied: the pointer leads into the payload, so fields.modules is
        // valid only while p lives.
        EXPECT_EQ(fields.modules, p.data() + synth_remote_patch_modules_offset);
        EXPECT_EQ(fields.modules[synth_remote_module_bytes - 1], (synth_remote_module_bytes - 1) % 128);
    }
}

TEST(RemoteFields, NamesOfSaveAndRename)
{
    // Length counts the code byte, so 17 is a code and a 16-byte field. "Keys" is built with an
    // explicit size because the string constructor would otherwise stop at the first zero, leaving
    // 'Z' after the name.
    const struct {
        const char* what;
        uint8_t code;
        std::string body;
        size_t length;
        bool carries;
        const char* name;
    } cases[] = {
        { "save without a name", synth_remote_code_save, "", 1, false, "untouched" },
        { "save with a name", synth_remote_code_save, std::string("Keys\0\0\0\0\0\0\0\0\0\0\0\0", 16), 17, true,
          "Keys" },
        { "save with a full field", synth_remote_code_save, "ABCDEFGHIJKLMNOP", 17, true, "ABCDEFGHIJKLMNO" },
        { "rename of one byte", synth_remote_code_name, "Q", 2, true, "Q" },
        { "rename ending with the payload", synth_remote_code_name, "Short", 6, true, "Short" },
        { "rename longer than a field", synth_remote_code_name, "ABCDEFGHIJKLMNOPQRST", 21, true,
          "ABCDEFGHIJKLMNO" },
    };
    for (const auto& c : cases) {
        const auto p = withTrailingBytes(c.code, c.body, c.length);
        // The starting text shows that a payload without a name returns false and leaves the
        // buffer as it was.
        char name[synth_patch_name_size] = "untouched";
        EXPECT_EQ(synth_remote_name_field(p.data(), c.length, name), c.carries) << c.what;
        EXPECT_STREQ(name, c.name) << c.what;
    }
}
