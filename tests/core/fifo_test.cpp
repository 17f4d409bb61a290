#include "link/core/fifo.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Shaped like the editor's packet: 4096 data bytes and a 64-bit size.
struct packet
{
    uint8_t data[4096];
    uint64_t size;
};

// A numbered packet: its size, its first bytes and its last byte tell it apart.
packet make_packet(uint32_t sequence)
{
    packet p{};
    p.size = sequence % 256 + 1;
    for (uint64_t i = 0; i < p.size; ++i)
        p.data[i] = static_cast<uint8_t>(sequence + i);
    p.data[sizeof p.data - 1] = static_cast<uint8_t>(sequence >> 8);
    return p;
}

bool is_packet(const packet& p, uint32_t sequence)
{
    if (p.size != sequence % 256 + 1 || p.data[sizeof p.data - 1] != static_cast<uint8_t>(sequence >> 8))
        return false;
    for (uint64_t i = 0; i < p.size; ++i)
        if (p.data[i] != static_cast<uint8_t>(sequence + i))
            return false;
    return true;
}

using packet_queue = fifo_buffered<packet, 64, fifo_atomic_index_t<uint32_t>>;

} // namespace

TEST(Fifo, PopsInOrderAcrossTheWrap)
{
    fifo_buffered<int, 3> queue;
    int value = 0;
    EXPECT_FALSE(queue.pop(value));
    for (int round = 0; round < 5; ++round) {
        EXPECT_TRUE(queue.push(round * 10));
        EXPECT_TRUE(queue.push(round * 10 + 1));
        ASSERT_TRUE(queue.pop(value));
        EXPECT_EQ(value, round * 10);
        ASSERT_TRUE(queue.pop(value));
        EXPECT_EQ(value, round * 10 + 1);
        EXPECT_FALSE(queue.pop(value));
    }
}

TEST(Fifo, PacketQueueIsFullAt64)
{
    auto queue = std::make_unique<packet_queue>();
    EXPECT_EQ(queue->capacity(), 64u);
    auto p = std::make_unique<packet>();
    for (uint32_t i = 0; i < 64; ++i)
        EXPECT_TRUE(queue->push(make_packet(i))) << i;
    EXPECT_FALSE(queue->push(make_packet(64)));

    for (uint32_t i = 0; i < 64; ++i) {
        ASSERT_TRUE(queue->pop(*p));
        EXPECT_TRUE(is_packet(*p, i)) << i; // the 65th push changed nothing
    }
    EXPECT_FALSE(queue->pop(*p));
}

TEST(Fifo, ClearEmptiesTheQueue)
{
    fifo_buffered<int, 4> queue;
    queue.push(1);
    queue.push(2);
    queue.clear();
    int value = 0;
    EXPECT_FALSE(queue.pop(value));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(queue.push(i));
    EXPECT_FALSE(queue.push(4));
}

// One producer and one consumer thread, as between the MIDI input and the message thread.
// Every packet must arrive whole and in order; run under ThreadSanitizer in CI.
TEST(PacketQueueStress, TwoThreadsPassEveryPacketWholeAndInOrder)
{
    constexpr uint32_t count = 20000;
    auto queue = std::make_unique<packet_queue>();

    std::thread producer([&] {
        auto p = std::make_unique<packet>();
        for (uint32_t i = 0; i < count; ++i) {
            *p = make_packet(i);
            while (!queue->push(*p))
                std::this_thread::yield();
        }
    });

    auto p = std::make_unique<packet>();
    uint32_t received = 0;
    uint32_t damaged = 0;
    while (received < count) {
        if (!queue->pop(*p)) {
            std::this_thread::yield();
            continue;
        }
        damaged += is_packet(*p, received) ? 0 : 1;
        ++received;
    }
    producer.join();
    EXPECT_EQ(damaged, 0u);
    EXPECT_FALSE(queue->pop(*p));
}
