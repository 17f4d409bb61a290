#pragma once
// SQLite's memory for fuzz targets: blocks kept in free lists by power-of-two size and handed out
// again, instead of the sanitizer's allocator for each of the hundreds of small allocations a
// full-text query makes (with its quarantine, its stack traces and the fuzzer's malloc hooks that
// was most of each execution). AddressSanitizer still watches the blocks: the bytes of a block
// beyond what SQLite asked for, and every free block, are poisoned, so SQLite's copies through
// the intercepted memcpy and our reads of what it returns are checked as before (a block freed
// and reused at once is the one use after free this can miss).
//
// Call use_sqlite_pool() before anything else touches SQLite. It also switches SQLite to
// single-threaded mode without memory statistics: fuzz targets run on one thread, and the
// mutexes around every allocation are then gone too.
#include <sqlite3.h>

#include <sanitizer/asan_interface.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzz_sqlite_pool {

// Each block starts with this header; SQLite gets the bytes after it (16-byte aligned, as from
// malloc).
struct alignas(16) header_t
{
    header_t* next; // in the free list of its size, while free
    uint32_t size;  // what SQLite asked for, rounded up to 8
    uint32_t size_class;
};

inline constexpr int smallest_bits = 4;
inline constexpr int size_classes = 13; // 16 bytes to 64 KB; larger blocks go to malloc directly
inline constexpr uint32_t unpooled = size_classes;

inline header_t* free_lists[size_classes];

// The allocator is left out of the fuzzer's coverage: the sizes SQLite asks for would otherwise
// count as new behaviour of the code under test and grow the corpus with inputs that differ only
// in them.
#define FUZZ_POOL_FUNCTION __attribute__((no_sanitize("coverage"))) inline

FUZZ_POOL_FUNCTION uint32_t size_class_of(size_t size)
{
    const int bits = std::bit_width(size - 1);
    return bits <= smallest_bits ? 0 : bits - smallest_bits < size_classes ? uint32_t(bits - smallest_bits) : unpooled;
}

FUZZ_POOL_FUNCTION size_t capacity_of(uint32_t size_class)
{
    return size_t{1} << (size_class + smallest_bits);
}

FUZZ_POOL_FUNCTION header_t* header_of(void* p)
{
    return static_cast<header_t*>(p) - 1;
}

FUZZ_POOL_FUNCTION void* pool_malloc(int n)
{
    const size_t size = (static_cast<size_t>(n > 0 ? n : 1) + 7) & ~size_t{7};
    const uint32_t c = size_class_of(size);
    header_t* h = c == unpooled ? nullptr : free_lists[c];
    if (h != nullptr) {
        free_lists[c] = h->next;
    } else {
        h = static_cast<header_t*>(std::malloc(sizeof(header_t) + (c == unpooled ? size : capacity_of(c))));
        if (h == nullptr)
            return nullptr;
        if (c != unpooled)
            ASAN_POISON_MEMORY_REGION(h + 1, capacity_of(c));
    }
    h->size = static_cast<uint32_t>(size);
    h->size_class = c;
    ASAN_UNPOISON_MEMORY_REGION(h + 1, size);
    return h + 1;
}

FUZZ_POOL_FUNCTION void pool_free(void* p)
{
    if (p == nullptr)
        return;
    header_t* h = header_of(p);
    if (h->size_class == unpooled) {
        std::free(h);
        return;
    }
    ASAN_POISON_MEMORY_REGION(h + 1, capacity_of(h->size_class));
    h->next = free_lists[h->size_class];
    free_lists[h->size_class] = h;
}

FUZZ_POOL_FUNCTION int pool_size(void* p)
{
    return p == nullptr ? 0 : static_cast<int>(header_of(p)->size);
}

FUZZ_POOL_FUNCTION void* pool_realloc(void* p, int n)
{
    header_t* h = header_of(p);
    const size_t size = (static_cast<size_t>(n > 0 ? n : 1) + 7) & ~size_t{7};
    if (h->size_class != unpooled && size <= capacity_of(h->size_class)) {
        ASAN_POISON_MEMORY_REGION(h + 1, capacity_of(h->size_class));
        ASAN_UNPOISON_MEMORY_REGION(h + 1, size);
        h->size = static_cast<uint32_t>(size);
        return p;
    }
    void* q = pool_malloc(n);
    if (q == nullptr)
        return nullptr;
    std::memcpy(q, p, h->size < size ? h->size : size);
    pool_free(p);
    return q;
}

FUZZ_POOL_FUNCTION int pool_roundup(int n)
{
    return (n + 7) & ~7;
}

FUZZ_POOL_FUNCTION int pool_init(void*)
{
    return SQLITE_OK;
}

FUZZ_POOL_FUNCTION void pool_shutdown(void*) {}

} // namespace fuzz_sqlite_pool

// True when SQLite took the settings (it refuses them once initialised).
inline bool use_sqlite_pool()
{
    using namespace fuzz_sqlite_pool;
    static const sqlite3_mem_methods methods = {pool_malloc, pool_free,  pool_realloc, pool_size,
                                                pool_roundup, pool_init, pool_shutdown, nullptr};
    return sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) == SQLITE_OK &&
           sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK &&
           sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
}
