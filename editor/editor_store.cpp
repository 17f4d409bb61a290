// Storing patches into bank places: the question, the run of confirmed switches and saves, its
// progress and its ending (editor_store.h).
#include "editor/editor_store.h"

#include "editor/editor_parts.h"
#include "patch/strings.h"
#include "views/patchname.h"

#include <algorithm>

namespace {

// Stores patches into bank places from a given place on, or swaps two places, as a chain of
// switches, fetches and saves. storePatches() and swapPlaces() plan the run and ask when something
// would be replaced or left behind; start() then begins it. Each later event (a patch received, a
// save confirmed or given up, a switch, a lost link) is handed to the run, and perform() carries
// out the action it answers with. The patches wait in items, indexed by the run's item number,
// until finish() or fail() empties it.
bool sameEntry(const synth_patch_metadata_t& a, const synth_patch_metadata_t& b)
{
    return str_compare(a.name, b.name, synth_remote_name_bytes) && a.color == b.color;
}

juce::String quoted(const juce::String& name)
{
    return "\"" + name + "\"";
}

juce::String patchesText(size_t n)
{
    return n == 1 ? juce::String("1 patch") : juce::String(static_cast<int>(n)) + " patches";
}

} // namespace

// Places count from 0 and are shown from 1, with neighbours joined: {0, 1, 2, 5} gives "1-3, 6".
// The list must be ascending, since only a next value exactly one higher extends a range.
juce::String MVEEditorStore::placesText(const std::vector<int>& places)
{
    juce::StringArray parts;
    for (size_t i = 0; i < places.size();) {
        size_t j = i;
        while (j + 1 < places.size() && places[j + 1] == places[j] + 1)
            ++j;
        parts.add(j == i ? juce::String(places[i] + 1)
                         : juce::String(places[i] + 1) + "-" + juce::String(places[j] + 1));
        i = j + 1;
    }
    return parts.joinIntoString(", ");
}

juce::String MVEEditorStore::nameAt(int place) const
{
    return MVEPatchNameToString(editor.bankEntries[static_cast<size_t>(place)].name);
}

// Empty without unsaved changes. The leading space lets it follow a question directly, and
// questionFor() has always written one by then if the patch is modified.
juce::String MVEEditorStore::unsavedNote() const
{
    // The run leaves the edited patch or stores over it: its changes go to the recovery list.
    if (!editor.modified)
        return {};
    return " The changes to " + quoted(MVEPatchNameToString(editor.patch.name))
           + " are kept in File > Recover unsaved patch.";
}

// An empty result means there is nothing to ask: every target holds a default entry, the edited
// patch is unmodified and all patches fit. askThenStart() then starts without a question.
juce::String MVEEditorStore::questionFor(const std::vector<int>& places, size_t wanted) const
{
    juce::StringArray replaced;
    for (int place : places) {
        // The edited place is replaced as stored; its unsaved edits are kept for recovery.
        const auto& entry = editor.bankEntries[place == editor.patchNumber ? MVEEditorComponent::savedEntry
                                                                           : static_cast<size_t>(place)];
        // A place whose name and colour both equal the default entry counts as empty and is not
        // listed as replaced.
        if (!sameEntry(entry, synth_patch_metadata_default()))
            replaced.add(MVEPatchNameToString(entry.name));
    }
    juce::String message;
    if (replaced.size() == 1)
        message = "Replace " + quoted(replaced[0]) + "?";
    else if (replaced.size() > 1)
        message = "Replace " + patchesText(static_cast<size_t>(replaced.size())) + ": " + replaced.joinIntoString(", ")
                  + "?";
    if (message.isEmpty() && editor.modified)
        message = "Store " + patchesText(places.size()) + " at " + (places.size() == 1 ? "place " : "places ")
                  + placesText(places) + "?";
    if (places.size() < wanted) {
        const juce::String fit = "Only " + juce::String(static_cast<int>(places.size())) + " of the "
                                 + patchesText(wanted) + " fit before the end of the bank (places "
                                 + placesText(places) + ").";
        message = message.isEmpty() ? "Store them? " + fit : message + " " + fit;
    }
    return message + unsavedNote();
}

void MVEEditorStore::storePatches(std::vector<synth_patch_t> patches, int firstPlace)
{
    if (!editor.isIdle() || askingNow || patches.empty() || firstPlace < 0
        || firstPlace >= MVEEditorComponent::bankSize)
        return;
    // Edits of the last few milliseconds count as unsaved changes too.
    editor.editing().flush();
    // The plan may cover fewer places than there are patches. With 3 patches and 2 places planned,
    // the question says "Only 2 of the 3 patches fit" and the third is dropped.
    const size_t planned = run.plan_run(static_cast<size_t>(firstPlace), patches.size());
    if (planned == 0)
        return;
    std::vector<int> places;
    for (size_t i = 0; i < planned; ++i)
        places.push_back(run.planned_place(i));
    const auto message = questionFor(places, patches.size());
    // Cut only after the question was built, which needs the full count. From here items and the
    // planned places match one to one.
    patches.resize(planned);
    items = std::move(patches);
    swapping = false;
    askThenStart(items.size() == 1 ? "Store patch?" : "Store patches?", message, "Replace");
}

void MVEEditorStore::swapPlaces(int a, int b)
{
    // The plan is made last in this test, so a running store or an open question keeps the plan it
    // is based on.
    if (!editor.isIdle() || askingNow || !run.plan_swap(static_cast<size_t>(a), static_cast<size_t>(b)))
        return;
    editor.editing().flush();
    // Two blank slots, each filled from the edited patch when the run asks for a fetch.
    items.assign(2, synth_patch_t {});
    swapping = true;
    const auto message = "Swap " + quoted(nameAt(a)) + " (place " + juce::String(a + 1) + ") and " + quoted(nameAt(b))
                         + " (place " + juce::String(b + 1) + ")?";
    askThenStart("Move patch?", message + unsavedNote(), "Swap");
}

void MVEEditorStore::askThenStart(const juce::String& title, const juce::String& message, const juce::String& button)
{
    if (message.isEmpty()) {
        start();
        return;
    }
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    // The link, patch and bank list as they are now, for the answer to be compared with: the box
    // is asynchronous and all three may change while it is open.
    const uint32_t link = editor.linkGeneration;
    const uint32_t patchAsked = editor.patchGeneration;
    const auto bank = editor.bankEntries;
    askingNow = true;
    editor.commandStatusChanged();
    // The button answers 1 (Return), "Cancel" 0 (Escape).
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                     .withTitle(title)
                                     .withMessage(message)
                                     .withButton(button)
                                     .withButton("Cancel"),
                                 [safe, link, patchAsked, bank](int result) {
                                     if (safe == nullptr)
                                         return;
                                     auto& store = *safe->parts->store;
                                     // Cleared before the checks, so that a cancelled or outdated
                                     // answer also lets the next question be asked.
                                     store.askingNow = false;
                                     safe->commandStatusChanged();
                                     // Only on the link, patch and bank the question was about.
                                     if (result != 1 || !safe->isIdle() || safe->linkGeneration != link
                                         || safe->patchGeneration != patchAsked)
                                         return;
                                     for (size_t i = 0; i < bank.size(); ++i)
                                         if (!sameEntry(bank[i], safe->bankEntries[i]))
                                             return;
                                     store.start();
                                 });
}

void MVEEditorStore::start()
{
    editor.editing().flush();
    // Tells the run whether the edited patch can be taken as stored: neither marked modified nor
    // with edits still pending after the flush.
    const bool clean = !editor.modified && !editor.parts->editingWork.hasPending();
    const auto action = run.start(static_cast<uint8_t>(editor.patchNumber), clean);
    if (!run.running())
        return;
    // Edits of the edited patch are left behind by the first switch or store: kept for recovery.
    editor.parts->leftDrafts.keepEditedPatch();
    editor.commandStatusChanged();
    perform(action);
}

// Carries out one action. A switch or a store returns at once and the run goes on with the next
// event; a fetch has nothing to wait for, so it asks the run for its next action directly.
void MVEEditorStore::perform(synth_store_action action)
{
    switch (action) {
    case synth_store_action::wait:
        return;
    case synth_store_action::switch_to:
        editor.switchToPatch(run.place());
        // Asked at once rather than at the editor's next repeat of the request.
        editor.receiving().request(synth_remote_code_patch);
        showProgress();
        return;
    case synth_store_action::fetch:
        // A full copy, because the next switch or store replaces the edited patch.
        items[run.item()] = editor.patch;
        perform(run.fetched());
        return;
    case synth_store_action::store:
        storeItem(run.item());
        showProgress();
        return;
    case synth_store_action::finished:
        finish();
        return;
    case synth_store_action::failed:
        fail();
        return;
    }
}

// Stores into the place being edited, so the run must have switched there first. The undo
// checkpoint comes before the patch is replaced, while the old contents are still there to keep.
void MVEEditorStore::storeItem(uint8_t item)
{
    auto& e = editor;
    const auto number = static_cast<size_t>(e.patchNumber);
    // Pending edits belong to the patch about to be replaced; left in place they could go out
    // against the new one.
    e.parts->editingWork.dropPending();
    e.parts->editingWork.endRemoteRun();
    // Like an import, the store is one undo step of the place it is made on.
    e.undoHistory().checkpoint();
    // Copied, not moved: finish() still reads the name from items.
    e.patch = items[item];
    str_copy(e.patch.name, e.bankEntries[number].name, synth_remote_name_bytes);
    e.setEnabled(false);
    // The views show the patch; the synthesizer gets it whole, then its name and the save, in order.
    e.parts->editingWork.propagateLoaded(false);
    // The transfer has to be started before the save is asked for. The name and the save wait only
    // behind a running transfer; sent first, they would store the old patch.
    e.parts->sending.sendWholePatch(true);
    e.saving().saveLoadedPatchNow();
}

// Shows the store being worked on: with 1 of 3 done it reads "Storing 2 of 3...". Once all are
// done it leaves the help line alone.
void MVEEditorStore::showProgress()
{
    const size_t total = run.stores();
    if (run.running() && run.stored() < total)
        editor.showHelp("Storing " + juce::String(static_cast<int>(run.stored() + 1)) + " of "
                            + juce::String(static_cast<int>(total)) + "...",
                        {});
}

std::vector<int> MVEEditorStore::storedPlaces() const
{
    std::vector<int> places;
    for (size_t i = 0; i < run.stored(); ++i)
        places.push_back(run.stored_place(i));
    // Sorted for placesText(), which joins only ascending neighbours, and for finish(), which
    // takes the first and last as the lower and higher place.
    std::sort(places.begin(), places.end());
    return places;
}

void MVEEditorStore::patchReceived(int place)
{
    if (run.running())
        perform(run.patch_received(static_cast<uint8_t>(place)));
}

void MVEEditorStore::saveConfirmed(bool switchHeld)
{
    if (!run.running())
        return;
    // The run hears of the confirmation even when a held switch is about to end it; the action it
    // answers with is then discarded.
    const auto action = run.save_confirmed();
    // A switch made on the synthesizer during the save is followed next: the run ends there.
    if (switchHeld) {
        perform(run.switched_away());
        return;
    }
    perform(action);
}

// Called by MVEEditorSaving::giveUp() after it has set its own help text, so that what fail()
// shows replaces it.
void MVEEditorStore::saveGivenUp()
{
    if (run.running())
        perform(run.save_failed());
}

void MVEEditorStore::switchedAway()
{
    if (run.running())
        perform(run.switched_away());
}

void MVEEditorStore::linkLost()
{
    if (run.running())
        perform(run.link_lost());
}

void MVEEditorStore::finish()
{
    const auto places = storedPlaces();
    juce::String text;
    if (swapping)
        text = "Swapped places " + juce::String(places.front() + 1) + " and " + juce::String(places.back() + 1);
    else if (places.size() == 1)
        text = "Stored " + quoted(MVEPatchNameToString(items.front().name)) + " at place "
               + juce::String(places.front() + 1);
    else
        text = "Stored " + patchesText(places.size()) + " at places " + placesText(places);
    // Emptied only after the text is built, which may use the first item's name.
    items.clear();
    editor.showHelp(text, {});
    editor.repaintBankList();
    editor.commandStatusChanged();
}

// Reports how far the run came. Places already confirmed keep their new patches, as nothing is
// rolled back here: after places 0, 1 and 4 the text reads "Stored at places 1-2, 5."
void MVEEditorStore::fail()
{
    const auto places = storedPlaces();
    juce::String why;
    switch (run.failure()) {
    case synth_store_failure::not_confirmed:
        why = "The Morvane did not confirm the save at place " + juce::String(run.place() + 1) + ".";
        break;
    case synth_store_failure::switched_away:
        why = "The Morvane switched to another patch.";
        break;
    case synth_store_failure::link_lost:
        why = "The Morvane was disconnected.";
        break;
    case synth_store_failure::none:
        break;
    }
    const juce::String done = places.empty() ? juce::String("No place was stored.")
                              : places.size() == 1 ? "Stored at place " + placesText(places) + "."
                                                   : "Stored at places " + placesText(places) + ".";
    items.clear();
    editor.showHelp("Storing stopped", done);
    editor.repaintBankList();
    editor.commandStatusChanged();
    // A lost link is reported in the help line alone, without an error box.
    if (run.failure() != synth_store_failure::link_lost)
        editor.parts->fileWork.showError("Storing stopped", why + " " + done);
}
