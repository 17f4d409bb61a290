/*
 * Drives the simulated synthesizer as an editor would: messages go in through receive, and answers
 * come back through a callback that stores them in the fixture. The handshake tests feed the
 * stored answer to the editor's own checker. Further tests cover delayed, dropped and ignored
 * messages, remote messages and the log. Time moves forward when a test calls advance, which takes
 * an absolute time in milliseconds.
 */
#include "sim/core/synth_peer.h"

#include "build_constants.h"
#include "link/core/chop.h"
#include "link/core/sysex8_envelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PeerFixture : ::testing::Test {
    // Declared before peer so that it is constructed first and destroyed last; the callback
    // appends to it through the context pointer.
    std::vector<std::vector<uint8_t>> sent;
    synth_peer peer { [](void* context, const uint8_t* message, size_t size) {
                          static_cast<PeerFixture*>(context)->sent.emplace_back(message, message + size);
                      },
                      this };

    void send_request()
    {
        uint8_t request[synth_handshake_request_size];
        // The builder fills the buffer and returns its length, and both happen before receive
        // starts.
        peer.receive(request, synth_handshake_request(request));
    }

    // The editor's verdict on the last answer.
    synth_handshake_verdict verdict() const
    {
        // Needs at least one stored message. The checker takes the message without its F0 and F7,
        // hence the offset of 1 and the size less 2.
        const std::vector<uint8_t>& m = sent.back();
        return synth_handshake_check_answer(true, m.data() + 1, m.size() - 2, MORVANE_VERSION);
    }
};

} // namespace

TEST_F(PeerFixture, AnswersTheRequestWithItsVersion)
{
    send_request();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<uint8_t>& m = sent[0];
    EXPECT_EQ(m.front(), 0xF0);
    EXPECT_EQ(m.back(), 0xF7);
    EXPECT_EQ(std::string(m.begin() + 1 + synth_handshake_header_size, m.end() - 1), MORVANE_VERSION);
    EXPECT_EQ(verdict(), synth_handshake_match);
    EXPECT_EQ(peer.handshake_requests(), 1u);
}

TEST_F(PeerFixture, TestSwitches)
{
    peer.set_version("1.3");
    send_request();
    EXPECT_EQ(verdict(), synth_handshake_mismatch);

    // The temporary string is gone after this statement, so the test relies on the peer keeping
    // its own copy. The 65-character version is sent in full, yet the checker ignores it and does
    // not report a mismatch.
    peer.set_version(std::string(65, '1').c_str());
    send_request();
    EXPECT_EQ(sent.back().size(), 1 + synth_handshake_header_size + 65 + 1);
    EXPECT_EQ(verdict(), synth_handshake_ignored);

    // A peer that stays silent still counts the request: two messages sent, three requests seen.
    peer.set_answers_handshake(false);
    send_request();
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(peer.handshake_requests(), 3u);

    // Reset restores the built-in version, the answering and the request count, which is why the
    // next request counts as 1.
    peer.reset();
    send_request();
    EXPECT_EQ(verdict(), synth_handshake_match);
    EXPECT_EQ(peer.handshake_requests(), 1u);
}

TEST_F(PeerFixture, IgnoresWhatIsNotARequest)
{
    // The last two rows carry the manufacturer identifier, so checking the prefix alone would not
    // reject them: one lacks the closing F7 and the other has 0x05 where its neighbour has 0x00.
    const std::vector<std::vector<uint8_t>> messages = {
        {},
        { 0xF0, 0xF7 },
        { 0x90, 0x40, 0x7F },
        { 0xF0, 0x71, 0x00, 0xF7 },                                   // remote envelope
        { 0xF0, synth_manufacturer_id[0], synth_manufacturer_id[1], synth_manufacturer_id[2], 0x71, 0x00 }, // no F7
        { 0xF0, synth_manufacturer_id[0], synth_manufacturer_id[1], synth_manufacturer_id[2], 0x71, 0x05, 0xF7 },
    };
    for (const auto& m : messages)
        peer.receive(m.data(), m.size());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(peer.handshake_requests(), 0u);
}

TEST_F(PeerFixture, HandshakeAnswerFollowsItsFaultsAndTheClock)
{
    // The rule applies once. With the clock at 0 the answer falls due at 250, so 249 must still
    // show nothing.
    peer.faults().add(sim_fault::delay, sim_fault_handshake, 1, 250);
    send_request();
    EXPECT_TRUE(sent.empty());
    peer.advance(249);
    EXPECT_TRUE(sent.empty());
    peer.advance(250);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(verdict(), synth_handshake_match);

    // One drop for two requests: the first answer is lost and the second arrives, making two
    // messages in total. The lost one still counts as a request.
    peer.faults().add(sim_fault::drop, sim_fault_handshake, 1);
    send_request();
    send_request();
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(peer.handshake_requests(), 3u);
}

TEST_F(PeerFixture, RemoteMessagesReachTheProtocolAndEverythingIsLogged)
{
    peer.advance(1000);
    const uint8_t bank_request[] = { 0xF0, 0x71, 0x62, 0x01, 0xF7 }; // 0x81
    peer.receive(bank_request, sizeof bank_request);
    EXPECT_EQ(sent.size(), 27u); // the bank list, chunked
    send_request();
    EXPECT_EQ(sent.size(), 28u);

    const auto& log = peer.log().entries();
    // One bank request in, 27 chunks out, one handshake request in and one answer out.
    ASSERT_EQ(log.size(), 1u + 27u + 1u + 1u);
    EXPECT_EQ(log[0].direction, sim_direction::to_synth);
    EXPECT_EQ(log[0].time_ms, 1000u);
    EXPECT_EQ(log[1].direction, sim_direction::from_synth);
    EXPECT_EQ(log.back().bytes, sent.back());

    peer.remote().panel_focus(9);
    // The code 0x85 has its high bit set, so it travels as 0x62 0x05, followed by the plain
    // argument 9.
    EXPECT_EQ(sent.back(), (std::vector<uint8_t> { 0xF0, 0x71, 0x62, 0x05, 0x09, 0xF7 }));

    // reset() forgets the faults and the panel's state but keeps the clock and the log.
    peer.faults().add(sim_fault::drop);
    peer.reset();
    EXPECT_TRUE(peer.faults().empty());
    EXPECT_EQ(peer.remote().bank().focus, 8);
    EXPECT_EQ(peer.now(), 1000u);
    EXPECT_FALSE(peer.log().entries().empty());
}

TEST_F(PeerFixture, IgnoreReceivedRuleKeepsThePatchItHeld)
{
    // A whole patch of all 5s, in paced pieces as the editor sends it.
    std::vector<uint8_t> whole(synth_remote_whole_patch_size, 5);
    whole[0] = synth_remote_code_whole_patch;
    whole[1] = 0;
    auto sendWhole = [&] {
        chop_writer writer;
        writer.reset(whole.data(), whole.size());
        uint8_t piece[1 + synth_remote_chunk_piece_capacity];
        piece[0] = synth_remote_code_chunk;
        // Worst case for the envelope: each byte of the piece doubles when encoded, plus F0, 71
        // and F7.
        uint8_t message[2 * sizeof piece + 3];
        // The writer returns 0 once the whole patch has been handed out, which ends the loop.
        while (const size_t n = writer.process(piece + 1, synth_remote_chunk_piece_capacity)) {
            peer.advance(peer.now() + 10);
            peer.receive(message, sysex8_envelope_write(piece, 1 + n, message));
        }
    };
    // A reference, so the checks after each transfer see the current patch, while before is a copy
    // of the old byte.
    const auto& modules = peer.remote().bank().current.modules;
    const uint8_t before = modules[100];
    ASSERT_NE(before, 5);

    // The rule names the whole patch code, not the chunk code, so its single use is spent on the
    // reassembled message and not on the first piece.
    ASSERT_TRUE(peer.faults().add(sim_fault::ignore_received, synth_remote_code_whole_patch, 1));
    sendWhole();
    EXPECT_EQ(modules[100], before) << "ignored: the synthesizer keeps what it held";
    EXPECT_EQ(peer.log().entries().back().text, "ignored 0x89: fault rule");
    sendWhole();
    EXPECT_EQ(modules[100], 5) << "the rule was used up";
    // Ignoring a message by rule is not counted as a refusal.
    EXPECT_EQ(peer.remote().refusals(), 0u);
}
