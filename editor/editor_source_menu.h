#pragma once
// The menu of an object standing for a value source (the status bar's meters), shown at the
// mouse: "Add mapping to..." a destination while a mapping slot is free, and "Go to..." the
// mappings using the source. A choice counts only while the editor is ready and its patch is the
// one the menu was built from.
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class MVEEditorComponent;
class MVEMenuGuard;

class MVEEditorSourceMenu {
public:
    explicit MVEEditorSourceMenu(MVEEditorComponent& editor) : editor(editor) {}

    // Opens the menu of `source` while the editor is ready and the menu has items.
    void show(uint8_t source);
    juce::PopupMenu build(uint8_t source) const;
    // Acts on the menu's answer while `guard`, taken when the menu opened, still holds.
    void handleResult(int result, uint8_t source, const MVEMenuGuard& guard);

private:
    MVEEditorComponent& editor;
};
