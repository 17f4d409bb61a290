/*
 * Runs the rename dialog on a JUCE alert window that this object owns. The "Rename" button tests
 * the text and ends the modal state only when it passes; the modal callback then takes the window,
 * reads the field and passes the name on.
 */
#include "editor/name_dialog.h"

namespace {

constexpr int renameResult = 1;

} // namespace

bool MVENameDialog::open(juce::Component& owner, Request request, std::function<void(const juce::String&)> onName)
{
    if (window != nullptr)
        return false;
    window = std::make_unique<juce::AlertWindow>(request.title, request.message, juce::MessageBoxIconType::NoIcon);
    window->addTextEditor("name", request.name);
    auto* field = window->getTextEditor("name");
    // The field takes ownership of the filter, hence release().
    if (request.filter != nullptr)
        field->setInputFilter(request.filter.release(), true);
    window->addButton("Rename", renameResult, juce::KeyPress(juce::KeyPress::returnKey));
    window->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    const auto accepts = request.accepts;
    // Replaces the click handler the alert window gave the button, which would close the dialog
    // whatever the text.
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Rename")
            button->onClick = [w = window.get(), accepts, message = request.rejection + "\n" + request.message] {
                if (!accepts(w->getTextEditorContents("name"))) {
                    w->setMessage(message);
                    return;
                }
                w->exitModalState(renameResult);
            };
    // The owner holds this object: while it exists, so does the dialog.
    juce::Component::SafePointer<juce::Component> safe(&owner);
    window->enterModalState(true, juce::ModalCallbackFunction::create([safe, this, accepts, onName](int result) {
        if (safe == nullptr)
            return;
        // Emptying the member first makes isOpen() false, so onName may open the next dialog; the
        // old window is destroyed on return.
        const std::unique_ptr<juce::AlertWindow> closed = std::move(window);
        const auto text = closed != nullptr ? closed->getTextEditorContents("name") : juce::String();
        if (result == renameResult && accepts(text))
            onName(text);
    }), false);
    field->selectAll();
    field->grabKeyboardFocus();
    return true;
}
