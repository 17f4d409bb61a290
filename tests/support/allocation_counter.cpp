#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Defined by malloc_counter.cpp when it is linked: malloc counts then, and operator new (which
// takes its memory from malloc) must not count the same allocation again.
extern "C" const bool mve_malloc_counted __attribute__((weak));

namespace {
std::atomic<long> allocations { 0 };

bool mallocCounted()
{
    return &mve_malloc_counted != nullptr && mve_malloc_counted;
}
} // namespace

long MVEAllocationCount()
{
    return allocations.load(std::memory_order_relaxed);
}

void MVECountAllocation()
{
    allocations.fetch_add(1, std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    if (!mallocCounted())
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

// The nothrow forms too (std::stable_sort's buffer takes one), so that every allocation this file
// frees with free() came from malloc, which a sanitizer checks.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (!mallocCounted())
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
