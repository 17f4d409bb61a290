// Leaving at the user's word: quitting asks first whenever it would lose something, and both
// quitting and disconnecting stop a running bank transfer cleanly before the link closes.
#include "editor/editor_component.h"

#include "views/patchname.h"

void MVEEditorComponent::askToQuit(std::function<void()> quit)
{
    if (askingToQuit)
        return;
    // Edits of the last few milliseconds count as changes too.
    if (isReady())
        flushPendingUpdate();
    juce::String message, button = "Quit";
    if (bankTransfers.running()) {
        message = "A bank " + bankTransfers.kind() + " is running (" + bankTransfers.place() + "). Stop it and quit?";
        button = "Stop and quit";
    } else if (linkOpen && patchReceived && modified) {
        // Nothing keeps a left-behind patch once the program has ended.
        message = "Quit without saving \"" + MVEPatchNameToString(patch.name) + "\"?";
    } else if (fileWork.exportedBankWaiting()) {
        message = "Quit without writing the exported bank?";
    } else {
        quit();
        return;
    }
    askingToQuit = true;
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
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
                                     safe->askingToQuit = false;
                                     if (result != 1)
                                         return;
                                     // A transfer that started or ended while the question was
                                     // open is handled as it is now.
                                     safe->bankTransfers.stop([quit](const juce::String&) { quit(); });
                                 });
}

void MVEEditorComponent::disconnectByUser()
{
    juce::Component::SafePointer<MVEEditorComponent> safe(this);
    bankTransfers.stop([safe](const juce::String& report) {
        if (safe == nullptr)
            return;
        safe->disconnect();
        safe->notifyDisconnected();
        // Says what the user's disconnection left behind, not that the synthesizer went away.
        if (report.isNotEmpty())
            safe->fileWork.showError("Disconnected", report);
    });
}
