#pragma once
// The number of allocations through operator new since the program started. Linking
// allocation_counter.cpp replaces the global operator new to count them, so that a test or a
// benchmark can show that its loop allocates nothing; linking malloc_counter.cpp as well (only
// without a sanitizer) counts the C allocator's malloc, calloc and realloc calls too, and then
// only those of the main thread.
long MVEAllocationCount();
// Adds one to the count (for malloc_counter.cpp, which counts the C allocator's calls as well;
// operator new then counts through it).
void MVECountAllocation();
