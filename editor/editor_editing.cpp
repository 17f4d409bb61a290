// The editor's edits on their way: the change set, the 30 ms flush that announces it, focus and
// the patch colour; the undo steps the edits open are editor_undo.cpp's.
#include "editor/editor_editing.h"
#include "editor/editor_parts.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "patch/color.h"
#include "patch/cpu_load.h"
#include "patch/strings.h"

namespace {

// The timer is started only when idle, so further edits do not push it back: during a long knob
// drag the changes go out about every 30 ms instead of waiting for the drag to end.
constexpr int transactionTimerMs = 30;

} // namespace

MVEEditorEditing::MVEEditorEditing(MVEEditorComponent& e) : editor(e)
{
    timer.setCallback([this] { timerDidTick(); });
}

void MVEEditorEditing::push(synth_patch_transaction_t transaction)
{
    if (!editor.isReady())
        return;
    // An edit is made to the edited patch: that is what the synthesizer must play under it.
    editor.parts->variationsWork.endVariationAudition();
    timer.startIfIdle(transactionTimerMs);
    remoteRun = false;
    // The history is told while the patch still holds its old values; the processing below changes
    // the modules in place.
    editor.parts->undoSteps.editWillApply(transaction);
    synth_patch_update_t update;
    synth_patch_transaction_process(editor.patch.modules, &transaction, 1, update);
    pending.merge(update);
}

// Only marks the change: the caller has already written the patch and calls scheduleFlush() to
// have it announced.
void MVEEditorEditing::setModuleUpdate(uint8_t moduleIndex, uint8_t change)
{
    if (change == synth_patch_update_module_t::whole_module)
        pending[moduleIndex].module_updated();
    else
        pending[moduleIndex].param_updated(change);
}

void MVEEditorEditing::scheduleFlush()
{
    timer.startIfIdle(transactionTimerMs);
}

void MVEEditorEditing::dropPending()
{
    timer.stopTimer();
    pending = synth_patch_update_t {};
}

void MVEEditorEditing::timerDidTick()
{
    timer.stopTimer();
    // Edits from the synthesizer are in the same change set and go back with it.
    const auto update = pending;
    // Emptied before the announcement, so a change marked while the views react lands in the next
    // set instead of being wiped.
    pending = synth_patch_update_t {};
    propagate(update, true);
    if (!update.empty())
        editor.modified = true;
    editor.commandStatusChanged();
}

// Runs the tick synchronously. A running timer counts even with an empty set, so no tick is left
// to fire after the caller's save or patch switch.
void MVEEditorEditing::flush()
{
    if (timer.isTimerRunning() || !pending.empty())
        timerDidTick();
}

void MVEEditorEditing::propagate(const synth_patch_update_t& update, bool send)
{
    if (synth_patch_update_touches_color(update))
        updatePatchColor();
    uint8_t first = 0;
    // Exactly one module replaced whole, as by a paste, takes the focus: with a count of 1 and
    // `first` at 3, the module at index 3 does. A load marks every module, so the focus stays.
    if (update.whole_module_update_count(&first) == 1)
        focusOn(synth_metapatch.module_coords[first]);
    patchLoad = synth_metapatch_cpu_load(editor.patch.modules);
    editor.updateCPULoad();
    if (send)
        editor.parts->sending.sendUpdate(update, loading);
    if (editor.view != nullptr)
        editor.view->patchDidUpdate(update);
    if (!update.empty() && !loading)
        editor.modified = true;
    // Cleared last, because both the sending and the modified mark above depend on it.
    loading = false;
}

void MVEEditorEditing::propagateLoaded(bool send)
{
    synth_patch_update_t all;
    all.update_all();
    loading = true;
    propagate(all, send);
    loading = false;
}

// Unlike propagateLoaded(), this leaves `loading` unset, so the patch ends up marked modified.
void MVEEditorEditing::patchDidChangeWhole(bool sendName)
{
    remoteRun = false;
    synth_patch_update_t all;
    all.update_all();
    propagate(all, true);
    str_copy(editor.patch.name, editor.bankEntries[static_cast<size_t>(editor.patchNumber)].name,
             synth_remote_name_bytes);
    // Besides the colour, this repaints the bank list, which must happen after the name was copied
    // into its entry.
    updatePatchColor();
    if (sendName)
        editor.sendRemotePatchNameUpdate();
    editor.commandStatusChanged();
}

// Call it before touching the patch, as the checkpoint has to capture the old state; on false,
// leave the patch alone.
bool MVEEditorEditing::beginLocalChange(const char* label)
{
    if (!editor.isReady())
        return false;
    editor.parts->undoSteps.checkpoint(label);
    // Panel edits after this change start a step of their own.
    remoteRun = false;
    return true;
}

// Focus --------------------------------------------------------------------------------------

void MVEEditorEditing::focusOn(synth_metapatch_module_coords_t coords)
{
    focused = coords;
    propagateFocus();
}

void MVEEditorEditing::propagateFocus()
{
    if (remoteFollowsFocus())
        editor.parts->sending.sendFocus(focused);
    if (editor.view != nullptr)
        editor.view->moduleDidFocus(focused);
    editor.commandStatusChanged();
}

bool MVEEditorEditing::remoteFollowsFocus() const
{
    auto* s = editor.settings();
    return s != nullptr && s->getBoolValue(MVESettingsKey::remoteFollowsFocus, false);
}

void MVEEditorEditing::setRemoteFollowsFocus(bool follows)
{
    if (auto* s = editor.settings())
        s->setValue(MVESettingsKey::remoteFollowsFocus, follows);
    editor.commandStatusChanged();
    // Switching it on sends the present focus at once rather than at the next focus change;
    // switching it off sends nothing.
    updateRemoteFollowsFocus();
}

void MVEEditorEditing::updateRemoteFollowsFocus()
{
    if (remoteFollowsFocus())
        editor.parts->sending.sendFocus(focused);
}

void MVEEditorEditing::updatePatchColor()
{
    const uint8_t colour = synth_patch_color(editor.patch.modules);
    // Only the edited place's entry changes; the one at `savedEntry` keeps the stored colour.
    editor.bankEntries[static_cast<size_t>(editor.patchNumber)].color = colour;
    editor.shared.setColourSchemeColor(MVEColourSchemeColorForPatchColor[colour]);
    editor.repaintBankList();
}
