#pragma once
// The objects the editor owns, each with its job, behind one pointer so that the editor's header
// includes none of theirs: only the .cpp files that reach a part include this header, and a
// change to one part recompiles its users alone. They are built after the editor's own state,
// which they read through their back references, and go before it, the views first; the order of
// the members is the order they are built in.
#include "editor/editor_bank_transfers.h"
#include "editor/editor_check.h"
#include "editor/editor_commands.h"
#include "editor/editor_component.h"
#include "editor/editor_drafts.h"
#include "editor/editor_editing.h"
#include "editor/editor_feedback.h"
#include "editor/editor_files.h"
#include "editor/editor_harness_reports.h"
#include "editor/editor_leaving.h"
#include "editor/editor_library.h"
#include "editor/editor_library_host.h"
#include "editor/editor_link.h"
#include "editor/editor_place_menu.h"
#include "editor/editor_receiving.h"
#include "editor/editor_renderer.h"
#include "editor/editor_saving.h"
#include "editor/editor_sender.h"
#include "editor/editor_source_menu.h"
#include "editor/editor_status_bar.h"
#include "editor/editor_store.h"
#include "editor/editor_undo.h"
#include "editor/editor_utilities.h"
#include "editor/editor_variations.h"
#include "editor/editor_view_hosting.h"
#include "editor/editor_view_settings.h"
#include "editor/link_receiver.h"
#include "views/bank_component.h"
#include "views/remote_display.h"

#include <memory>

struct MVEEditorParts {
    explicit MVEEditorParts(MVEEditorComponent& editor) : editor(editor) {}

    MVEEditorComponent& editor;
    MVEEditorCommands commandTarget { editor };
    MVEEditorViewSettings settingsOfViews { editor };

    // Storing into bank places and the bank list's menu.
    std::unique_ptr<MVEEditorStore> store = std::make_unique<MVEEditorStore>(editor);
    MVEEditorPlaceMenu placeActions { editor };
    MVEEditorUtilities patchUtilities { editor };

    // What the synthesizer sends, handed on by the link receiver in arrival order.
    MVEEditorReceiving receivingWork { editor };
    MVELinkReceiver receiver { [this](const uint8_t* payload, size_t length) { receivingWork.process(payload, length); } };
    MVEEditorHarnessReports harnessReports { editor };
    // The ports and what goes out through them.
    MVEEditorSender sending { editor };
    MVEEditorPatchCheck readBackCheck { editor };
    MVEEditorSaving savingWork { editor };
    MVEEditorUndo undoSteps { editor };

    // Children, in the order they are added to the editor.
    MVEBankComponent bankList { editor };
    MVEEditorSourceMenu valueSourceMenu { editor };
    MVEEditorStatusBar statusBar { editor, [this](uint8_t source) { valueSourceMenu.show(source); } };

    MVEEditorLink linkWork { editor };
    MVEEditorEditing editingWork { editor };
    MVEEditorRenderer rendering { editor };
    MVEEditorDrafts leftDrafts { editor };
    MVEEditorBankTransfers bankTransfers { editor };
    MVEEditorFiles fileWork { editor };
    MVEEditorLeaving leavingWork { editor };

    // Live feedback and the remote display it feeds.
    MVEEditorFeedback liveFeedback { editor };
    MVERemoteDisplayComponent remoteDisplay;

    // Patch library: the holder outlives the panel that reads through it.
    std::unique_ptr<MVEEditorLibrary> patchLibrary;
    MVEEditorLibraryHost libraryHosting { editor };
    MVEEditorVariations variationsWork { editor };

    // The views, the first to go.
    MVEEditorViewHosting hostingOfViews { editor };
};
