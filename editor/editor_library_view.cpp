// The patch library in the editor: the holder opened at start, the Library panel in the left
// column behind its "Bank" and "Library" tabs, and the library's boxes.
#include "editor/editor_library_host.h"
#include "editor/editor_parts.h"

#include "editor/editor_library_import.h"
#include "editor/message_box.h"
#include "look/colour_ids.h"
#include "look/program_look.h"

namespace {

constexpr int leftTabsGroup = 0x4C42; // the radio group of the two tabs

} // namespace

MVEEditorLibraryHost::MVEEditorLibraryHost(MVEEditorComponent& e) : editor(e) {}

MVEEditorLibraryHost::~MVEEditorLibraryHost() = default;

void MVEEditorLibraryHost::init()
{
    libraryView = std::make_unique<MVELibraryPanel>(*this);
    editor.parts->patchLibrary->onChanged = [this] { libraryView->libraryChanged(); };
    editor.addChildComponent(*libraryView);
    for (auto* tab : { &bankTab, &libraryTab }) {
        tab->setClickingTogglesState(true);
        tab->setRadioGroupId(leftTabsGroup, juce::dontSendNotification);
        // The keyboard stays where it was: the tabs are reached with Ctrl+L and Ctrl+F.
        tab->setWantsKeyboardFocus(false);
        editor.addAndMakeVisible(*tab);
    }
    bankTab.setConnectedEdges(juce::Button::ConnectedOnRight);
    libraryTab.setConnectedEdges(juce::Button::ConnectedOnLeft);
    bankTab.onClick = [this] { setShowsLibrary(false); };
    // Sounds dragged out of the Library over the Bank tab go on to the bank list's rows.
    bankTab.onPatchDragOver = [this] { setShowsLibrary(false); };
    libraryTab.onClick = [this] { setShowsLibrary(true); };
    lookAndFeelChanged();
    updateLeftTabs();
    // A damaged file was set aside and a new library started: said once, when the editor opens.
    if (const auto notice = editor.parts->patchLibrary->setAsideNotice(); notice.isNotEmpty()) {
        juce::Component::SafePointer<MVEEditorComponent> safe(&editor);
        juce::MessageManager::callAsync([safe, notice] {
            if (safe != nullptr)
                safe->parts->libraryHosting.showLibraryBox("Library damaged", notice);
        });
    }
}

void MVEEditorLibraryHost::close()
{
    // A folder import is cancelled and joined; queued adds are written before the holder goes.
    folderImport.reset();
    editor.parts->patchLibrary->onChanged = nullptr;
}

morvane_library::patch_library* MVEEditorLibraryHost::libraryForReading()
{
    return editor.parts->patchLibrary->reader();
}

juce::String MVEEditorLibraryHost::libraryProblem() const
{
    return editor.parts->patchLibrary->problem();
}

void MVEEditorLibraryHost::layOut(juce::Rectangle<int> list, juce::Rectangle<int> tabs)
{
    libraryView->setBounds(list);
    bankTab.setBounds(tabs.removeFromLeft(tabs.getWidth() / 2));
    libraryTab.setBounds(tabs);
}

void MVEEditorLibraryHost::lookAndFeelChanged()
{
    if (!MVEHasProgramLook(editor))
        return;
    for (auto* tab : { &bankTab, &libraryTab }) {
        tab->setColour(juce::TextButton::buttonOnColourId, editor.findColour(MVEColourId::patchLightColourId));
        tab->setColour(juce::TextButton::textColourOnId, editor.findColour(MVEColourId::patchLightTextColourId));
    }
}

void MVEEditorLibraryHost::updateLeftTabs()
{
    bankTab.setToggleState(!libraryShown, juce::dontSendNotification);
    libraryTab.setToggleState(libraryShown, juce::dontSendNotification);
    editor.parts->bankList.setVisible(!libraryShown);
    libraryView->setVisible(libraryShown);
}

void MVEEditorLibraryHost::setShowsLibrary(bool shows)
{
    if (shows == libraryShown) {
        updateLeftTabs();
        return;
    }
    libraryShown = shows;
    updateLeftTabs();
    if (shows)
        libraryView->libraryChanged();
    else if (editor.isShowing())
        editor.grabKeyboardFocus();
    editor.commandStatusChanged();
}

void MVEEditorLibraryHost::toggleLibrary()
{
    if (libraryShown) {
        setShowsLibrary(false);
        return;
    }
    findInLibrary();
}

void MVEEditorLibraryHost::findInLibrary()
{
    setShowsLibrary(true);
    libraryView->focusSearch();
}

void MVEEditorLibraryHost::showLibraryBox(const juce::String& title, const juce::String& message)
{
    MVEShowMessageBox(MVEMessageBoxKind::notice, title, message);
}
