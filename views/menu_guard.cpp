/*
 * Keeps a copy of the edited patch's place number and module bytes, and later tells whether both
 * still match exactly.
 */
#include "views/menu_guard.h"

#include <cstring>

void MVEMenuGuard::record(MVEEditor& editor)
{
    patchNumber = editor.currentPatchNumber();
    std::memcpy(bytes.data(), editor.currentPatch().modules, bytes.size());
}

bool MVEMenuGuard::holds(MVEEditor& editor) const
{
    return patchNumber >= 0 && editor.currentPatchNumber() == patchNumber
        && std::memcmp(editor.currentPatch().modules, bytes.data(), bytes.size()) == 0;
}
