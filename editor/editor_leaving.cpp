// Leaving at the user's word (editor_leaving.h).
#include "editor/editor_leaving.h"

#include "editor/editor_parts.h"

#include "views/patchname.h"

void MVEEditorLeaving::askToQuit(std::function<void()> quit)
{
    auto& e = editor;
    if (askingToQuit)
        return;
    // Edits of the last few milliseconds count as changes too.
    if (e.isReady())
        e.editing().flush();
    juce::String message, button = "Quit";
    const auto& transfers = e.parts->bankTransfers;
    if (transfers.running()) {
        message = "A bank " + transfers.kind() + " is running (" + transfers.place() + "). Stop it and quit?";
        button = "Stop and quit";
    } else if (e.linkOpen && e.patchReceived && e.modified) {
        // Nothing keeps a left-behind patch once the program has ended.
        message = "Quit without saving \"" + MVEPatchNameToString(e.patch.name) + "\"?";
    } else if (e.parts->fileWork.exportedBankWaiting()) {
        message = "Quit without writing the exported bank?";
    } else {
        quit();
        return;
    }
    askingToQuit = true;
    juce::Component::SafePointer<MVEEditorComponent> safe(&e);
    // The first button answers 1 (Return), "Cancel" 0 (Escape).
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::QuestionIcon)
                                     .withTitle("Quit")
                                     .withMessage(message)
                                     .withButton(button)
                                     .withButton("Cancel"),
                                 [safe, quit = std::move(quit)](int result) {
                                     if (safe == nullptr)
                                         return;
                                     safe->leaving().askingToQuit = false;
                                     if (result != 1)
                                         return;
                                     // A transfer that started or ended while the question was
                                     // open is handled as it is now.
                                     safe->parts->bankTransfers.stop([quit](const juce::String&) { quit(); });
                                 });
}

void MVEEditorLeaving::disconnectByUser()
{
    juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
    editor.parts->bankTransfers.stop([safe](const juce::String& report) {
        if (safe == nullptr)
            return;
        safe->parts->linkWork.disconnect();
        safe->parts->linkWork.notifyDisconnected();
        // Says what the user's disconnection left behind, not that the synthesizer went away.
        if (report.isNotEmpty())
            safe->parts->fileWork.showError("Disconnected", report);
    });
}
