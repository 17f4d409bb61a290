#pragma once
// The number of allocations through operator new since the program started. Linking
// allocation_counter.cpp replaces the global operator new to count them, so that a test or a
// benchmark can show that its loop allocates nothing.
long MVEAllocationCount();
