#pragma once
// A tab of the editor's left column ("Bank", "Library"). A drag of whole patches that comes over
// it calls onPatchDragOver, so that sounds dragged out of the Library reach the bank list: the
// Bank tab shows the list under the mouse while the drag goes on.
#include "views/interfaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class MVELeftTab : public juce::TextButton, public juce::DragAndDropTarget {
public:
    explicit MVELeftTab(const juce::String& name);

    std::function<void()> onPatchDragOver;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVELeftTab)
};
