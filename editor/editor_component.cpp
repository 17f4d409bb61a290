// The editor component itself: construction, its ports and its painting.
#include "editor/editor_component.h"
#include "editor/editor_store.h"
#include "editor/editor_view_container.h"
#include "views/advanced_view.h"

#include "editor/settings.h"
#include "editor/shared.h"

MVEEditorComponent::MVEEditorComponent(MVEShared& sharedToUse)
    : shared(sharedToUse),
      receiver([this](const uint8_t* payload, size_t length) { processRemoteResponse(payload, length); }),
      history(std::make_unique<synth_undo_history<synth_patch_t, undoPlaces>>())
{
    store = std::make_unique<MVEEditorStore>(*this);
    for (auto& entry : bankEntries)
        entry = synth_patch_metadata_default();
    linkTimer.setCallback([this] { linkTimerDidTick(); });
    transactionTimer.setCallback([this] { transactionTimerDidTick(); });
    chopTimer.setCallback([this] { chopTimerDidTick(); });
    saveAfterNamingTimer.setCallback([this] { saveNow(); });
    addChildComponent(progressWindow);
    addAndMakeVisible(bankList);
    addAndMakeVisible(statusBar);
    initViews();
    setVisible(false);
    setWantsKeyboardFocus(true);
    setEnabled(false);
    shared.applicationCommandManager().registerAllCommandsForTarget(&commandTarget);
    rendering.update();
}

MVEEditorComponent::~MVEEditorComponent()
{
    destroying = true;
    dumpStateIfAsked();
    stop();
    if (dragOutFolder.isDirectory())
        dragOutFolder.deleteRecursively();
    rendering.disable();
}


// Ports --------------------------------------------------------------------------------------

bool MVEEditorComponent::openPorts()
{
    auto* s = settings();
    if (s == nullptr)
        return false;
    input = MVEMidiPorts::openInput(s->getValue(MVESettingsKey::midiInputPort), receiver);
    output = MVEMidiPorts::openOutput(s->getValue(MVESettingsKey::midiOutputPort));
    return input != nullptr && output != nullptr;
}

void MVEEditorComponent::closePorts()
{
    // Stopping the input waits for its callback: nothing is queued after this.
    if (input != nullptr)
        input->stop();
    input.reset();
    output.reset();
}

bool MVEEditorComponent::portsStillExist() const
{
    auto* s = settings();
    if (s == nullptr)
        return false;
    auto listed = [](const juce::Array<juce::MidiDeviceInfo>& devices, const juce::String& identifier) {
        for (const auto& device : devices)
            if (device.identifier == identifier)
                return true;
        return false;
    };
    return listed(MVEMidiPorts::inputDevices(), s->getValue(MVESettingsKey::midiInputPort))
        && listed(MVEMidiPorts::outputDevices(), s->getValue(MVESettingsKey::midiOutputPort));
}

void MVEEditorComponent::sendSysEx(const uint8_t* message, size_t size)
{
    if (output != nullptr)
        output->sendMessageNow(juce::MidiMessage(message, static_cast<int>(size), 0.0));
}

void MVEEditorComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}
