/*
 * Sends each draw through one function pointer and its context, kept in file-wide state that
 * starts at a fixed-seed generator; installing null returns to that generator without reseeding
 * it.
 */
#include "patch/random.h"

namespace {

dsp_random_splitmix_t builtin{0x4D6F7276616E65ull};
dsp_random_source_fn source_next = &dsp_random_splitmix_t::source;
void* source_context = &builtin;

} // namespace

void dsp_random_set_source(dsp_random_source_fn next, void* context)
{
    if (next == nullptr) {
        source_next = &dsp_random_splitmix_t::source;
        source_context = &builtin;
        return;
    }
    source_next = next;
    source_context = context;
}

uint64_t dsp_random()
{
    return source_next(source_context);
}

uint32_t dsp_noise32()
{
    return static_cast<uint32_t>(dsp_random());
}
