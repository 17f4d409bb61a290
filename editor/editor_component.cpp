// The editor component itself: construction and its painting.
#include "editor/editor_component.h"

#include "editor/settings.h"
#include "editor/shared.h"

MVEEditorComponent::MVEEditorComponent(MVEShared& sharedToUse)
    : shared(sharedToUse)
{
    store = std::make_unique<MVEEditorStore>(*this);
    for (auto& entry : bankEntries)
        entry = synth_patch_metadata_default();
    addAndMakeVisible(bankList);
    addAndMakeVisible(statusBar);
    patchLibrary = std::make_unique<MVEEditorLibrary>(morvane_library::library_path_from_environment());
    libraryHosting.init();
    hostingOfViews.init();
    variationsWork.loadLocks();
    setVisible(false);
    setWantsKeyboardFocus(true);
    setEnabled(false);
    shared.applicationCommandManager().registerAllCommandsForTarget(&commandTarget);
    rendering.update();
}

bool MVEEditorComponent::isReady() const
{
    return linkOpen && bankReceived && patchReceived && !savingWork.pending() && !bankTransfers.running()
           && !(store != nullptr && store->running());
}

MVEEditorComponent::~MVEEditorComponent()
{
    destroying = true;
    harnessReports.dumpStateIfAsked();
    linkWork.stop();
    libraryHosting.close();
    rendering.disable();
}


void MVEEditorComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void MVEEditorComponent::paintOverChildren(juce::Graphics& g)
{
    harnessReports.reportStartOnceDrawn(g);
    fileWork.paintDropHighlight(g);
}

void MVEEditorComponent::lookAndFeelChanged()
{
    libraryHosting.lookAndFeelChanged();
}
