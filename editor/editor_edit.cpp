// The editor's edits: transactions from the views, the 30 ms flush that announces them, the
// propagation of change sets, focus, the patch colour and the module clipboard; the undo steps
// they open are editor_undo.cpp's.
#include "editor/editor_component.h"

#include "editor/settings.h"
#include "editor/shared.h"
#include "patch/color.h"
#include "patch/cpu_load.h"
#include "patch/edit_step.h"
#include "patch/strings.h"
#include "schema/metapatch.h"


namespace {

constexpr int transactionTimerMs = 30;

} // namespace

void MVEEditorComponent::pushTransaction(synth_patch_transaction_t transaction)
{
    if (!isReady())
        return;
    // An edit is made to the edited patch: that is what the synthesizer must play under it.
    variationsWork.endVariationAudition();
    transactionTimer.startIfIdle(transactionTimerMs);
    remoteEditPending = false;
    undoSteps.editWillApply(transaction);
    synth_patch_update_t update;
    synth_patch_transaction_process(patch.modules, &transaction, 1, update);
    pendingUpdate.merge(update);
}

void MVEEditorComponent::setTransactionCoalescence(bool coalesce)
{
    undoSteps.setCoalescing(coalesce);
}

void MVEEditorComponent::setModuleUpdate(uint8_t moduleIndex, uint8_t change)
{
    if (change == synth_patch_update_module_t::whole_module)
        pendingUpdate[moduleIndex].module_updated();
    else
        pendingUpdate[moduleIndex].param_updated(change);
}

void MVEEditorComponent::transactionTimerDidTick()
{
    transactionTimer.stopTimer();
    // Edits from the synthesizer are in the same change set and go back with it.
    const auto update = pendingUpdate;
    pendingUpdate = synth_patch_update_t {};
    propagateUpdate(update, true);
    if (!update.empty())
        modified = true;
    commandStatusChanged();
}

void MVEEditorComponent::flushPendingUpdate()
{
    if (transactionTimer.isTimerRunning() || !pendingUpdate.empty())
        transactionTimerDidTick();
}

void MVEEditorComponent::propagateUpdate(const synth_patch_update_t& update, bool send)
{
    if (synth_patch_update_touches_color(update))
        updatePatchColor();
    uint8_t first = 0;
    if (update.whole_module_update_count(&first) == 1)
        focusOnModule(synth_metapatch.module_coords[first]);
    patchLoad = synth_metapatch_cpu_load(patch.modules);
    updateCPULoad();
    if (send)
        sending.sendUpdate(update);
    if (view != nullptr)
        view->patchDidUpdate(update);
    if (!update.empty() && !loading)
        modified = true;
    loading = false;
}

// Focus --------------------------------------------------------------------------------------

void MVEEditorComponent::focusOnModule(synth_metapatch_module_coords_t coords)
{
    focus = coords;
    propagateFocus();
}

void MVEEditorComponent::propagateFocus()
{
    if (remoteFollowsFocus())
        sending.sendFocus(focus);
    if (view != nullptr)
        view->moduleDidFocus(focus);
    commandStatusChanged();
}

bool MVEEditorComponent::remoteFollowsFocus() const
{
    auto* s = settings();
    return s != nullptr && s->getBoolValue(MVESettingsKey::remoteFollowsFocus, false);
}

void MVEEditorComponent::setRemoteFollowsFocus(bool follows)
{
    if (auto* s = settings())
        s->setValue(MVESettingsKey::remoteFollowsFocus, follows);
    commandStatusChanged();
    updateRemoteFollowsFocus();
}

void MVEEditorComponent::updateRemoteFollowsFocus()
{
    if (remoteFollowsFocus())
        sending.sendFocus(focus);
}

void MVEEditorComponent::updatePatchColor()
{
    const uint8_t colour = synth_patch_color(patch.modules);
    bankEntries[static_cast<size_t>(patchNumber)].color = colour;
    shared.setColourSchemeColor(MVEColourSchemeColorForPatchColor[colour]);
    repaintBankList();
}

void MVEEditorComponent::patchDidChangeWhole(bool sendName)
{
    remoteEditPending = false;
    synth_patch_update_t all;
    all.update_all();
    propagateUpdate(all, true);
    str_copy(patch.name, bankEntries[static_cast<size_t>(patchNumber)].name, synth_remote_name_bytes);
    updatePatchColor();
    if (sendName)
        sendRemotePatchNameUpdate();
    commandStatusChanged();
}

// Module clipboard ------------------------------------------------------------------

bool MVEEditorComponent::canCopyModule(synth_metapatch_module_coords_t coords)
{
    return synth_module_clipboard::can_copy(coords);
}

void MVEEditorComponent::copyModule(synth_metapatch_module_coords_t coords)
{
    if (clipboard.copy(patch.modules, coords))
        commandStatusChanged();
}

bool MVEEditorComponent::canPasteToModule(synth_metapatch_module_coords_t coords)
{
    // Transactions are ignored while the editor is not ready, so a paste would do nothing.
    return isReady() && clipboard.can_paste(coords);
}

bool MVEEditorComponent::pasteToModule(synth_metapatch_module_coords_t coords)
{
    synth_patch_transaction_t edits[synth_module_clipboard::capacity];
    size_t count = 0;
    if (!isReady() || !clipboard.paste(patch.modules, coords, edits, count))
        return false;
    // One undo step, after which the caller's coalescence is as it was.
    const bool opensStep = !undoSteps.isCoalescing();
    synth_patch_push_as_one_step(*this, edits, count, undoSteps.isCoalescing());
    if (opensStep)
        undoSteps.renameLast("Paste module");
    return true;
}
