#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// Index of a queue that stays within one thread: the memory order is ignored.
template <typename U>
struct fifo_nonatomic_index_t
{
    U value{};
    U load(std::memory_order) const { return value; }
    void store(U v, std::memory_order) { value = v; }
};

// Index of a queue shared by one producer and one consumer thread. The queue stores with
// release and loads with acquire, so an element is complete before its index is seen.
// Each index sits on its own cache line so the two threads do not contend.
template <typename U>
struct alignas(64) fifo_atomic_index_t
{
    std::atomic<U> value{};
    U load(std::memory_order order) const { return value.load(order); }
    void store(U v, std::memory_order order) { value.store(v, order); }
};

// A ring of T over caller storage of `slots` elements. One slot always stays empty, so it
// holds at most slots - 1 elements. Single producer (push), single consumer (pop).
template <typename T, typename Index = fifo_nonatomic_index_t<uint32_t>>
class fifo
{
public:
    fifo(T* storage, uint32_t slots) : storage_(storage), slots_(slots) {}
    fifo(const fifo&) = delete;
    fifo& operator=(const fifo&) = delete;

    // Copies the element in; false (element dropped) when full.
    bool push(const T& element)
    {
        const uint32_t write = write_.load(std::memory_order_relaxed);
        const uint32_t next = advance(write);
        if (next == read_.load(std::memory_order_acquire))
            return false;
        storage_[write] = element;
        write_.store(next, std::memory_order_release);
        return true;
    }

    // Copies the oldest element out; false when empty.
    bool pop(T& element)
    {
        const uint32_t read = read_.load(std::memory_order_relaxed);
        if (read == write_.load(std::memory_order_acquire))
            return false;
        element = storage_[read];
        read_.store(advance(read), std::memory_order_release);
        return true;
    }

    // Empties the queue; only while neither side is running.
    void clear()
    {
        write_.store(0, std::memory_order_release);
        read_.store(0, std::memory_order_release);
    }

    uint32_t capacity() const { return slots_ - 1; }

private:
    uint32_t advance(uint32_t index) const { return index + 1 == slots_ ? 0 : index + 1; }

    T* storage_;
    uint32_t slots_;
    Index write_;
    Index read_;
};

// A fifo with its own zeroed storage of N + 1 slots: it holds N elements.
template <typename T, size_t N, typename Index = fifo_nonatomic_index_t<uint32_t>>
class fifo_buffered : public fifo<T, Index>
{
public:
    fifo_buffered() : fifo<T, Index>(storage_, N + 1) {}

private:
    T storage_[N + 1] = {};
};
