// Sanitizer settings built into every fuzz target, so that every way of running one agrees.
//
// libFuzzer copies each input into a fresh heap block, and some targets allocate for what they
// handle; with AddressSanitizer's default 256 MB quarantine of freed blocks every execution then
// touches new pages, the process grows by hundreds of MB and page faults take much of the time.
// 16 MB still holds the blocks of many executions, far more than any use after free within one
// input needs.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
