// The editor component itself: construction and its painting.
#include "editor/editor_parts.h"

#include "editor/settings.h"
#include "editor/shared.h"

// The parts receive a reference to an editor still under construction, so the steps that need them
// all stand in the body.
MVEEditorComponent::MVEEditorComponent(MVEShared& sharedToUse)
    : shared(sharedToUse), parts(std::make_unique<MVEEditorParts>(*this))
{
    for (auto& entry : bankEntries)
        entry = synth_patch_metadata_default();
    addAndMakeVisible(parts->bankList);
    addAndMakeVisible(parts->statusBar);
    parts->patchLibrary = std::make_unique<MVEEditorLibrary>(morvane_library::library_path_from_environment());
    parts->libraryHosting.init();
    parts->hostingOfViews.init();
    parts->variationsWork.loadLocks();
    setVisible(false);
    setWantsKeyboardFocus(true);
    setEnabled(false);
    // Registering describes each listed command and so already runs its enabled and ticked rules.
    // The library and the views must be set up by then.
    shared.applicationCommandManager().registerAllCommandsForTarget(&parts->commandTarget);
    parts->rendering.update();
}

bool MVEEditorComponent::isReady() const
{
    // The store may be absent, so it is tested before it is asked.
    return linkOpen && bankReceived && patchReceived && !parts->savingWork.pending() && !parts->bankTransfers.running()
           && !(parts->store != nullptr && parts->store->running());
}

MVEEditorComponent::~MVEEditorComponent()
{
    // Set first, so that whatever the steps below set off can tell that the editor is going away.
    destroying = true;
    // Before the link stops, while the state is still whole.
    parts->harnessReports.dumpStateIfAsked();
    parts->linkWork.stop();
    parts->libraryHosting.close();
    parts->rendering.disable();
}


void MVEEditorComponent::paint(juce::Graphics& g)
{
    g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
}

void MVEEditorComponent::paintOverChildren(juce::Graphics& g)
{
    parts->harnessReports.reportStartOnceDrawn(g);
    parts->fileWork.paintDropHighlight(g);
}

void MVEEditorComponent::lookAndFeelChanged()
{
    parts->libraryHosting.lookAndFeelChanged();
}
