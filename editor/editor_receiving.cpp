// Every message received from the synthesizer, and the requests repeated until it answers.
#include "editor/editor_receiving.h"
#include "editor/editor_parts.h"
#include "editor/editor_store.h"

#include "link/core/remote_fields.h"
#include "patch/step_label.h"
#include "patch/strings.h"
#include "schema/metapatch.h"
#include "views/patchname.h"

#include <cstring>

void MVEEditorReceiving::request(uint8_t code)
{
    requestTime = juce::Time::getMillisecondCounter();
    editor.parts->sending.send(&code, 1);
}

void MVEEditorReceiving::repeatRequestIfDue(uint32_t now)
{
    if (const uint8_t code = synth_remote_due_request(now, requestTime, editor.bankReceived, editor.patchReceived);
        code != 0)
        request(code);
}

void MVEEditorReceiving::process(const uint8_t* payload, size_t length, bool reassembled)
{
    auto& e = editor;
    if (!e.linkOpen)
        return;
    using m = synth_remote_message;
    const auto kind = synth_remote_classify(payload, length, e.bankReceived, e.patchReceived, reassembled);
    switch (kind) {
    case m::chunk:
        if (chopReader.process(payload + 1, length - 1))
            process(chopReader.data(), chopReader.size(), true);
        break;
    case m::bank_list:
        receiveBankList(payload);
        break;
    case m::patch:
        // After a switch made here only the chosen place is taken: the answer to a read-back
        // request still on its way when the switch left carries the place before it.
        if (e.awaitedPlace >= 0 && synth_remote_patch_fields(payload).place != e.awaitedPlace)
            break;
        e.awaitedPlace = -1;
        receivePatch(payload);
        break;
    case m::patch_check:
        e.parts->readBackCheck.receive(payload);
        break;
    case m::module_update:
        receiveModuleUpdate(payload, length);
        break;
    case m::patch_switched:
        // During a bank transfer the switch waits for its end.
        if (e.parts->bankTransfers.run().hold_switch())
            break;
        if (!e.parts->savingWork.holdSwitch())
            patchSwitched();
        break;
    case m::save_confirmed:
        receiveSaveConfirmed(payload, length);
        break;
    case m::focus:
        e.focusOnModule(synth_metapatch.module_coords[synth_remote_focus_module(payload)]);
        break;
    case m::name:
        receiveName(payload, length);
        break;
    case m::screen:
        e.parts->remoteDisplay.didReceiveScreenContentsPacket(payload + 1, length - 1);
        break;
    case m::snapshot:
        e.parts->liveFeedback.didReceiveSnapshotDiffstream(payload + 1, length - 1);
        break;
    case m::bank_accepted:
    case m::bank_import_step:
    case m::bank_export_patch:
    case m::bank_export_empty:
        e.parts->bankTransfers.run().receive(kind, payload, length, juce::Time::getMillisecondCounter());
        break;
    case m::ignored:
        break;
    }
}

void MVEEditorReceiving::receiveBankList(const uint8_t* payload)
{
    auto& e = editor;
    for (size_t i = 0; i < synth_remote_bank_count; ++i)
        e.bankEntries[i] = synth_remote_bank_entry(payload, i);
    e.bankReceived = true;
    e.commandStatusChanged();
    e.repaintBankList();
    if (!e.patchReceived)
        request(synth_remote_code_patch);
}

void MVEEditorReceiving::receivePatch(const uint8_t* payload)
{
    auto& e = editor;
    const auto fields = synth_remote_patch_fields(payload);
    str_copy(fields.name, e.patch.name, synth_patch_name_size);
    std::memcpy(e.patch.modules, fields.modules, synth_remote_module_bytes);
    e.patchNumber = fields.place;
    e.modified = fields.modified;
    e.askBeforeDiscard = fields.ask_before_discard;
    str_copy(e.patch.name, e.bankEntries[static_cast<size_t>(e.patchNumber)].name, synth_remote_name_bytes);
    e.editing().updatePatchColor();
    e.parts->undoSteps.restart();
    e.bankEntries[MVEEditorComponent::savedEntry] = e.bankEntries[static_cast<size_t>(e.patchNumber)];
    e.setEnabled(true);
    e.repaint();
    e.parts->editingWork.dropPending();
    e.parts->editingWork.endRemoteRun();
    e.parts->libraryHosting.forgetAudition();
    e.parts->readBackCheck.cancel();
    e.repaintBankList();
    e.patchReceived = true;
    // Every patch the synthesizer sends is kept in the library.
    e.parts->patchLibrary->addReceived(e.patch, e.patchNumber);
    e.parts->liveFeedback.clear();
    e.parts->editingWork.propagateLoaded(false);
    e.editing().propagateFocus();
    e.editing().updateRemoteFollowsFocus();
    e.commandStatusChanged();
    e.parts->liveFeedback.restartSnapshotTimer();
    e.parts->liveFeedback.updateShowsRemoteDisplay();
    // A store into bank places, or a menu action on this place, goes on from here.
    e.parts->store->patchReceived(e.patchNumber);
    e.parts->placeActions.takeAwaitedAction();
    e.parts->variationsWork.followLoadedPatch();
}

void MVEEditorReceiving::receiveModuleUpdate(const uint8_t* payload, size_t length)
{
    auto& e = editor;
    synth_remote_edit_t edit {};
    if (!synth_remote_edit_parse(payload, length, edit))
        return;
    const auto coords = synth_metapatch.module_coords[edit.module_index];
    const auto slot = synth_metapatch_module_param(e.patch.modules, coords);
    if (slot.module == nullptr
        || !synth_remote_edit_fits(edit, slot.module->param_count, synth_metapatch.sections[coords.section].slot_size))
        return;
    // A run of edits from the synthesizer is one undo step; any local edit ends the run.
    if (!e.parts->editingWork.inRemoteRun()) {
        // Named by the first parameter the run changes.
        char label[MVEEditorUndo::labelSize];
        synth_patch_step_label(e.patch.modules,
                               synth_patch_transaction_set_param({ coords.section, coords.module, edit.first }, 0),
                               label, sizeof label);
        e.parts->undoSteps.checkpoint(label);
        e.parts->editingWork.openRemoteRun();
    }
    std::memcpy(slot.bytes + edit.first, edit.values, edit.count);
    // Sent before the answer to a check: the answer holds it too.
    e.parts->readBackCheck.remoteEdit(static_cast<size_t>(slot.bytes - e.patch.modules) + edit.first, edit.values, edit.count);
    e.editing().setModuleUpdate(edit.module_index, synth_remote_edit_change(edit));
    e.parts->editingWork.scheduleFlush();
}

void MVEEditorReceiving::patchSwitched()
{
    auto& e = editor;
    // The synthesizer left the edited patch on its own: its edits are kept for recovery, and a
    // store into bank places ends.
    e.parts->store->switchedAway();
    e.parts->leftDrafts.keepEditedPatch();
    e.bankEntries[static_cast<size_t>(e.patchNumber)] = e.bankEntries[MVEEditorComponent::savedEntry];
    e.prepareForPatchChange();
    e.patchReceived = false;
    e.awaitedPlace = -1;
}

void MVEEditorReceiving::receiveSaveConfirmed(const uint8_t* payload, size_t length)
{
    auto& e = editor;
    auto& saving = e.parts->savingWork;
    // Only the answer to a save that was sent; a repeated request can bring a second answer.
    if (!saving.confirm())
        return;
    e.modified = false;
    auto& entry = e.bankEntries[static_cast<size_t>(e.patchNumber)];
    // After a switch on the synthesizer the name may be the other place's.
    if (!saving.switchHeld() && synth_remote_name_field(payload, length, e.patch.name))
        str_copy(e.patch.name, entry.name, synth_remote_name_bytes);
    e.bankEntries[MVEEditorComponent::savedEntry] = entry;
    e.parts->patchLibrary->addSaved(e.patch, e.patchNumber);
    e.setEnabled(true);
    // A store into bank places says what it stored when it ends, not at each of its saves.
    if (!e.parts->store->running())
        e.showMessage("Saved \"" + MVEPatchNameToString(entry.name) + "\" to place " + juce::String(e.patchNumber + 1));
    e.repaint();
    e.repaintBankList();
    e.commandStatusChanged();
    e.parts->liveFeedback.restartSnapshotTimer();
    if (e.parts->store->running()) {
        // A store into bank places goes on to its next place; it reads nothing back.
        const bool held = saving.switchHeld();
        e.parts->store->saveConfirmed(held);
        if (held)
            saving.followSwitch();
        return;
    }
    if (saving.switchHeld()) {
        // The synthesizer holds another place by now: no read-back of this one.
        saving.followSwitch();
        return;
    }
    // The patch as stored is read back too.
    e.parts->readBackCheck.restart();
}

void MVEEditorReceiving::receiveName(const uint8_t* payload, size_t length)
{
    auto& e = editor;
    synth_remote_name_field(payload, length, e.patch.name);
    str_copy(e.patch.name, e.bankEntries[static_cast<size_t>(e.patchNumber)].name, synth_remote_name_bytes);
    e.editing().updatePatchColor();
    e.repaint();
}
