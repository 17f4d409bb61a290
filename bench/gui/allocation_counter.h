#pragma once
// The number of allocations through operator new since the program started; the GUI benchmarks
// replace the global operator new to count them, so a benchmark can show its loop allocates none.
long MVEBenchAllocationCount();
