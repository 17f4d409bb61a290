/*
 * A test hands this editor to a view, operates the view and then reads the call log or the patch.
 * Views edit through pushTransaction, whose effect they can see at once in currentPatch. The log
 * only grows, so a test clears it before the step it wants to examine. Copying and pasting are
 * inert and leave no entry.
 */
#pragma once
// A recording stand-in for the editor façade: it applies pushed transactions to its own patch
// (unless told it is not ready, when it drops them as the editor does) and records every call.
#include "patch/patch.h"
#include "patch/transaction.h"
#include "views/interfaces.h"

#include <juce_core/juce_core.h>

#include <vector>

class RecordingEditor : public MVEEditor {
public:
    // One record serves for all kinds, and only the fields of its kind are filled: transaction for
    // push, flag for coalesce, title and text for help, module for focus. The others keep their
    // defaults.
    struct Call {
        enum Kind { push, coalesce, help, hideHelp, focus } kind = push;
        synth_patch_transaction_t transaction {};
        bool flag = false;
        juce::String title, text;
        synth_metapatch_module_coords_t module {};
    };
    static Call make(Call::Kind kind)
    {
        Call c;
        c.kind = kind;
        return c;
    }

    void showHelp(const juce::String& title, const juce::String& text) override
    {
        Call call = make(Call::help);
        call.title = title;
        call.text = text;
        calls.push_back(call);
    }
    void hideHelp() override { calls.push_back(make(Call::hideHelp)); }
    // The reference is writable, so tests can prepare patch bytes directly; such writes leave no
    // call.
    synth_patch_t& currentPatch() override { return patch; }
    int currentPatchNumber() const override { return patchNumber; }
    void focusOnModule(synth_metapatch_module_coords_t c) override
    {
        Call call = make(Call::focus);
        call.module = c;
        calls.push_back(call);
    }
    void pushTransaction(synth_patch_transaction_t t) override
    {
        Call call = make(Call::push);
        call.transaction = t;
        // Recorded before the ready check, so a push that is dropped still counts in calls while
        // the patch stays as it was.
        calls.push_back(call);
        if (ready) {
            synth_patch_update_t update;
            // The update is discarded and no view is told of the change. A test that wants a view
            // to react must call its patchDidUpdate itself.
            synth_patch_transaction_process(patch.modules, &t, 1, update);
        }
    }
    void setTransactionCoalescence(bool on) override
    {
        Call call = make(Call::coalesce);
        call.flag = on;
        calls.push_back(call);
    }
    void copyModule(synth_metapatch_module_coords_t) override {}
    bool pasteToModule(synth_metapatch_module_coords_t) override { return false; }
    bool canCopyModule(synth_metapatch_module_coords_t) override { return false; }
    bool canPasteToModule(synth_metapatch_module_coords_t) override { return false; }

    // The pushes and coalescence switches as one line, e.g. "set 66, on, set 70, off, reset".
    juce::String edits() const
    {
        // Help and focus calls and other transaction types are left out, so the line shows edits
        // only, in call order.
        juce::StringArray parts;
        for (const auto& c : calls) {
            if (c.kind == Call::coalesce)
                parts.add(c.flag ? "on" : "off");
            else if (c.kind == Call::push && c.transaction.type == synth_patch_transaction_type_t::set_param)
                parts.add("set " + juce::String(c.transaction.payload.param.value));
            else if (c.kind == Call::push && c.transaction.type == synth_patch_transaction_type_t::reset_param)
                parts.add("reset");
        }
        return parts.joinIntoString(", ");
    }
    // The last help call: its title, or "" when the help was hidden last.
    juce::String lastHelp() const
    {
        // Searched from the newest call back, passing over other kinds: help "A" then a push gives
        // "A", help "A" then hideHelp gives an empty string.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->kind == Call::help)
                return it->title;
            if (it->kind == Call::hideHelp)
                return {};
        }
        return {};
    }
    int count(Call::Kind kind) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.kind == kind ? 1 : 0;
        return n;
    }

    synth_patch_t patch = synth_patch_default();
    int patchNumber = 0;
    bool ready = true;
    std::vector<Call> calls;
};
