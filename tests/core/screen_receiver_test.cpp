/*
 * Feeds a screen receiver with compressed frames cut into packets and checks the image it ends up
 * with. A pattern or a diff stream goes through compress() and packets(), and Receiver passes the
 * pieces on one at a time. Key frames replace the whole image and diff frames change the image
 * already there, so the order of frames matters. Damaged frames have to leave the image as it was,
 * and a later whole frame has to show exactly.
 */
#include "link/core/screen_receiver.h"

#include "link/core/heatshrink.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using bytes = std::vector<uint8_t>;

bytes compress(const bytes& in)
{
    bytes out(heatshrink_encoded_max(in.size()));
    out.resize(heatshrink_encode(in.data(), in.size(), out.data(), out.size()));
    return out;
}

// The frame's stream cut into packets of at most `piece` data bytes, flags set as the synthesizer
// sets them.
std::vector<bytes> packets(const bytes& stream, bool key, size_t piece = 100)
{
    std::vector<bytes> out;
    for (size_t sent = 0; sent < stream.size(); sent += piece) {
        const size_t part = std::min(piece, stream.size() - sent);
        // One flags byte leads each packet. A stream that fits in one piece gets both the first
        // and the last flag on the same packet; an empty stream yields no packet at all.
        bytes p {static_cast<uint8_t>((sent == 0 ? synth_screen_flag_first : 0)
                                      | (sent + part == stream.size() ? synth_screen_flag_last : 0)
                                      | (key ? synth_screen_flag_key_frame : 0))};
        p.insert(p.end(), stream.begin() + long(sent), stream.begin() + long(sent + part));
        out.push_back(p);
    }
    return out;
}

bytes screenWithPattern(uint8_t seed)
{
    bytes screen(synth_screen_size);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>((i * 7 + seed) % 251);
    return screen;
}

struct Receiver {
    std::unique_ptr<synth_screen_receiver_t> r = std::make_unique<synth_screen_receiver_t>();
    Receiver() { r->reset(); }
    bool feed(const bytes& p) { return r->process(p.data(), p.size()); }
    // Returns the result of the last packet, since a frame takes effect when its last packet
    // arrives. Results of earlier packets are overwritten, so the tests also compare the image.
    bool feedAll(const std::vector<bytes>& ps)
    {
        bool changed = false;
        for (const auto& p : ps)
            changed = feed(p);
        return changed;
    }
    bytes image() const { return bytes(r->image, r->image + synth_screen_size); }
};

} // namespace

TEST(ScreenReceiver, KeyFrameThenDiffFrame)
{
    Receiver rx;
    const auto key = screenWithPattern(1);
    EXPECT_TRUE(rx.feedAll(packets(compress(key), true)));
    EXPECT_EQ(rx.image(), key);

    // A diff frame: skip 5, write 2 bytes.
    EXPECT_TRUE(rx.feedAll(packets(compress({5, 2, 0xAA, 0xBB}), false)));
    auto expected = key;
    expected[5] = 0xAA;
    expected[6] = 0xBB;
    EXPECT_EQ(rx.image(), expected);
}

TEST(ScreenReceiver, DamagedFramesChangeNothing)
{
    const auto key = screenWithPattern(3);
    const auto keyPackets = packets(compress(key), true, 64);
    // With three packets or more, dropping the first still leaves a middle one and a last one to
    // arrive as orphans.
    ASSERT_GE(keyPackets.size(), 3u);

    struct Case {
        const char* name;
        std::vector<bytes> feed;
    };
    const std::vector<Case> cases {
        {"short key frame", packets(compress(bytes(1000, 0xFF)), true)},
        {"lost first packet: orphan rest", {keyPackets.begin() + 1, keyPackets.end()}},
        {"lone flags byte", {{synth_screen_flag_first | synth_screen_flag_last}}},
        {"overflowing frame", [] {
             // The three packets carry 1999 + 1499 + 1 = 3499 data bytes. Byte 0 of each is then
             // overwritten with its flags, so the 0x55 there is never data.
             std::vector<bytes> ps {bytes(2000, 0x55), bytes(1500, 0x55)};
             ps[0][0] = synth_screen_flag_first | synth_screen_flag_key_frame;
             ps[1][0] = 0;
             ps.push_back({synth_screen_flag_last, 0x80});
             return ps;
         }()},
    };
    for (const auto& c : cases) {
        Receiver rx;
        EXPECT_FALSE(rx.feedAll(c.feed)) << c.name;
        EXPECT_EQ(rx.image(), bytes(synth_screen_size, 0)) << c.name;
    }
}

TEST(ScreenReceiver, AFrameAfterALostPacketStartsClean)
{
    Receiver rx;
    const auto first = screenWithPattern(5);
    auto ps = packets(compress(first), true, 64);
    // The first frame loses its first packet; the next whole frame still shows exactly.
    rx.feedAll({ps.begin() + 1, ps.end()});
    const auto second = screenWithPattern(9);
    EXPECT_TRUE(rx.feedAll(packets(compress(second), true, 64)));
    EXPECT_EQ(rx.image(), second);
}

TEST(ScreenReceiver, OnlyVisibleColumnsArePixels)
{
    bytes screen(synth_screen_size, 0);
    screen[0] = 0xFF;  // column 0: hidden
    screen[1] = 0xFF;  // column 1: hidden
    screen[2] = 0x01;  // column 2: x 0, row 0
    // Bit 7 of page 1 is row 8 + 7 = 15, and the two hidden columns make column 129 x = 127.
    screen[synth_screen_columns + 129] = 0x80; // page 1, column 129: x 127, row 15
    for (size_t y = 0; y < synth_screen_height; ++y)
        for (size_t x = 0; x < synth_screen_width; ++x)
            EXPECT_EQ(synth_screen_pixel(screen.data(), x, y), (x == 0 && y == 0) || (x == 127 && y == 15))
                << x << "," << y;
    // Coordinates just past the 128 by 64 picture read as dark.
    EXPECT_FALSE(synth_screen_pixel(screen.data(), 128, 0));
    EXPECT_FALSE(synth_screen_pixel(screen.data(), 0, 64));
}
