/*
 * A focusable panel that keeps the link state in `connected` and offers one command to end the
 * link. start() sets the flag, and both stop() and the command clear it through disconnect(); each
 * of these tells the command manager, so that the command's active state is asked for again. Only
 * the command goes on to call onDisconnect, so an owner may call stop() from that callback without
 * starting a loop.
 */
#include "link/editor_component.h"

#include "app/command_ids.h"
#include "app/shared.h"

MVEEditorComponent::MVEEditorComponent(MVEShared& sharedToUse) : shared(sharedToUse)
{
    setVisible(false);
    setWantsKeyboardFocus(true);
    // Registering asks this object for its commands at once, while `connected` is still false, so
    // the command starts out inactive.
    shared.applicationCommandManager().registerAllCommandsForTarget(this);
}

MVEEditorComponent::~MVEEditorComponent() = default;

void MVEEditorComponent::start()
{
    connected = true;
    shared.applicationCommandManager().commandStatusChanged();
    // JUCE expects a component to be on screen when it grabs the focus.
    if (isShowing())
        grabKeyboardFocus();
}

void MVEEditorComponent::stop()
{
    disconnect();
}

void MVEEditorComponent::disconnect()
{
    connected = false;
    shared.applicationCommandManager().commandStatusChanged();
}

void MVEEditorComponent::notifyDisconnected()
{
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (onDisconnect)
        onDisconnect();
}

void MVEEditorComponent::activeWindowStatusDidChange(bool) {}

void MVEEditorComponent::disableRenderer() {}

void MVEEditorComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
    g.setColour(getLookAndFeel().findColour(juce::Label::textColourId));
    g.setFont(juce::Font(13.0f, juce::Font::bold));
    g.drawText("CONNECTED TO THE MORVANE", getLocalBounds(), juce::Justification::centred);
}

juce::ApplicationCommandTarget* MVEEditorComponent::getNextCommandTarget()
{
    // Ends the chain of targets at this component.
    return nullptr;
}

void MVEEditorComponent::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    commands.add(MVECommandID::disconnect);
}

void MVEEditorComponent::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    if (commandID != MVECommandID::disconnect)
        return;
    result.setInfo("Disconnect", "Disconnect from the Morvane", "File", 0);
    result.addDefaultKeypress('.', juce::ModifierKeys::commandModifier);
    result.setActive(connected);
}

bool MVEEditorComponent::perform(const InvocationInfo& info)
{
    if (info.commandID != MVECommandID::disconnect)
        return false;
    // The flag is cleared first, so the callback already sees isConnected() as false.
    disconnect();
    notifyDisconnected();
    return true;
}
