#include "views/left_tab.h"

MVELeftTab::MVELeftTab(const juce::String& name) : juce::TextButton(name) {}

bool MVELeftTab::isInterestedInDragSource(const SourceDetails& details)
{
    return onPatchDragOver != nullptr && dynamic_cast<MVEPatchDragSource*>(details.sourceComponent.get()) != nullptr;
}

void MVELeftTab::itemDragEnter(const SourceDetails&)
{
    if (onPatchDragOver)
        onPatchDragOver();
}

// Nothing is dropped on a tab: the drop belongs to the page it showed.
void MVELeftTab::itemDropped(const SourceDetails&) {}
