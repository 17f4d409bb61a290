// The editor's accessors of its parts, and the interface overrides that hand over to one of them.
#include "editor/editor_parts.h"

// Lets the rest of the program reach the editor's working objects without knowing how `parts`
// holds them. Calls go straight through on the caller's thread and nothing is cached here, so an
// answer reflects the state of the part at that moment. The references returned point into `parts`
// and are valid only as long as it lives. `parts` is used without a null check, so it has to exist
// before any of these functions is called.
MVEEditorLink& MVEEditorComponent::link() { return parts->linkWork; }
MVEEditorLeaving& MVEEditorComponent::leaving() { return parts->leavingWork; }
// An open file chooser makes a ready editor busy, so being idle is stricter than isReady().
bool MVEEditorComponent::isIdle() const { return isReady() && !parts->fileWork.isChoosing(); }
MVEEditorRenderer& MVEEditorComponent::renderer() { return parts->rendering; }
MVEEditorEditing& MVEEditorComponent::editing() { return parts->editingWork; }
void MVEEditorComponent::focusOnModule(synth_metapatch_module_coords_t coords) { parts->editingWork.focusOn(coords); }
void MVEEditorComponent::pushTransaction(synth_patch_transaction_t transaction) { parts->editingWork.push(transaction); }
void MVEEditorComponent::setTransactionCoalescence(bool coalesce) { parts->undoSteps.setCoalescing(coalesce); }
MVEEditorUndo& MVEEditorComponent::undoHistory() { return parts->undoSteps; }
MVEEditorUtilities& MVEEditorComponent::utilities() { return parts->patchUtilities; }
MVEEditorViewSettings& MVEEditorComponent::viewSettings() { return parts->settingsOfViews; }
MVEEditorFeedback& MVEEditorComponent::feedback() { return parts->liveFeedback; }
MVERemoteDisplayComponent& MVEEditorComponent::getRemoteDisplay() { return parts->remoteDisplay; }
void MVEEditorComponent::bankShowPopupMenuForPatch(int index, const juce::MouseEvent&) { parts->placeActions.show(index); }
juce::String MVEEditorComponent::bankExportCurrentPatchToTemporaryFile() { return parts->fileWork.exportCurrentPatchToTemporaryFile(); }
// `p` is this function's own vector, so it is moved on rather than copied again.
void MVEEditorComponent::bankStorePatches(std::vector<synth_patch_t> p, int first) { parts->store->storePatches(std::move(p), first); }
// Held through a pointer, unlike most parts: the object must have been created before the first
// call.
MVEEditorStore& MVEEditorComponent::placeStore() { return *parts->store; }
MVEEditorPlaceMenu& MVEEditorComponent::placeMenu() { return parts->placeActions; }
MVEEditorSaving& MVEEditorComponent::saving() { return parts->savingWork; }
MVEEditorReceiving& MVEEditorComponent::receiving() { return parts->receivingWork; }
// Const, so callers can look at the check but not start or cancel it from here.
const MVEEditorPatchCheck& MVEEditorComponent::patchCheck() const { return parts->readBackCheck; }
void MVEEditorComponent::sendRemotePatchNameUpdate() { parts->sending.sendName(); }
MVEEditorDrafts& MVEEditorComponent::drafts() { return parts->leftDrafts; }
// The holder is returned even when its database did not open; reader() is then null, so test that
// before reading.
MVEEditorLibrary& MVEEditorComponent::library() { return *parts->patchLibrary; }
MVEEditorLibraryHost& MVEEditorComponent::libraryHost() { return parts->libraryHosting; }
MVEEditorFiles& MVEEditorComponent::files() { return parts->fileWork; }
MVEEditorBankTransfers& MVEEditorComponent::transfers() { return parts->bankTransfers; }
bool MVEEditorComponent::isInterestedInFileDrag(const juce::StringArray& f) { return parts->fileWork.isInterestedInFileDrag(f); }
void MVEEditorComponent::fileDragEnter(const juce::StringArray&, int, int) { parts->fileWork.fileDragEnter(); }
void MVEEditorComponent::fileDragExit(const juce::StringArray&) { parts->fileWork.fileDragExit(); }
// JUCE sends no fileDragExit after a drop, so whatever fileDragEnter began has to be ended from
// this call. The drop position is not passed on.
void MVEEditorComponent::filesDropped(const juce::StringArray& f, int, int) { parts->fileWork.filesDropped(f); }
MVEEditorViewHosting& MVEEditorComponent::viewHosting() { return parts->hostingOfViews; }
// JUCE calls this from within setSize or setBounds, so `parts` has to be in place before the
// editor first gets a size. The layout is requested from the hosting object rather than worked out
// here.
void MVEEditorComponent::resized() { parts->hostingOfViews.scheduleLayout(); }
MVEEditorVariations& MVEEditorComponent::variations() { return parts->variationsWork; }
// The locks live in the variations object; these four functions read and write that one state, for
// single parameters and for whole modules.
bool MVEEditorComponent::isLockedForVariations(synth_metapatch_param_coords_t c) const { return parts->variationsWork.isLocked(c); }
void MVEEditorComponent::setLockedForVariations(synth_metapatch_param_coords_t c, bool on) { parts->variationsWork.setLocked(c, on); }
bool MVEEditorComponent::isModuleLockedForVariations(synth_metapatch_module_coords_t c) const { return parts->variationsWork.isModuleLocked(c); }
void MVEEditorComponent::setModuleLockedForVariations(synth_metapatch_module_coords_t c, bool on) { parts->variationsWork.setModuleLocked(c, on); }
MVEEditorCommands& MVEEditorComponent::commands() { return parts->commandTarget; }
MVEEditorStatusBar& MVEEditorComponent::status() { return parts->statusBar; }
MVEEditorSourceMenu& MVEEditorComponent::sourceMenu() { return parts->valueSourceMenu; }
