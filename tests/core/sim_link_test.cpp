/*
 * Exercises the synthesizer's end of the link in both directions, with a simulated clock that
 * moves only when `advance` is called. Outgoing payloads are subject to the fault rules, cut into
 * chunks if longer than the threshold, wrapped in envelopes and handed to a sink that stores them
 * in `sent`; `received` then undoes this as the editor would. Incoming messages go through
 * `receive`, which returns true once a whole payload is there. Both directions are recorded in the
 * link's log, whose limit and listener are tested on their own.
 */
#include "sim/core/sim_link.h"

#include "link/core/chop.h"
#include "link/core/sysex8_envelope.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using bytes = std::vector<uint8_t>;

bytes envelope(const bytes& payload)
{
    // 2n + 3 bytes are reserved and the written length then trims them: {0x84} takes F0 71 62 04
    // F7, which is 5 bytes and fills the room exactly.
    bytes m(2 * payload.size() + 3);
    m.resize(sysex8_envelope_write(payload.data(), payload.size(), m.data()));
    return m;
}

// Collects what the synthesizer sends and reads it the way the editor does.
struct SimLinkTest : ::testing::Test
{
    std::vector<bytes> sent;
    sim_link link{[](void* c, const uint8_t* m, size_t n) { static_cast<SimLinkTest*>(c)->sent.emplace_back(m, m + n); },
                  this};

    static bytes payload_of(const bytes& m)
    {
        bytes p(sysex8_envelope_payload_max);
        size_t n = 0;
        // The envelope reader wants the message without its first and last byte, so `m` must hold
        // at least those two.
        EXPECT_TRUE(sysex8_envelope_read(m.data() + 1, m.size() - 2, p.data(), p.size(), n));
        p.resize(n);
        return p;
    }

    // The payloads the editor ends up with: whole messages as they are, chunks put together.
    std::vector<bytes> received()
    {
        std::vector<bytes> out;
        // The reader is new on each call and `sent` is walked from its start, so calling this
        // twice gives the same result.
        chop_reader_buffered<synth_remote_chunk_payload_max> reader;
        for (const bytes& m : sent)
        {
            const bytes p = payload_of(m);
            if (p.size() >= 2 && p[0] == synth_remote_code_chunk)
            {
                // The code byte is skipped: the reader starts at the flags and returns true only
                // with the piece that completes a message.
                if (reader.process(p.data() + 1, p.size() - 1))
                    out.emplace_back(reader.data(), reader.data() + reader.size());
            }
            else
                out.push_back(p);
        }
        return out;
    }

    void send(const bytes& payload) { link.send(payload.data(), payload.size()); }
};

// `n` must be at least 1, as the code goes to index 0. The pattern makes misplaced pieces visible:
// the second piece of 127 starts with 889 mod 256 = 121, the third with 1778 mod 256 = 242.
bytes sequence(size_t n, uint8_t code)
{
    bytes p(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = static_cast<uint8_t>(i * 7);
    p[0] = code;
    return p;
}
} // namespace

TEST_F(SimLinkTest, LongPayloadsTravelAsChunks)
{
    const bytes small = sequence(979, 0x82), large = sequence(3401, 0x81);
    send(small);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(payload_of(sent[0]), small);
    send(large);
    // 26 full pieces carry 3302 bytes and the 27th the remaining 99.
    ASSERT_EQ(sent.size(), 1u + 27u); // 3401 bytes in pieces of 127
    for (size_t i = 1; i < sent.size(); ++i)
    {
        const bytes p = payload_of(sent[i]);
        EXPECT_EQ(p[0], synth_remote_code_chunk);
        EXPECT_EQ(p[1], (i == 1 ? chop_flag_first : 0) | (i == sent.size() - 1 ? chop_flag_last : 0));
        EXPECT_LE(p.size(), 2u + 127u);
    }
    EXPECT_EQ(received(), (std::vector<bytes>{small, large}));

    sent.clear();
    // With a threshold of 0 even 979 bytes are cut: 7 pieces of 127 make 889, and the eighth holds
    // 90.
    link.set_chunk_threshold(0);
    send(small);
    EXPECT_EQ(sent.size(), 8u);
    EXPECT_EQ(received(), std::vector<bytes>{small});

    // The same payload again is cut the same; one that differs in its last byte or its length is
    // cut afresh.
    sent.clear();
    link.set_chunk_threshold(2062);
    bytes changed = large;
    changed.back() ^= 1;
    const bytes shorter(large.begin(), large.end() - 1);
    // All five are cut into 27 pieces, so a wrong reuse would not show in the count; only the
    // contents of piece 27 tell them apart.
    for (const bytes* p : std::initializer_list<const bytes*>{&large, &large, &changed, &shorter, &large})
        send(*p);
    EXPECT_EQ(received(), (std::vector<bytes>{large, large, changed, shorter, large}));
}

TEST_F(SimLinkTest, ReceivesWholeAndChunkedPayloadsAndLogsBothDirections)
{
    const uint8_t* payload = nullptr;
    size_t length = 0;
    link.advance(1234);
    const bytes request = envelope({0x81});
    ASSERT_TRUE(link.receive(request.data(), request.size(), payload, length));
    EXPECT_EQ(bytes(payload, payload + length), bytes{0x81});

    const bytes keep_alive{0xF0, 0x71, 0xF7};
    // An empty payload is still a payload: `receive` returns true with length 0, so a caller must
    // check the length before reading a code byte.
    ASSERT_TRUE(link.receive(keep_alive.data(), keep_alive.size(), payload, length));
    EXPECT_EQ(length, 0u);

    const bytes whole = sequence(962, 0x89);
    std::vector<bytes> pieces;
    {
        sim_link chunker{[](void* c, const uint8_t* m, size_t n) { static_cast<std::vector<bytes>*>(c)->emplace_back(m, m + n); },
                         &pieces};
        chunker.set_chunk_threshold(0);
        chunker.send(whole.data(), whole.size());
    }
    ASSERT_EQ(pieces.size(), 8u);
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(link.receive(pieces[i].data(), pieces[i].size(), payload, length), i + 1 == pieces.size());
    EXPECT_EQ(bytes(payload, payload + length), whole);

    // A chunk inside a chunk, a handshake message and a stray byte are no payloads.
    const bytes nested = envelope({0x80, 0x03, 0x80, 0x03, 0x81});
    EXPECT_FALSE(link.receive(nested.data(), nested.size(), payload, length));
    const bytes handshake{0xF0, 0x00, 0x21, 0x7F, 0x71, 0x00, 0xF7};
    EXPECT_FALSE(link.receive(handshake.data(), handshake.size(), payload, length));
    const bytes stray{0x42};
    EXPECT_FALSE(link.receive(stray.data(), stray.size(), payload, length));

    send({0x84});
    const auto& log = link.log().entries();
    // Besides the messages, a note of the gap before each piece after the first.
    ASSERT_EQ(log.size(), 2u + 8u + 7u + 3u + 1u);
    // Entries 0 and 1 are the request and the keep-alive, 2 and 3 the first two pieces; the note
    // about a gap follows the piece it belongs to. The clock has stood at 1234 throughout, hence 0
    // ms.
    EXPECT_EQ(sim_log::line(log[4]), "1234 note piece gap 0 ms: input flooded");
    EXPECT_EQ(log.front().time_ms, 1234u);
    EXPECT_EQ(log.front().direction, sim_direction::to_synth);
    EXPECT_EQ(log.front().bytes, request);
    EXPECT_EQ(log.back().direction, sim_direction::from_synth);
    EXPECT_EQ(sim_log::line(log.back()), "1234 synth>editor F0 71 62 04 F7");
}

TEST_F(SimLinkTest, DropDelayAndDuplicate)
{
    link.faults().add(sim_fault::drop, 0x86, 1);
    send({0x86, 1});
    send({0x86, 2});
    EXPECT_EQ(received(), (std::vector<bytes>{{0x86, 2}}));

    sent.clear();
    // Added at time 0, so the message is due at 500; 499 is the last moment at which nothing may
    // leave.
    link.faults().add(sim_fault::delay, 0x82, 1, 500);
    send({0x82, 1});
    send({0x84}); // waits behind the delayed answer: order is kept
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(link.queued(), 2u);
    link.advance(499);
    EXPECT_TRUE(sent.empty());
    link.advance(500);
    EXPECT_EQ(received(), (std::vector<bytes>{{0x82, 1}, {0x84}}));
    // An answer is logged when it leaves, not when it was queued.
    EXPECT_EQ(link.log().entries().back().time_ms, 500u);

    sent.clear();
    link.faults().add(sim_fault::duplicate, sim_fault_any_code, 1);
    send(sequence(3401, 0x81)); // a chunked answer is repeated whole, not piece by piece
    EXPECT_EQ(received(), (std::vector<bytes>{sequence(3401, 0x81), sequence(3401, 0x81)}));
    // Each rule had one use, and a spent rule is removed.
    EXPECT_TRUE(link.faults().empty());
}

// A sink that makes the synthesizer send again from inside the callback (as a driver may): what
// it sends leaves after every piece of the message being handed over, never between them.
TEST(SimLinkOrder, WhatTheSinkSendsFollowsTheMessageBeingSent)
{
    struct Reentrant
    {
        std::vector<bytes> sent;
        sim_link* link = nullptr;
        bool answered = false;
    } r;
    sim_link link{[](void* c, const uint8_t* m, size_t n) {
                      auto& self = *static_cast<Reentrant*>(c);
                      self.sent.emplace_back(m, m + n);
                      // Answers the first piece only; without the flag each message sent would
                      // cause another, without end.
                      if (!std::exchange(self.answered, true))
                      {
                          const uint8_t again[] = {0x84};
                          self.link->send(again, sizeof again);
                      }
                  },
                  &r};
    // The link needs `r` as its context and `r` needs the link, so the pointer is filled in once
    // both exist and before anything is sent.
    r.link = &link;
    const bytes large = sequence(3401, 0x81);
    link.send(large.data(), large.size());
    ASSERT_EQ(r.sent.size(), 27u + 1u);
    EXPECT_EQ(SimLinkTest::payload_of(r.sent.back()), bytes{0x84});
    // The message sent from the callback was held back, and it has left before the outer `send`
    // returned.
    EXPECT_EQ(link.queued(), 0u);
    chop_reader_buffered<synth_remote_chunk_payload_max> reader;
    for (size_t i = 0; i < 27; ++i)
    {
        const bytes p = SimLinkTest::payload_of(r.sent[i]);
        ASSERT_EQ(p[0], synth_remote_code_chunk);
        EXPECT_EQ(reader.process(p.data() + 1, p.size() - 1), i == 26);
    }
    EXPECT_EQ(bytes(reader.data(), reader.data() + reader.size()), large);
}

TEST_F(SimLinkTest, WrongSizesAndIndexes)
{
    link.faults().add(sim_fault::wrong_size, 0x81, 1, -1);
    link.faults().add(sim_fault::wrong_size, 0x82, 1, 2);
    link.faults().add(sim_fault::wrong_size, 0x84, 1, -5);
    link.faults().add(sim_fault::wrong_index, 0xE2, 1, 1);
    link.faults().add(sim_fault::wrong_index, 0x3F, 1, 1);
    // The value packs an offset and a byte: (3 << 8) | 0x02 puts 2 at offset 3. The rule is given
    // two uses so that it also meets the short {0xE3, 7}, which has no offset 3.
    link.faults().add(sim_fault::overwrite, 0xE3, 2, (3 << 8) | 0x02);
    send(sequence(3401, 0x81));
    send({0x82, 9});
    send({0x84, 'a', 'b'});
    send({0xE2, 7});
    send({0x3F, 0x01, 0x40});
    send({0xE3, 7, 'P', 1, 9});
    send({0xE3, 7});
    const std::vector<bytes> got = received();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[5], (bytes{0xE3, 7, 'P', 2, 9})); // a byte overwritten: a newer block version
    EXPECT_EQ(got[6], (bytes{0xE3, 7}));            // nothing at that offset: unchanged
    EXPECT_EQ(got[0].size(), 3400u);
    EXPECT_EQ(got[1], (bytes{0x82, 9, 0, 0}));
    EXPECT_EQ(got[2], bytes{0x84}); // never shorter than the code
    EXPECT_EQ(got[3], (bytes{0xE2, 8}));
    EXPECT_EQ(got[4], (bytes{0x40, 0x01, 0x40})); // module index 64
}

TEST_F(SimLinkTest, OversizeAndNestedChunksNeverReachTheEditorAsPayloads)
{
    link.faults().add(sim_fault::oversize_chunks, 0x82, 1);
    send(sequence(979, 0x82));
    EXPECT_GT(sent.size(), 64u);
    EXPECT_TRUE(received().empty()); // more than an assembly buffer holds: never completes

    sent.clear();
    link.faults().add(sim_fault::nested_chunks, 0x82, 1);
    send(sequence(979, 0x82));
    for (const bytes& p : received())
        EXPECT_EQ(p[0], synth_remote_code_chunk); // what completes is itself a chunk
    // Without this the loop above would pass on an empty list.
    EXPECT_FALSE(received().empty());
}

TEST_F(SimLinkTest, HandshakeFaultsOnlyByName)
{
    const bytes answer{0xF0, 0x00, 0x21, 0x7F, 0x71, 0x00, '1', 0xF7};
    // The wildcard has no count and still leaves the handshake alone; only a rule naming it
    // applies, and then once, so two of the three answers arrive.
    link.faults().add(sim_fault::drop, sim_fault_any_code);
    link.send_raw(answer.data(), answer.size(), sim_fault_handshake);
    EXPECT_EQ(sent.size(), 1u);
    link.faults().add(sim_fault::drop, sim_fault_handshake, 1);
    link.send_raw(answer.data(), answer.size(), sim_fault_handshake);
    EXPECT_EQ(sent.size(), 1u);
    link.send_raw(answer.data(), answer.size(), sim_fault_handshake);
    EXPECT_EQ(sent, (std::vector<bytes>{answer, answer}));
}

TEST(SimLog, KeepsAtMostItsLimitAndTheListenerSeesEverything)
{
    struct seen_t
    {
        int count = 0;
    } seen;
    const uint8_t message[] = {0xF0, 0x71, 0xF7};
    sim_log log(2);
    for (uint32_t t = 0; t < 3; ++t)
        log.add(t, sim_direction::to_synth, message, sizeof message);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries().front().time_ms, 1u); // the oldest went first

    log.set_limit(1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries().front().time_ms, 2u);

    // With no room the log records nothing, and a listener still hears every entry.
    log.set_limit(0);
    EXPECT_TRUE(log.entries().empty());
    log.add_note(3, "refused");
    EXPECT_TRUE(log.entries().empty());
    log.set_listener([](void* c, const sim_log_entry_t&) { ++static_cast<seen_t*>(c)->count; }, &seen);
    log.add(4, sim_direction::from_synth, message, sizeof message);
    log.add_note(5, "refused");
    // The note at time 3 came before the listener was set, so only the two entries after it count.
    EXPECT_EQ(seen.count, 2);
    EXPECT_TRUE(log.entries().empty());
}
