// Counts the C allocator's allocations too, for the programs that link it beside
// allocation_counter.cpp: the framework's paths, arrays and edge tables take their memory from
// malloc and realloc, not from operator new. It takes the C library's allocator functions'
// place and passes every call on to them (glibc's __libc_* entry points), so it is for
// programs built without a sanitizer, which puts its own allocator there. Only the main thread's
// calls count (the framework's message thread, which paints): the timer thread and the MIDI
// threads allocate at their own moments, which would make a count taken around a paint vary.
#include "tests/support/allocation_counter.h"

#include <cstddef>

namespace {

thread_local bool onMainThread = false;

// Constructed during static initialisation, which runs on the main thread.
struct MarkMainThread {
    MarkMainThread() { onMainThread = true; }
} markMainThread;

} // namespace

extern "C" {
extern const bool mve_malloc_counted;
const bool mve_malloc_counted = true;

void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size)
{
    if (onMainThread)
        MVECountAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    if (onMainThread)
        MVECountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    if (onMainThread)
        MVECountAllocation();
    return __libc_realloc(p, size);
}

void free(void* p)
{
    __libc_free(p);
}
}
