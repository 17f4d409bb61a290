// The patch library in the editor: the holder opened at start, the Library panel in the left
// column behind its "Bank" and "Library" tabs, and the library's boxes.
#include "editor/editor_component.h"

#include "editor/editor_library_import.h"
#include "look/colour_ids.h"

namespace {

constexpr int leftTabsGroup = 0x4C42; // the radio group of the two tabs

} // namespace

void MVEEditorComponent::initLibrary()
{
    patchLibrary = std::make_unique<MVEEditorLibrary>(morvane_library::library_path_from_environment());
    libraryView = std::make_unique<MVELibraryPanel>(*this);
    patchLibrary->onChanged = [this] { libraryView->libraryChanged(); };
    addChildComponent(*libraryView);
    for (auto* tab : { &bankTab, &libraryTab }) {
        tab->setClickingTogglesState(true);
        tab->setRadioGroupId(leftTabsGroup, juce::dontSendNotification);
        // The keyboard stays where it was: the tabs are reached with Ctrl+L and Ctrl+F.
        tab->setWantsKeyboardFocus(false);
        addAndMakeVisible(*tab);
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
    if (const auto notice = patchLibrary->setAsideNotice(); notice.isNotEmpty()) {
        juce::Component::SafePointer<MVEEditorComponent> safe(this);
        juce::MessageManager::callAsync([safe, notice] {
            if (safe != nullptr)
                safe->showLibraryBox("Library damaged", notice);
        });
    }
}

void MVEEditorComponent::lookAndFeelChanged()
{
    // Until the editor sits under the program's look, the framework's own has no such colours.
    if (!getLookAndFeel().isColourSpecified(MVEColourId::patchLightColourId))
        return;
    for (auto* tab : { &bankTab, &libraryTab }) {
        tab->setColour(juce::TextButton::buttonOnColourId, findColour(MVEColourId::patchLightColourId));
        tab->setColour(juce::TextButton::textColourOnId, findColour(MVEColourId::patchLightTextColourId));
    }
}

void MVEEditorComponent::updateLeftTabs()
{
    bankTab.setToggleState(!libraryShown, juce::dontSendNotification);
    libraryTab.setToggleState(libraryShown, juce::dontSendNotification);
    bankList.setVisible(!libraryShown);
    libraryView->setVisible(libraryShown);
}

void MVEEditorComponent::setShowsLibrary(bool shows)
{
    if (shows == libraryShown) {
        updateLeftTabs();
        return;
    }
    libraryShown = shows;
    updateLeftTabs();
    if (shows)
        libraryView->libraryChanged();
    else if (isShowing())
        grabKeyboardFocus();
    commandStatusChanged();
}

void MVEEditorComponent::toggleLibrary()
{
    if (libraryShown) {
        setShowsLibrary(false);
        return;
    }
    findInLibrary();
}

void MVEEditorComponent::findInLibrary()
{
    setShowsLibrary(true);
    libraryView->focusSearch();
}

void MVEEditorComponent::showLibraryBox(const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showAsync(juce::MessageBoxOptions()
                                     .withIconType(juce::MessageBoxIconType::InfoIcon)
                                     .withTitle(title)
                                     .withMessage(message)
                                     .withButton("OK"),
                                 nullptr);
}
