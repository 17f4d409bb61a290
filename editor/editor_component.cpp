// The editor component itself: construction and its painting.
#include "editor/editor_component.h"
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
    saveAfterNamingTimer.setCallback([this] { saveNow(); });
    addAndMakeVisible(bankList);
    addAndMakeVisible(statusBar);
    patchLibrary = std::make_unique<MVEEditorLibrary>(morvane_library::library_path_from_environment());
    libraryHosting.init();
    initViews();
    variationsWork.loadLocks();
    setVisible(false);
    setWantsKeyboardFocus(true);
    setEnabled(false);
    shared.applicationCommandManager().registerAllCommandsForTarget(&commandTarget);
    rendering.update();
}

MVEEditorComponent::~MVEEditorComponent()
{
    destroying = true;
    harnessReports.dumpStateIfAsked();
    stop();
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
