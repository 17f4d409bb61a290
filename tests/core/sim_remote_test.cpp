/*
 * Plays the editor against the simulated synthesizer. `request` wraps a payload with a second
 * link, feeds the messages to `link.receive` and passes each completed payload to `remote`; what
 * the simulator sends back comes through the sink into `sent`, and `answers` turns it into
 * payloads and empties the list. A test must therefore collect the reply to one request before it
 * can check the next with `only_answer`. Delayed replies need `link.advance`, as no time passes by
 * itself. The last tests cover refusals, the pacing of chunk pieces and the text form of the fault
 * rules.
 */
#include "sim/core/sim_remote.h"

#include "link/core/chop.h"
#include "link/core/diffstream.h"
#include "link/core/heatshrink.h"
#include "link/core/sysex8_envelope.h"
#include "schema/metapatch.h"
#include "sim/core/sim_feedback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using bytes = std::vector<uint8_t>;

// The simulator's core with an editor-side reader of what it sends.
struct SimRemoteTest : ::testing::Test
{
    // Declared before `link` and `remote` because members are built in this order: the sink of
    // `link` writes here, and `remote` is constructed with a finished `link`.
    std::vector<bytes> sent;
    sim_link link{[](void* c, const uint8_t* m, size_t n) { static_cast<SimRemoteTest*>(c)->sent.emplace_back(m, m + n); },
                  this};
    sim_remote remote{link};

    // Sends a payload the way the editor does (chunked when longer than one message may be).
    void request(const bytes& payload)
    {
        std::vector<bytes> messages;
        sim_link editor{[](void* c, const uint8_t* m, size_t n) { static_cast<std::vector<bytes>*>(c)->emplace_back(m, m + n); },
                        &messages};
        // An empty payload stands for the keep-alive and has no code byte, so this test must come
        // before `payload[0]` is read.
        if (payload.empty())
            messages.push_back({0xF0, 0x71, 0xF7});
        else
        {
            // 0x89 and 0xE2 are cut into chunks whatever their length, others only above 4096
            // bytes: the 1026 bytes of a bank store travel as 9 pieces, 8 of 127 and one of 10.
            editor.set_chunk_threshold(payload[0] == 0x89 || payload[0] == 0xE2 ? 0 : 4096);
            editor.send(payload.data(), payload.size());
        }
        for (const bytes& m : messages)
        {
            const uint8_t* p = nullptr;
            size_t n = 0;
            // `receive` returns false for every piece but the last, so the simulator sees a
            // chunked request once, whole.
            if (link.receive(m.data(), m.size(), p, n))
                remote.receive(p, n);
        }
    }

    // Every payload the editor has received since the last call, chunks put together.
    std::vector<bytes> answers()
    {
        std::vector<bytes> out;
        for (const bytes& m : sent)
        {
            bytes p(sysex8_envelope_payload_max);
            size_t n = 0;
            EXPECT_TRUE(sysex8_envelope_read(m.data() + 1, m.size() - 2, p.data(), p.size(), n));
            p.resize(n);
            if (p.size() >= 2 && p[0] == synth_remote_code_chunk)
            {
                if (chunks.process(p.data() + 1, p.size() - 1))
                    out.emplace_back(chunks.data(), chunks.data() + chunks.size());
            }
            else
                out.push_back(p);
        }
        // Emptied so that the next call returns only what came after this one; tests also call
        // `answers` just to discard replies.
        sent.clear();
        return out;
    }

    bytes only_answer()
    {
        std::vector<bytes> a = answers();
        EXPECT_EQ(a.size(), 1u);
        // EXPECT lets the test run on, so no answer at all has to give an empty payload here
        // instead of `front()` of an empty vector.
        return a.empty() ? bytes{} : a.front();
    }

    // Asks for the screen and applies the answer to `screen` as the editor's remote display does:
    // accumulate packets, decompress on the last one. Returns the number of key frames received.
    int update_screen(uint8_t (&screen)[sim_screen_size])
    {
        int key_frames = 0;
        request({0x88});
        for (const bytes& packet : answers())
        {
            EXPECT_GE(packet.size(), 2u);
            if (packet.size() < 3)
                continue; // a lone flags byte: nothing changed
            const uint8_t flags = packet[1];
            if (flags & sim_screen_flag_first)
            {
                // The first packet of a frame starts the accumulation over and settles whether it
                // is a key frame; the packets after it rely on both values.
                fill = 0;
                key = (flags & sim_screen_flag_key) != 0;
                key_frames += key;
            }
            // The first 2 bytes of a packet are code and flags, so only the rest counts. The check
            // comes before the copy and also refuses a frame that would fill the buffer exactly.
            if (fill + packet.size() - 2 >= sizeof accumulation)
            {
                ADD_FAILURE() << "screen answer overflows the accumulation";
                return key_frames;
            }
            std::memcpy(accumulation + fill, packet.data() + 2, packet.size() - 2);
            fill += packet.size() - 2;
            if (flags & sim_screen_flag_last)
            {
                uint8_t out[sim_screen_accumulation];
                // Only with the last packet is the compressed stream complete. A key frame decodes
                // to the whole screen; any other decodes to a diffstream that changes the screen
                // already held, so `screen` must be kept from call to call and no answer skipped.
                const size_t n = heatshrink_decode(accumulation, fill, out, sizeof out);
                if (key)
                {
                    EXPECT_EQ(n, sim_screen_size);
                    std::memcpy(screen, out, sim_screen_size);
                }
                else
                    diffstream_parse(out, n, screen, sizeof screen);
            }
        }
        return key_frames;
    }

    bool shows(const uint8_t (&screen)[sim_screen_size])
    {
        sim_screen_t shown;
        remote.render_screen(shown);
        return std::memcmp(screen, shown.bytes, sizeof screen) == 0;
    }

    chop_reader_buffered<synth_remote_chunk_payload_max> chunks;
    uint8_t accumulation[sim_screen_accumulation];
    size_t fill = 0;
    bool key = false;
};

std::string name_field(const uint8_t* field) { return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 16)); }

bytes block_of(const synth_patch_t& p)
{
    bytes b(synth_patch_block_size);
    synth_patch_write(p, b.data());
    return b;
}
} // namespace

TEST_F(SimRemoteTest, AnswersEachRequestWithTheSizeTheEditorAccepts)
{
    request({0x81});
    const bytes list = only_answer();
    // One code byte and 200 places of 17 bytes, a colour and a 16-byte name: 1 + 3400. The last
    // place starts at 1 + 199 * 17 = 3384.
    ASSERT_EQ(list.size(), 3401u);
    EXPECT_EQ(synth_remote_classify(list.data(), list.size(), false, false), synth_remote_message::bank_list);
    EXPECT_EQ(list[1], 1); // colour of place 0
    EXPECT_EQ(name_field(&list[2]), "Sim Bells");
    EXPECT_EQ(list[1 + 199 * 17], 0);
    EXPECT_EQ(name_field(&list[2 + 199 * 17]), "(empty)");

    request({0x82});
    const bytes patch = only_answer();
    // Code, bank place, flags, 16 bytes of name and 960 of modules add up to 979, which is why the
    // modules start at 19.
    ASSERT_EQ(patch.size(), 979u);
    EXPECT_EQ(synth_remote_classify(patch.data(), patch.size(), true, false), synth_remote_message::patch);
    EXPECT_EQ(patch[1], 0);
    EXPECT_EQ(patch[2], 0);
    EXPECT_EQ(name_field(&patch[3]), "Sim Bells");
    EXPECT_EQ(0, std::memcmp(&patch[19], remote.bank().current.modules, 960));

    request({0x84});
    const bytes saved = only_answer();
    ASSERT_EQ(saved.size(), 17u);
    EXPECT_EQ(synth_remote_classify(saved.data(), saved.size(), true, true), synth_remote_message::save_confirmed);

    request({0xE0});
    EXPECT_EQ(only_answer(), bytes{0xE0});
    EXPECT_TRUE(remote.bank_operation_running());
    request({0xE1});
    EXPECT_FALSE(remote.bank_operation_running());

    request({0x86});
    const bytes snapshot = only_answer();
    EXPECT_EQ(synth_remote_classify(snapshot.data(), snapshot.size(), true, true), synth_remote_message::snapshot);
    request({0x88});
    for (const bytes& packet : answers())
        EXPECT_EQ(synth_remote_classify(packet.data(), packet.size(), true, true), synth_remote_message::screen);

    // Messages taken without an answer.
    request({});
    request({0x08, 0x01, 0x40});
    request({0x83, 3});
    request({0x85, 9});
    request({0x87, 'X', 0});
    bytes whole(962, 0);
    whole[0] = 0x89;
    request(whole);
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(remote.keep_alives(), 1u);
}

TEST_F(SimRemoteTest, EditsFromTheEditorChangeTheCurrentPatch)
{
    synth_patch_t& current = remote.bank().current;
    // The reverb, a general module with several parameters.
    const uint8_t reverb = synth_metapatch_module_index({0, 4});
    const size_t reverb_offset = 4 * synth_metapatch_general_slot_size;

    request({reverb, 2, 77});
    EXPECT_EQ(current.modules[reverb_offset + 2], 77);
    EXPECT_TRUE(remote.bank().modified);
    request({0x82});
    EXPECT_EQ(only_answer()[2], synth_remote_patch_flag_modified);

    uint8_t message[synth_remote_module_message_max];
    current.modules[reverb_offset + 3] = 5;
    // Copied after the 5 was written, so it differs from the current patch in one parameter only.
    // Once the message is applied both are equal, which lets the comparison below show that the
    // three bad requests changed nothing.
    synth_patch_t edited = current;
    edited.modules[reverb_offset + 3] = 99;
    const synth_metapatch_module_t* type = synth_metapatch_module(edited.modules, {0, 4});
    ASSERT_NE(type, nullptr);
    const size_t n = synth_remote_module_message(reverb, 33, edited.modules + reverb_offset, type->param_count, message);
    request(bytes(message, message + n));
    EXPECT_EQ(current.modules[reverb_offset + 3], 99);

    // Out of the slot or above 127: ignored.
    request({reverb, 15, 1, 2});
    request({reverb, 4, 128});
    request({0x40, 0, 1});
    EXPECT_EQ(0, std::memcmp(current.modules, edited.modules, 960));

    request({0x87, 'N', 'e', 'w', 0});
    EXPECT_STREQ(current.name, "New");
    // Saving writes the current patch into its own place, here 0, and clears the modified mark.
    request({0x84});
    answers();
    EXPECT_FALSE(remote.bank().modified);
    EXPECT_STREQ(remote.bank().stored[0].name, "New");

    bytes whole(962, 0);
    whole[0] = 0x89;
    whole[1] = 1; // loaded, not edited
    std::memcpy(&whole[2], remote.bank().stored[5].modules, 960);
    request(whole);
    EXPECT_FALSE(remote.bank().modified);
    EXPECT_EQ(0, std::memcmp(current.modules, remote.bank().stored[5].modules, 960));
    // The modules stay the same and only byte 1 differs. 0 means edited, so the patch counts as
    // modified although none of its bytes changed.
    whole[1] = 0;
    request(whole);
    EXPECT_TRUE(remote.bank().modified);

    request({0x83, 2});
    EXPECT_EQ(remote.bank().number, 2);
    EXPECT_FALSE(remote.bank().modified);
    EXPECT_STREQ(current.name, "Sim Bass");
    request({0x83, 200});
    EXPECT_EQ(remote.bank().number, 2);

    remote.bank().ask_before_discard = true;
    request({0x82});
    const bytes patch = only_answer();
    EXPECT_EQ(patch[1], 2);
    // Place 2 was just loaded and not edited, so the flags byte holds this flag alone.
    EXPECT_EQ(patch[2], synth_remote_patch_flag_ask_before_discard);
}

TEST_F(SimRemoteTest, SnapshotDiffstreamsRebuildItsImage)
{
    // The first diffstream is applied to an image of zeros and each later one to the result of
    // those before it, so no answer may be left out here.
    uint8_t editor_image[256] = {};
    request({0x85, synth_metapatch_module_index({0, 0})});
    for (uint32_t t = 0; t < 3000; t += 30)
    {
        link.advance(t);
        if (t == 1500)
            request({0x85, synth_metapatch_module_index({0, 4})}); // another module's parameters
        request({0x86});
        const bytes answer = only_answer();
        ASSERT_GE(answer.size(), 1u);
        diffstream_parse(answer.data() + 1, answer.size() - 1, editor_image, sizeof editor_image);
        ASSERT_EQ(0, std::memcmp(editor_image, remote.snapshot_image(), sizeof editor_image)) << t;
    }
    // The focused module's parameters are the ones reported, at their byte offsets.
    const size_t reverb = 4 * synth_metapatch_general_slot_size;
    // A byte offset is split into two 7-bit halves, low first: 64 gives 64 and 0. The next
    // parameter's entry starts three bytes further on.
    EXPECT_EQ(editor_image[0] | editor_image[1] << 7, reverb);
    EXPECT_EQ(editor_image[3] | editor_image[4] << 7, reverb + 1);

    // An editor that missed answers catches up at the next refresh.
    uint8_t stale[256] = {};
    for (uint32_t i = 0; i < sim_remote::snapshot_refresh_interval; ++i)
    {
        link.advance(5000 + 30 * i);
        request({0x86});
        const bytes answer = only_answer();
        // The first 21 answers are thrown away. The image can only come right if a refresh, which
        // repeats what was missed, falls among the answers applied after that.
        if (i > 20)
            diffstream_parse(answer.data() + 1, answer.size() - 1, stale, sizeof stale);
    }
    EXPECT_EQ(0, std::memcmp(stale, remote.snapshot_image(), sizeof stale));
}

TEST_F(SimRemoteTest, ScreenPacketsDecodeToItsScreen)
{
    uint8_t screen[sim_screen_size] = {};
    int key_frames = 0;
    // 70 frames reach the second key frame, the one with index 64, and go five beyond it. The
    // focus change at 10 and the rename at 20 fall on ordinary frames and must show at once.
    for (int frame = 0; frame < 70; ++frame)
    {
        if (frame == 10)
            request({0x85, synth_metapatch_module_index({2, 1})});
        if (frame == 20)
            request({0x87, 'S', 'c', 'r', 'e', 'e', 'n', 0});
        key_frames += update_screen(screen);
        ASSERT_TRUE(shows(screen)) << frame;
    }
    EXPECT_EQ(key_frames, 2); // the first frame and the 65th
}

TEST_F(SimRemoteTest, KeyFramesAfterResetShowTheScreenOfTheMoment)
{
    // A key frame made once is sent again only for the same screen: the factory screen after each
    // reset, a renamed patch's screen after the rename.
    const bytes renames[] = {{}, {0x87, 'O', 'n', 'e', 0}, {}, {0x87, 'T', 'w', 'o', 0}, {0x87, 'O', 'n', 'e', 0}};
    // An empty entry means no rename. The rounds go factory, One, factory, Two, One, so a key
    // frame kept from one round never fits the next.
    for (const bytes& rename : renames)
    {
        remote.reset();
        if (!rename.empty())
            request(rename);
        answers();
        uint8_t screen[sim_screen_size] = {};
        // The buffer is new each round, so only a key frame can fill it; after a reset the first
        // answer has to be one.
        ASSERT_EQ(update_screen(screen), 1);
        ASSERT_TRUE(shows(screen)) << rename.size();
    }
}

TEST_F(SimRemoteTest, BankImportIsAcknowledgedStepByStep)
{
    // The delay holds back steps that change the bank; the reply to 0xE0 below arrives with no
    // time passed.
    remote.set_bank_step_delay(40);
    request({0xE0});
    EXPECT_EQ(only_answer(), bytes{0xE0});

    synth_patch_t patch = synth_patch_test();
    std::strcpy(patch.name, "Imported");
    bytes store{0xE2, 7};
    const bytes block = block_of(patch);
    store.insert(store.end(), block.begin(), block.end());
    ASSERT_EQ(store.size(), 1026u);
    request(store);
    EXPECT_TRUE(answers().empty()); // storing takes the step delay
    link.advance(40);
    const bytes ack = only_answer();
    EXPECT_EQ(ack, (bytes{0xE2, 7}));
    EXPECT_EQ(synth_remote_classify(ack.data(), ack.size(), true, true), synth_remote_message::bank_import_step);
    EXPECT_STREQ(remote.bank().stored[7].name, "Imported");

    request({0xE4, 0, 5});
    link.advance(80);
    // The acknowledgement of a clear also carries 0xE2, followed by the places as they were sent:
    // two for a run, one for a single place.
    EXPECT_EQ(only_answer(), (bytes{0xE2, 0, 5}));
    request({0xE4, 6});
    link.advance(120);
    EXPECT_EQ(only_answer(), (bytes{0xE2, 6}));
    for (size_t i = 0; i <= 6; ++i)
        EXPECT_TRUE(synth_patch_is_empty(remote.bank().stored[i])) << i;

    // Refused steps get no answer: a block cut short, a run backwards or past the bank, an index
    // past the bank.
    request(bytes(store.begin(), store.begin() + 900));
    request({0xE4, 9, 8});
    // In an import the end of a run is itself cleared, so 200 lies past the last place, 199.
    request({0xE4, 199, 200});
    request({0xE3, 200});
    link.advance(1000);
    EXPECT_TRUE(answers().empty());

    // The playing patch is the imported one of its place once the operation ends.
    request({0x83, 7});
    // The playing patch is made to differ from its stored place by one letter; ending the
    // operation loads the stored one again.
    remote.bank().current.name[0] = 'i';
    request({0xE1});
    EXPECT_STREQ(remote.bank().current.name, "Imported");
}

// The bank list answer is made once and sent again until a stored place changes: every way a
// place changes shows in the next list.
TEST_F(SimRemoteTest, BankListShowsEveryChangeOfTheStoredPlaces)
{
    // ASSERT macros need a function returning void, so this lambda checks the size itself before
    // reading. Place 7 is at 1 + 7 * 17 = 120, and its name begins one byte later, after the
    // colour.
    auto entry_name = [&](size_t place) {
        request({0x81});
        const bytes list = only_answer();
        EXPECT_EQ(list.size(), synth_remote_bank_list_size);
        if (list.size() != synth_remote_bank_list_size)
            return std::string();
        const char* name = reinterpret_cast<const char*>(&list[1 + place * synth_remote_bank_entry_bytes + 1]);
        return std::string(name, strnlen(name, synth_remote_name_bytes));
    };
    EXPECT_EQ(entry_name(0), "Sim Bells");
    EXPECT_EQ(entry_name(0), "Sim Bells");

    request({0x87, 'S', 'a', 'v', 'e', 'd', 0});
    EXPECT_EQ(entry_name(0), "Sim Bells"); // renamed, not yet saved
    request({0x84});
    // Takes the save confirmation away; otherwise `only_answer` inside the lambda would find two
    // payloads.
    answers();
    EXPECT_EQ(entry_name(0), "Saved");

    request({0xE0});
    answers();
    synth_patch_t patch = synth_patch_test();
    std::strcpy(patch.name, "Imported");
    bytes store{0xE2, 7};
    const bytes block = block_of(patch);
    store.insert(store.end(), block.begin(), block.end());
    request(store);
    answers();
    EXPECT_EQ(entry_name(7), "Imported");
    // The end of the run is cleared too, which is why place 7 comes out empty.
    request({0xE4, 6, 7});
    answers();
    EXPECT_EQ(entry_name(7), "(empty)");
    request({0xE1});

    // No message announces this write; the list is made anew because it went through the non-const
    // `bank()`.
    std::strcpy(remote.bank().stored[3].name, "Written");
    EXPECT_EQ(entry_name(3), "Written");
    remote.reset();
    EXPECT_EQ(entry_name(0), "Sim Bells");
    EXPECT_EQ(entry_name(3), "Sim Lead");

    // A reset brings back the factory's places after a change by the protocol, and the factory's
    // playing patch whether or not a place changed. (Read through a const reference: the other
    // one counts as a change.)
    const sim_remote& seen = remote;
    request({0x83, 2});
    remote.reset();
    EXPECT_EQ(seen.bank().number, 0);
    EXPECT_STREQ(seen.bank().current.name, "Sim Bells");
    request({0x87, 'X', 0});
    request({0x84});
    answers();
    EXPECT_STREQ(seen.bank().stored[0].name, "X");
    remote.reset();
    EXPECT_STREQ(seen.bank().stored[0].name, "Sim Bells");
    EXPECT_STREQ(seen.bank().current.name, "Sim Bells");
    EXPECT_EQ(entry_name(0), "Sim Bells");
}

TEST_F(SimRemoteTest, BankExportSendsPatchesAndRunsOfEmptyPlaces)
{
    request({0xE0});
    answers();
    request({0xE3, 3});
    const bytes slot = only_answer();
    ASSERT_EQ(slot.size(), 1026u);
    EXPECT_EQ(synth_remote_classify(slot.data(), slot.size(), true, true), synth_remote_message::bank_export_patch);
    EXPECT_EQ(slot[1], 3);
    synth_patch_t read;
    ASSERT_TRUE(synth_patch_read(read, slot.data() + 2, slot.size() - 2));
    EXPECT_STREQ(read.name, "Sim Lead");
    EXPECT_EQ(0, std::memcmp(read.modules, remote.bank().stored[3].modules, 960));

    request({0xE3, 8}); // places 8..199 are factory-empty
    const bytes run = only_answer();
    // An export run stops before its second number: {8, 200} covers 8 to 199, and with place 50
    // filled below, {40, 50} covers 40 to 49. An import run includes its end.
    EXPECT_EQ(run, (bytes{0xE4, 8, 200}));
    EXPECT_EQ(synth_remote_classify(run.data(), run.size(), true, true), synth_remote_message::bank_export_empty);

    remote.bank().stored[50] = remote.bank().stored[0];
    request({0xE3, 40});
    EXPECT_EQ(only_answer(), (bytes{0xE4, 40, 50}));

    // Which places are empty follows every change the protocol makes: a place imported, places
    // cleared, the current patch saved into its place.
    bytes store{0xE2, 30};
    const bytes block = block_of(synth_patch_test());
    store.insert(store.end(), block.begin(), block.end());
    request(store);
    answers();
    request({0xE3, 8});
    EXPECT_EQ(only_answer(), (bytes{0xE4, 8, 30}));
    // 30 to 60 takes in both places filled so far, 30 and 50, so the run from 8 reaches the end
    // again.
    request({0xE4, 30, 60});
    answers();
    request({0xE3, 8});
    EXPECT_EQ(only_answer(), (bytes{0xE4, 8, 200}));
    request({0xE1});
    request({0x83, 20});
    // Place 20 is empty until now; the new name alone is enough to make the saved patch count as
    // filled.
    request({0x87, 'T', 'w', 'e', 'n', 't', 'y', 0});
    request({0x84});
    request({0xE0});
    answers();
    request({0xE3, 8});
    EXPECT_EQ(only_answer(), (bytes{0xE4, 8, 20}));
    request({0xE3, 21});
    EXPECT_EQ(only_answer(), (bytes{0xE4, 21, 200}));
}

TEST_F(SimRemoteTest, PanelEventsAreSentUnasked)
{
    const uint8_t osc2 = synth_metapatch_module_index({1, 1});
    // 128 + 20 = 148, slot 1 of the oscillators, whose module index is 8 + 1 = 9.
    const size_t osc2_offset = synth_metapatch_access_section_index[1] + 20;

    ASSERT_TRUE(remote.panel_edit(osc2, 0, 27)); // a sine
    bytes edit = only_answer();
    EXPECT_EQ(edit, (bytes{osc2, 0, 27}));
    EXPECT_EQ(synth_remote_classify(edit.data(), edit.size(), true, true), synth_remote_message::module_update);
    EXPECT_TRUE(remote.bank().modified);

    const uint8_t values[] = {10, 11, 12};
    ASSERT_TRUE(remote.panel_edit_values(osc2, 1, values, 3, false));
    EXPECT_EQ(only_answer(), (bytes{osc2, 1, 10, 11, 12}));
    // Three values from parameter 1 on fill 1, 2 and 3, so the last, 12, is at offset 3.
    EXPECT_EQ(remote.bank().current.modules[osc2_offset + 3], 12);

    ASSERT_TRUE(remote.panel_change_type(osc2, 0));
    edit = only_answer();
    const synth_metapatch_module_t& none = synth_metapatch_section[1].modules[0];
    // The message carries just as many values as the new type has parameters, while the bytes of
    // the 20-byte slot behind them are set to 0.
    ASSERT_EQ(edit.size(), 2 + none.param_count);
    EXPECT_EQ(edit[1], synth_remote_edit_whole_module);
    synth_remote_edit_t parsed;
    ASSERT_TRUE(synth_remote_edit_parse(edit.data(), edit.size(), parsed));
    EXPECT_TRUE(synth_remote_edit_fits(parsed, none.param_count, 20));
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(remote.bank().current.modules[osc2_offset + i], i < none.param_count ? edit[2 + i] : 0) << i;

    ASSERT_TRUE(remote.panel_select(4));
    EXPECT_EQ(only_answer(), (bytes{0x83, 4}));
    EXPECT_STREQ(remote.bank().current.name, "Sim Strings");
    ASSERT_TRUE(remote.panel_focus(33));
    EXPECT_EQ(only_answer(), (bytes{0x85, 33}));
    // Cut to 15 characters, so that with its 0 the name fits 16 bytes.
    remote.panel_rename("A very long panel name");
    EXPECT_EQ(only_answer(), (bytes{0x87, 'A', ' ', 'v', 'e', 'r', 'y', ' ', 'l', 'o', 'n', 'g', ' ', 'p', 'a', 'n', 0}));
    EXPECT_STREQ(remote.bank().current.name, "A very long pan");

    remote.panel_burst(80);
    const std::vector<bytes> burst = answers();
    EXPECT_EQ(sent.size(), 0u);
    ASSERT_EQ(burst.size(), 80u);
    EXPECT_EQ(burst.back(), (bytes{0, 0, 79}));

    // Out of range: nothing changes, nothing is sent.
    EXPECT_FALSE(remote.panel_edit(64, 0, 1));
    EXPECT_FALSE(remote.panel_edit(osc2, 0, 128));
    EXPECT_FALSE(remote.panel_edit(osc2, 20, 1));
    EXPECT_FALSE(remote.panel_change_type(0, 1)); // the general section has no type byte
    EXPECT_FALSE(remote.panel_change_type(osc2, 54));
    EXPECT_FALSE(remote.panel_select(200));
    EXPECT_FALSE(remote.panel_focus(64));
    EXPECT_TRUE(answers().empty());
}

TEST_F(SimRemoteTest, RefusesWhatTheSynthesizerWouldRefuseAndSaysWhy)
{
    const synth_metapatch_module_coords_t reverb_coords{0, 4}, osc1_coords{1, 0};
    const uint8_t reverb = synth_metapatch_module_index(reverb_coords);
    const uint8_t osc1 = synth_metapatch_module_index(osc1_coords);
    const synth_patch_t& current = remote.bank().current;
    const size_t reverb_count = synth_metapatch_module(current.modules, reverb_coords)->param_count;
    const synth_metapatch_module_t& other_osc = synth_metapatch_section[1].modules[1];

    // Builds a whole-module message with `count` values: index, whole-module mark, then
    // `first_value` and 1s up to the size. In a typed section the first value is the type, so 127
    // there names no module.
    auto whole = [](uint8_t index, size_t count, uint8_t first_value) {
        bytes m{index, synth_remote_edit_whole_module, first_value};
        m.resize(2 + count, 1);
        return m;
    };
    // The type in the message, not the one in the slot, decides how many values are right; value 0
    // is that type and the rest are its defaults.
    bytes other_osc_whole{osc1, synth_remote_edit_whole_module};
    for (size_t p = 0; p < other_osc.param_count; ++p)
        other_osc_whole.push_back(p == 0 ? 1 : other_osc.param[p].default_value);
    bytes name16{0x87};
    name16.resize(16, 'N');
    name16.push_back(0);

    struct refusal_case {
        const char* what;
        bytes payload;
        bool in_bank_operation;
        bool refused;
    };
    const refusal_case cases[] = {
        {"whole module", whole(reverb, reverb_count, 5), false, false},
        {"whole module one value short", whole(reverb, reverb_count - 1, 5), false, true},
        {"whole module one value long", whole(reverb, reverb_count + 1, 5), false, true},
        {"whole module of a new type, counted by that type", other_osc_whole, false, false},
        {"whole module naming no valid type", whole(osc1, 20, 127), false, true},
        {"single parameter", {reverb, 2, 7}, false, false},
        {"single parameter with two values", {reverb, 2, 7, 8}, false, true},
        {"single parameter beyond the module", {reverb, static_cast<uint8_t>(reverb_count), 7}, false, true},
        {"flag byte above 0x3F", {reverb, 0x42, 7}, false, true},
        {"import step outside a bank operation", {0xE4, 3}, false, true},
        {"export step outside a bank operation", {0xE3, 3}, false, true},
        {"export step inside a bank operation", {0xE3, 3}, true, false},
        {"name of 15 characters and its 0", name16, false, false},
        {"name of 16 characters and its 0", [&] { bytes b = name16; b.insert(b.end() - 1, 'X'); return b; }(), false, true},
        {"name without its 0", {0x87, 'A', 'b'}, false, true},
        {"request with bytes after the code", {0x81, 0}, false, true},
        {"switch beyond the bank", {0x83, 200}, false, true},
        {"unknown code", {0x99}, false, true},
    };
    for (const refusal_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A reset also puts the refusal count back to 0, so each case can expect exactly 0 or 1.
        remote.reset();
        if (c.in_bank_operation)
            request({0xE0});
        answers();
        const synth_patch_t before = current;
        const size_t notes = link.log().entries().size();
        request(c.payload);
        EXPECT_EQ(remote.refusals(), c.refused ? 1u : 0u);
        if (!c.refused)
            continue;
        EXPECT_TRUE(answers().empty());
        EXPECT_EQ(0, std::memcmp(&current, &before, sizeof before));
        const auto& log = link.log().entries();
        ASSERT_GT(log.size(), notes);
        EXPECT_EQ(log.back().direction, sim_direction::note);
        char head[16];
        std::snprintf(head, sizeof head, "refused 0x%02X: ", c.payload[0]);
        // With position 0 `rfind` looks only at the start of the text, which makes this a prefix
        // test.
        EXPECT_EQ(log.back().text.rfind(head, 0), 0u) << log.back().text;
    }

    // A slot reads as empty to an export only when it is the default patch byte for byte.
    remote.reset();
    request({0xE0});
    answers();
    remote.bank().stored[10] = synth_patch_default();
    // One changed bit is enough: the export sends the full patch of 1026 bytes, not a 3-byte run.
    remote.bank().stored[10].modules[4 * synth_metapatch_general_slot_size + 2] ^= 1; // a reverb setting
    request({0xE3, 10});
    EXPECT_EQ(only_answer().size(), 1026u);
}

TEST_F(SimRemoteTest, ChunkPiecesSentTooFastAreNotedAndCanBeRefused)
{
    bytes whole(962, 1);
    whole[0] = 0x89;
    std::vector<bytes> pieces;
    sim_link editor{[](void* c, const uint8_t* m, size_t n) { static_cast<std::vector<bytes>*>(c)->emplace_back(m, m + n); },
                    &pieces};
    editor.set_chunk_threshold(0);
    editor.send(whole.data(), whole.size());
    ASSERT_GT(pieces.size(), 2u);

    // Paced at 10 ms: a gap noted before each later piece, nothing flooded.
    auto deliver = [&](uint32_t start, uint32_t step) {
        // `start` must lie after the end of the previous transfer so that the clock only moves
        // forward: 8 pieces at 10 ms take 70 ms, well within the 1000 between starts. The result
        // is that of the last piece.
        const uint8_t* p = nullptr;
        size_t n = 0;
        bool completed = false;
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            link.advance(start + static_cast<uint32_t>(i) * step);
            completed = link.receive(pieces[i].data(), pieces[i].size(), p, n);
        }
        return completed;
    };
    EXPECT_TRUE(deliver(0, 10));
    EXPECT_EQ(link.flooded_pieces(), 0u);
    EXPECT_EQ(link.log().entries().back().text, "piece gap 10 ms");

    // At 2 ms every later piece floods the input; with the rule set the transfer is lost.
    EXPECT_TRUE(deliver(1000, 2));
    EXPECT_EQ(link.flooded_pieces(), pieces.size() - 1);
    link.faults().add(sim_fault::refuse_flooded, 0x80, 1);
    // The one use of the rule costs a piece, and a message that lacks a piece never completes.
    EXPECT_FALSE(deliver(2000, 2));
    EXPECT_TRUE(deliver(3000, 10)) << "the next transfer goes through";
}

TEST(SimFaultSetup, ReadsRuleSetsWholeOrNotAtAll)
{
    sim_fault_setup_t setup;
    std::string bad;
    ASSERT_TRUE(sim_fault_setup_parse(" drop:0x82:2, duplicate:E2:1,delay:0x84:300,vanish:5000 ,wrong-size:0x81:1,"
                                      "wrong-index:0xE2:1,refuse-flooded:0x80:3,ignore-received:0x89:1",
                                      setup, bad));
    EXPECT_EQ(setup.vanish_after_ms, 5000u);
    EXPECT_TRUE(setup.faults.take(0x82).drop);
    EXPECT_TRUE(setup.faults.take(0x82).drop);
    EXPECT_FALSE(setup.faults.take(0x82).drop) << "two times only";
    // For a delay the third field is the time in ms and no count, so the rule does not run out.
    EXPECT_EQ(setup.faults.take(0x84).delay_ms, 300u);
    EXPECT_EQ(setup.faults.take(0x84).delay_ms, 300u) << "every such message";
    EXPECT_EQ(setup.faults.take(0x81).size_delta, -1);
    EXPECT_EQ(setup.faults.take(0xE2).index_delta, 1);
    EXPECT_TRUE(setup.faults.take_flood_refusal());
    // Asking for another code does not use up the rule, which is still there for 0x89.
    EXPECT_FALSE(setup.faults.take_received(sim_fault::ignore_received, 0x82)) << "only the code it names";
    EXPECT_TRUE(setup.faults.take_received(sim_fault::ignore_received, 0x89));
    EXPECT_FALSE(setup.faults.take_received(sim_fault::ignore_received, 0x89)) << "one time only";

    const sim_fault_setup_t kept = setup;
    for (const char* malformed : {"drop:0x82", "drop:0x182:1", "drop:0xZZ:1", "drop:0x82:0", "drop:0x82:two",
                                  "explode:0x82:1", "vanish:", "vanish:0x10:1", "refuse-flooded:0x81:1", "drop:0x82:1:5"})
    {
        // A good rule comes first, so a parser that stored rules as it read them would leave a
        // duplicate for 0x81 behind.
        const std::string text = std::string("duplicate:0x81:1,") + malformed;
        EXPECT_FALSE(sim_fault_setup_parse(text.c_str(), setup, bad)) << malformed;
        EXPECT_EQ(bad, malformed);
        EXPECT_EQ(setup.vanish_after_ms, kept.vanish_after_ms);
        EXPECT_FALSE(setup.faults.take(0x81).duplicate) << "nothing of a refused set is used";
    }
    // Empty text is a valid set with no rules and replaces the old one: the delay for 0x84, which
    // never runs out, is gone as well.
    EXPECT_TRUE(sim_fault_setup_parse("", setup, bad));
    EXPECT_TRUE(setup.faults.empty());
}
