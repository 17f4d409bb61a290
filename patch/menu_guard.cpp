/*
 * Stores a bank place with its module bytes and compares both later, so a change in either
 * invalidates the choice.
 */
#include "patch/menu_guard.h"

#include <cstring>

void synth_patch_menu_guard_t::record(int number, const unsigned char* patch)
{
    patch_number = number;
    std::memcpy(modules, patch, sizeof modules);
}

bool synth_patch_menu_guard_t::holds(int number, const unsigned char* patch) const
{
    return patch_number >= 0 && number == patch_number && std::memcmp(patch, modules, sizeof modules) == 0;
}
