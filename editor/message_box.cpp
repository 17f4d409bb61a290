/*
 * Shows a message box through JUCE's asynchronous alert, with a warning icon for a problem and an
 * info icon for any other kind.
 */
#include "editor/message_box.h"

void MVEShowMessageBox(MVEMessageBoxKind kind, const juce::String& title, const juce::String& message,
                       juce::Component* over, std::function<void()> closed)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType(kind == MVEMessageBoxKind::problem ? juce::MessageBoxIconType::WarningIcon
                                                                         : juce::MessageBoxIconType::InfoIcon)
                       .withTitle(title)
                       .withMessage(message)
                       .withButton("OK")
                       .withAssociatedComponent(over);
    // Calling an empty std::function throws, so without a handler no callback is passed. Otherwise
    // the handler moves into the callback, which ignores the result.
    if (!closed) {
        juce::AlertWindow::showAsync(options, nullptr);
        return;
    }
    juce::AlertWindow::showAsync(options, [closed = std::move(closed)](int) { closed(); });
}
