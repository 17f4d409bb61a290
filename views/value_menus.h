#pragma once
#include "look/colour_scheme.h"
#include "patch/patch.h"
#include "schema/menu_ids.h"
#include "schema/records.h"

#include <juce_gui_basics/juce_gui_basics.h>

// One entry of the value menus: a name with its short name on the right, an optional detail line
// below and an optional colour swatch. Ticked, submenu and highlight come from the menu item.
class MVEPopupMenuItem : public juce::PopupMenu::CustomComponent {
public:
    static constexpr uint32_t noColour = 9;

    MVEPopupMenuItem(juce::String name, juce::String shortName, juce::String detail, bool unused, uint32_t colour);

    void getIdealSize(int& width, int& height) override;
    void paint(juce::Graphics& g) override;

    const juce::String& getName() const { return name; }
    const juce::String& getShortName() const { return shortName; }
    const juce::String& getDetail() const { return detail; }
    uint32_t getColour() const { return colour; }

private:
    bool opensSubMenu();
    bool isTicked();

    const juce::String name;
    const juce::String shortName;
    const juce::String detail;
    const uint32_t colour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MVEPopupMenuItem)
};

// A menu entry drawn by an MVEPopupMenuItem; `text` carries the name for assistive technology.
juce::PopupMenu::Item MVEPopupMenuMakeItem(int itemId, const juce::String& name, const juce::String& shortName,
                                           const juce::String& detail, uint32_t colour, bool ticked);

// Adds the entry of one named value (id base | order, ticked when it is `current`) unless the
// type's menu text function hides it. `title`, when given, replaces its name, short name and detail.
bool MVEPopupMenuAddItemFromOrdinalValueIfAvailable(juce::PopupMenu& menu, const synth_metapatch_type_ordinal_value_t& value,
                                                    const synth_metapatch_type_t& type, unsigned char current,
                                                    synth_patch_t& patch, unsigned int base, const char* title);

// Every available named value of `type`: the ungrouped ones first, then one ticked-when-current
// submenu per group with an available member. `title` renames the first value when it is ungrouped.
juce::PopupMenu MVEPopupMenuFromOrdinalType(const synth_metapatch_type_t& type, unsigned char current,
                                            synth_patch_t& patch, unsigned int base, const char* title);

// Every mapping destination of the patch, by section and slot: id base | (module list value << 8)
// | position in that slot's destination list. 255, 255 ticks nothing.
juce::PopupMenu MVEPopupMenuForDestinationParam(unsigned char currentModule, unsigned char currentParam,
                                                synth_patch_t& patch, unsigned int base);

// The assigned mappings that reach parameter `param`: "Mapping n" with its source, id base | slot.
juce::PopupMenu MVEPopupMenuForMappingsToParam(synth_metapatch_param_coords_t param, synth_patch_t& patch,
                                               unsigned int base);
// The mappings that use `source` as source or sidechain, each once, with their destination
// module: id base | slot.
juce::PopupMenu MVEPopupMenuForMappingsImplyingValueSource(uint8_t source, synth_patch_t& patch, unsigned int base);

// Adds the items of a value source's menu: "Add mapping to..." (every destination, while a mapping
// slot is free) and "Go to..." (the mappings using `source`), each only when it has entries.
void MVEPopupMenuAddValueSourceItems(juce::PopupMenu& menu, uint8_t source, synth_patch_t& patch);

class MVEEditor;
// Acts on a choice among those items: a destination gets a new mapping from `source` in the slot
// free now, if the destination exists in the current patch; a mapping of the source is focused.
// Returns false when `result` is neither kind of item.
bool MVEHandleValueSourceMenuResult(MVEEditor& editor, uint8_t source, int result);

// Writes a new mapping into mapping slot `slot`: every mapping parameter at its default, then the
// source, the destination and full amount; one set per parameter in index order, one undo step.
void MVEPushNewMapping(MVEEditor& editor, uint8_t slot, uint8_t source, uint8_t destinationModule,
                       uint8_t destinationParam);
