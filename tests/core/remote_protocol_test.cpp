/*
 * Checks how payloads exchanged with the synthesizer are sized, sorted, validated and built.
 * Classification depends on the code, the length and the stage, which the caller passes in as
 * flags: the bank list comes first, then the patch, and edits count only once both are there. An
 * edit is then parsed, checked against its module's slot and reduced to a change number, and the
 * message builder takes numbers of the same kind to produce bytes for sending. The last test
 * covers the timing of the requests that move the stages forward. Codes and sizes are mostly
 * written as literals, so a changed constant in the header makes a test fail.
 */
#include "link/core/remote_protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using m = synth_remote_message;

// Fill covers the bytes after the code, so a patch built with the default has number 0, which is
// in range.
std::vector<uint8_t> payload(uint8_t code, size_t length, uint8_t fill = 0)
{
    std::vector<uint8_t> p(length, fill);
    // With a length of 0 the vector has no first byte to write.
    if (length > 0)
        p[0] = code;
    return p;
}

// Bank and patch say whether the bank list and the patch have already been received; reassembled
// says that the bytes were joined from chunks, where a further chunk is refused.
struct classify_case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool bank, patch, reassembled;
    m expected;
};

} // namespace

TEST(RemoteProtocol, SizesOfTheFixedMessages)
{
    // 3401 is the code and 200 entries of a color and a 16-byte name: 1 + 200 * 17. 979 is code,
    // place, flags, a 16-byte name and 960 module bytes; 962 is two leading bytes and the same
    // 960.
    EXPECT_EQ(synth_remote_bank_list_size, 3401u);
    EXPECT_EQ(synth_remote_patch_size, 979u);
    EXPECT_EQ(synth_remote_whole_patch_size, 962u);
}

TEST(RemoteProtocol, AcceptanceRules)
{
    // Byte 1 holds the patch number; 199 is the last one accepted.
    auto patch_numbered = [](uint8_t number) {
        auto p = payload(0x82, 979);
        p[1] = number;
        return p;
    };
    // Rows mostly come in pairs around a limit, such as 3400 and 3402 bytes around 3401. The stage
    // matters as much as the bytes: 0x82 is ignored without the bank list, is the patch once the
    // list is there, and becomes a check when both are. A save confirmation may be 1 or 17 bytes
    // long, nothing between.
    const std::vector<classify_case> cases = {
        { "empty payload", {}, true, true, false, m::ignored },
        { "bank list before anything", payload(0x81, 3401), false, false, false, m::bank_list },
        { "bank list one short", payload(0x81, 3400), false, false, false, m::ignored },
        { "bank list one long", payload(0x81, 3402), false, false, false, m::ignored },
        { "patch before the bank list", payload(0x82, 979), false, false, false, m::ignored },
        { "edit before the bank list", { 0x08, 0x01, 0x05 }, false, false, false, m::ignored },
        { "patch after the bank list", patch_numbered(199), true, false, false, m::patch },
        { "patch number 200", patch_numbered(200), true, false, false, m::ignored },
        { "patch number 255", patch_numbered(255), true, true, false, m::ignored },
        { "patch one short", payload(0x82, 978), true, false, false, m::ignored },
        { "patch one long", payload(0x82, 980), true, true, false, m::ignored },
        { "edit before the patch", { 0x08, 0x01, 0x05 }, true, false, false, m::ignored },
        { "save before the patch", { 0x84 }, true, false, false, m::ignored },
        { "bank list when ready", payload(0x81, 3401), true, true, false, m::ignored },
        { "bank list while the patch is awaited", payload(0x81, 3401), true, false, false, m::ignored },
        { "patch when ready: a check's answer, never a new patch", patch_numbered(3), true, true, false, m::patch_check },
        { "bank list wrong size when ready", payload(0x81, 17), true, true, false, m::ignored },
        { "screen at any stage", { 0x88, 0x00 }, false, false, false, m::screen },
        { "chunk at any stage", { 0x80, 0x03 }, false, false, false, m::chunk },
        { "chunk without flags", { 0x80 }, true, true, false, m::ignored },
        { "chunk inside a chunked payload", { 0x80, 0x03, 0x01 }, true, true, true, m::ignored },
        { "single-value edit", { 0x08, 0x01, 0x05 }, true, true, false, m::module_update },
        { "edit of module 63", { 0x3F, 0x20, 0x05, 0x06 }, true, true, false, m::module_update },
        { "edit without values", { 0x08, 0x01 }, true, true, false, m::ignored },
        { "edit of the code alone", { 0x08 }, true, true, false, m::ignored },
        { "code 0x40", { 0x40, 0x01, 0x05 }, true, true, false, m::ignored },
        { "switch", { 0x83 }, true, true, false, m::patch_switched },
        { "save confirmed", { 0x84 }, true, true, false, m::save_confirmed },
        { "save confirmed with a name", payload(0x84, 17, 'A'), true, true, false, m::save_confirmed },
        { "save confirmed with half a name", payload(0x84, 9, 'A'), true, true, false, m::ignored },
        { "focus", { 0x85, 63 }, true, true, false, m::focus },
        { "focus of module 64", { 0x85, 64 }, true, true, false, m::ignored },
        { "focus without index", { 0x85 }, true, true, false, m::ignored },
        { "name", { 0x87, 'A', 0 }, true, true, false, m::name },
        { "name without bytes", { 0x87 }, true, true, false, m::ignored },
        { "snapshot", { 0x86, 0x00 }, true, true, false, m::snapshot },
        { "snapshot at any stage", { 0x86, 0x00 }, false, false, false, m::snapshot },
        { "bank accepted", { 0xE0 }, true, true, false, m::bank_accepted },
        { "import step", { 0xE2, 4 }, true, true, false, m::bank_import_step },
        { "import step without index", { 0xE2 }, true, true, false, m::ignored },
        { "exported patch", payload(0xE3, 1026), true, true, false, m::bank_export_patch },
        { "exported patch short", payload(0xE3, 1025), true, true, false, m::ignored },
        { "empty run", { 0xE4, 3, 9 }, true, true, false, m::bank_export_empty },
        { "empty run short", { 0xE4, 3 }, true, true, false, m::ignored },
        { "whole patch is never sent to the editor", payload(0x89, 962), true, true, false, m::ignored },
        { "unknown code", { 0x99 }, true, true, false, m::ignored },
    };
    // The empty row passes length 0 with a pointer that may be null, so the length has to be
    // tested before the code is read.
    for (const auto& c : cases)
        EXPECT_EQ(synth_remote_classify(c.bytes.data(), c.bytes.size(), c.bank, c.patch, c.reassembled), c.expected)
            << c.what;
}

TEST(RemoteProtocol, EditsMustFitTheirSlot)
{
    // Change is compared only when fits is true; the 0 in the other rows is a filler.
    struct edit_case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t param_count, slot_size;
        bool fits;
        uint8_t change;
    };
    // The second byte combines the whole-module flag 0x20 with the first parameter, which must
    // stay below 32 to keep clear of the flag: whole(1, 20) sends 0x21.
    auto whole = [](uint8_t first, size_t values) {
        std::vector<uint8_t> p(2 + values, 1);
        p[0] = 0x08;
        p[1] = static_cast<uint8_t>(0x20 | first);
        return p;
    };
    // Two limits apply: the first parameter must be below param_count, and first plus the number
    // of values must not exceed slot_size. Starting at 9, two values end at 11 and fit a slot of
    // 11; starting at 10 they end at 12 and do not. The flag or more than one value gives change
    // 33, otherwise the change is the parameter's index.
    const std::vector<edit_case> cases = {
        { "one value", { 0x08, 0x03, 0x40 }, 8, 20, true, 3 },
        { "one value, whole-module flag", { 0x08, 0x23, 0x40 }, 8, 20, true, 33 },
        { "two values without the flag", { 0x08, 0x03, 0x40, 0x41 }, 8, 20, true, 33 },
        { "whole slot", whole(0, 20), 20, 20, true, 33 },
        { "one past the slot", whole(0, 21), 20, 20, false, 0 },
        { "whole slot from parameter 1", whole(1, 20), 20, 20, false, 0 },
        { "first parameter past the module", { 0x08, 0x08, 0x40 }, 8, 20, false, 0 },
        { "last parameter of the module", { 0x08, 0x07, 0x40 }, 8, 20, true, 7 },
        { "values end exactly at the slot", { 0x20, 0x09, 1, 1 }, 11, 11, true, 33 },
        { "values run past the slot", { 0x20, 0x0A, 1, 1 }, 11, 11, false, 0 },
        { "first index 31, many values", { 0x08, 0x1F, 1, 1, 1 }, 20, 20, false, 0 },
        { "value above 127", { 0x08, 0x03, 0x80 }, 8, 20, false, 0 },
    };
    for (const auto& c : cases) {
        synth_remote_edit_t edit {};
        // Parsing checks only the shape, so it succeeds even for rows that do not fit, such as the
        // value 0x80; refusing those is left to the fit check.
        ASSERT_TRUE(synth_remote_edit_parse(c.bytes.data(), c.bytes.size(), edit)) << c.what;
        EXPECT_EQ(synth_remote_edit_fits(edit, c.param_count, c.slot_size), c.fits) << c.what;
        if (c.fits) {
            EXPECT_EQ(synth_remote_edit_change(edit), c.change) << c.what;
        }
    }
    synth_remote_edit_t edit {};
    const uint8_t short_edit[] = { 0x08, 0x01 };
    EXPECT_FALSE(synth_remote_edit_parse(short_edit, 2, edit)) << "an edit needs at least one value";
}

TEST(RemoteProtocol, ModuleMessages)
{
    // Each value tells its position, so 103 in a message can only have come from parameter 3.
    uint8_t slot[20];
    for (int i = 0; i < 20; ++i)
        slot[i] = static_cast<uint8_t>(100 + i);
    uint8_t out[synth_remote_module_message_max];

    // Change 32 lies between the parameter indexes 0 to 31 and 33 for the whole module; it stands
    // for no change and yields no message.
    EXPECT_EQ(synth_remote_module_message(9, 32, slot, 8, out), 0u);

    ASSERT_EQ(synth_remote_module_message(9, 3, slot, 8, out), 3u);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(out[2], 103);

    // A whole module is sent as code, flag with first parameter 0, and its values: 2 + 11 = 13
    // bytes.
    ASSERT_EQ(synth_remote_module_message(40, 33, slot, 11, out), 13u);
    EXPECT_EQ(out[0], 40);
    EXPECT_EQ(out[1], 0x20);
    EXPECT_EQ(0, std::memcmp(out + 2, slot, 11));

    // Parameter 12 does not exist in a module of 8, so the result is 2 + 8 = 10 bytes.
    ASSERT_EQ(synth_remote_module_message(9, 12, slot, 8, out), 10u) << "a parameter past the module sends it whole";
    EXPECT_EQ(out[1], 0x20);
}

TEST(RemoteProtocol, WholePatchMessage)
{
    std::vector<uint8_t> modules(960);
    for (size_t i = 0; i < modules.size(); ++i)
        modules[i] = static_cast<uint8_t>(i % 128);
    std::vector<uint8_t> out(962);
    ASSERT_EQ(synth_remote_whole_patch_message(modules.data(), true, out.data()), 962u);
    EXPECT_EQ(out[0], 0x89);
    EXPECT_EQ(out[1], 1);
    EXPECT_EQ(0, std::memcmp(out.data() + 2, modules.data(), 960));
    // The buffer still holds 1 from the first call, so this passes only if the 0 is really
    // written.
    synth_remote_whole_patch_message(modules.data(), false, out.data());
    EXPECT_EQ(out[1], 0);
}

TEST(RemoteProtocol, RequestsRepeatOnceASecond)
{
    struct due_case {
        uint32_t now, request;
        bool bank, patch;
        uint8_t expected;
    };
    // Request is the time of the last request, and the result is the code to send, or 0 for none:
    // 0x81 while the bank list is missing, then 0x82 for the patch. Unsigned subtraction carries
    // the wait across the wrap: 0xFFFFFC00 is 1024 ms before zero, so at 500 the wait is 1524 ms.
    const due_case cases[] = {
        { 999, 0, false, false, 0 },
        { 1000, 0, false, false, 0x81 },
        { 1330, 330, true, false, 0x82 },
        { 2000, 0, true, true, 0 },
        { 2000, 1100, true, false, 0 },
        { 500, 0xFFFFFC00u, false, false, 0x81 }, // the clock wrapped
        { 0, 0, false, false, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(synth_remote_due_request(c.now, c.request, c.bank, c.patch), c.expected)
            << c.now << " " << c.request;
}
