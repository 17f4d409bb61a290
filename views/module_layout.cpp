// The module component's contents: the generic grid of cells and the compact mapping layout.
#include "views/module_component.h"

#include "patch/slots.h"
#include "views/label_component.h"
#include "views/layout.h"
#include "views/param_factory.h"

#include <algorithm>

namespace {

// The mapping's upper controls at its own width; wider mappings widen the selectors.
const juce::Rectangle<int> sourceSelectorBounds { 40, 20, 180, MVELayout::mappingSmallControl };
// The destination selector ends at x 196 (40 + 156), exactly where the amount knob begins. Change
// one of the two rectangles and the other must follow, since layoutMappingContents widens the
// selector and shifts the knob by the same distance.
const juce::Rectangle<int> destinationSelectorBounds { 40, 44, 156, MVELayout::mappingSmallControl };
const juce::Rectangle<int> amountKnobBounds { 196, 44, MVELayout::mappingSmallControl, MVELayout::mappingSmallControl };

synth_metapatch_param_coords_t paramCoords(synth_metapatch_module_coords_t c, int index)
{
    return { c.section, c.module, static_cast<uint8_t>(index) };
}

} // namespace

std::unique_ptr<MVEParamComponent> MVEModuleComponent::makeGenericParamComponent(const synth_metapatch_param_t& param,
                                                                                 int index)
{
    // The leading :: reaches the free function from the parameter factory; without it the name
    // would find this member function instead.
    return ::makeGenericParamComponent(editor, paramCoords(coords, index), param);
}

std::unique_ptr<MVELabelComponent> MVEModuleComponent::makeGenericLabelComponent(const synth_metapatch_param_t& param)
{
    auto label = std::make_unique<MVELabelComponent>(editor);
    // The cell has room for the short name only; the full name and the description appear as help.
    label->setText(MVESchemaText(param.short_name));
    label->setHelp(MVESchemaText(param.name), MVESchemaText(param.description));
    return label;
}

// Makes one label and one control per shown parameter, places them by the parameter's cell number
// and then fits the module's height to the lowest row used. It only adds, so contents built
// earlier have to be cleared first.
void MVEModuleComponent::buildAndLayoutGenericContents()
{
    using namespace MVELayout;
    const auto* shown = shownModule();
    if (shown == nullptr)
        return;
    const int count = static_cast<int>(shown->param_count);
    // An empty or collapsed module shows its first parameter alone: 8 parameters become 1, while a
    // type with no parameters stays at 0.
    const int n = std::min(count, empty || shown->collapsed ? 1 : count);
    const int cell = (getWidth() - cellMargin) / cellColumns;
    // Starting at the title bar's height keeps a sensible height for a module without parameters.
    // The height follows the lowest occupied row and not the parameter count, because cell numbers
    // may leave gaps.
    int lowest = titlebarHeight;
    for (int j = 0; j < n; ++j) {
        const auto& param = shown->param[j];
        // The cell number counts along the rows. If a row had 4 columns, cell 6 would land in
        // column 2 of row 1, both counted from 0.
        const int k = param.cell;
        const int x = cell * (k % cellColumns);
        const int y = cellPitch * (k / cellColumns) + titlebarHeight;
        lowest = std::max(lowest, y);
        auto label = makeGenericLabelComponent(param);
        label->setBounds(x, y + controlHeight, cell, labelHeight);
        addPassiveComponent(std::move(label));
        auto control = makeGenericParamComponent(param, j);
        control->setBounds(x, y, cell, controlHeight);
        addParamComponent(std::move(control), j);
    }
    // Recorded before setSize, which calls resized() at once when the size changes; by then the
    // member already tells which width the cells were placed for.
    laidOutWidth = getWidth();
    setSize(getWidth(), lowest + contentsBottom);
}

// Works from the fixed base rectangles and not from the current bounds, so repeated calls do not
// add up. In a mapping 30 pixels wider than mappingWidth the source selector becomes 210 wide and
// the destination 186, and the knob moves to x 226, still touching the destination. A narrower
// mapping keeps the base layout. An empty mapping has only its source control, hence the null
// checks.
void MVEModuleComponent::layoutMappingContents()
{
    laidOutWidth = getWidth();
    const int extra = std::max(0, getWidth() - MVELayout::mappingWidth);
    if (auto* source = slots[synth_patch_mapping_source])
        source->setBounds(sourceSelectorBounds.withWidth(sourceSelectorBounds.getWidth() + extra));
    // The destination control fills two slots: it is found by its first.
    if (auto* destination = slots[synth_patch_mapping_destination_module])
        destination->setBounds(destinationSelectorBounds.withWidth(destinationSelectorBounds.getWidth() + extra));
    if (auto* amount = slots[synth_patch_mapping_amount])
        amount->setBounds(amountKnobBounds.translated(extra, 0));
}

// Moves the existing labels and controls without making new ones. Only x and the cell width depend
// on the module's width, so the height is left alone. The position formula must match
// buildAndLayoutGenericContents, or cells would jump after a resize.
void MVEModuleComponent::layoutGenericContents()
{
    using namespace MVELayout;
    laidOutWidth = getWidth();
    const auto* shown = shownModule();
    if (shown == nullptr)
        return;
    const int cell = (getWidth() - cellMargin) / cellColumns;
    const auto cellOrigin = [cell](const synth_metapatch_param_t& param) {
        return juce::Point<int>(cell * (param.cell % cellColumns), cellPitch * (param.cell / cellColumns) + titlebarHeight);
    };
    // The labels were made one per parameter in index order; the controls know their parameter.
    for (size_t j = 0; j < passive.size() && j < shown->param_count; ++j) {
        // The loop stops at the shorter of the two lists, as a collapsed or empty module has fewer
        // labels than its type has parameters.
        const auto at = cellOrigin(shown->param[j]);
        passive[j]->setBounds(at.x, at.y + controlHeight, cell, labelHeight);
    }
    for (const auto& control : controls)
        if (control->getCoords().param < shown->param_count) {
            const auto at = cellOrigin(shown->param[control->getCoords().param]);
            control->setBounds(at.x, at.y, cell, controlHeight);
        }
}

void MVEModuleComponent::buildAndLayoutMappingContents()
{
    using namespace MVELayout;
    // Returns to the mapping's own width, for which the rectangles below are written;
    // layoutMappingContents hands out any surplus.
    setSize(mappingWidth, getHeight());
    const auto* shown = shownModule();
    // The code below addresses parameters by fixed index, so a type with another parameter count
    // gets no contents at all.
    if (shown == nullptr || shown->param_count != synth_patch_mapping_param_count)
        return;
    const auto* params = shown->param;
    const int small = mappingSmallControl;

    auto addControl = [this, params](int index, juce::Rectangle<int> bounds,
                                     MVEParamControlKind kind) -> MVEParamComponent& {
        auto control = makeParamComponent(kind, editor, paramCoords(coords, index), params[index]);
        control->setBounds(bounds);
        // The reference is taken before the pointer is moved away; the control itself stays where
        // it is on the heap, so the caller can still use it.
        auto& added = *control;
        addParamComponent(std::move(control), index);
        return added;
    };
    auto addGeneric = [&](int index, juce::Rectangle<int> bounds) {
        addControl(index, bounds, MVEParamControlKindFor(params[index]));
    };
    auto addLabel = [this, params](int index, juce::Rectangle<int> bounds, juce::Justification justification,
                                   float fontSize) {
        auto label = makeGenericLabelComponent(params[index]);
        label->setBounds(bounds);
        label->setJustificationType(justification);
        label->setFontSize(fontSize);
        addPassiveComponent(std::move(label));
    };

    // The source comes first because an empty mapping shows just this selector and its label, from
    // which a source can be chosen.
    addGeneric(synth_patch_mapping_source, sourceSelectorBounds);
    addLabel(synth_patch_mapping_source, { 0, 27, 36, 10 }, juce::Justification::centredRight, mappingSmallFontSize);
    if (empty)
        return;

    // One control shows and edits the destination module and parameter: it fills both slots.
    auto& destination = addControl(synth_patch_mapping_destination_module, destinationSelectorBounds,
                                   MVEParamControlKind::destination);
    // The control was added under the module index alone, so the parameter's slot is pointed at it
    // by hand. That parameter gets no control or label of its own.
    slots[synth_patch_mapping_destination_param] = &destination;
    addLabel(synth_patch_mapping_destination_module, { 0, 51, 36, 10 }, juce::Justification::centredRight,
             mappingSmallFontSize);
    addGeneric(synth_patch_mapping_amount, amountKnobBounds);

    // Two rows of small controls, each followed by its label.
    auto row = juce::Rectangle<int>(mappingRowX, 68, mappingRowWidth, small);
    // Pairs of parameter index and label width. Each removeFromLeft cuts its piece off the row, so
    // the second control starts at mappingRowX + small + 24. The indices follow the mapping's
    // parameter order and must change with it.
    constexpr std::pair<int, int> firstRow[] = { { 4, 24 }, { 5, 24 }, { 6, 32 }, { 7, 36 } };
    for (const auto& [index, labelWidth] : firstRow) {
        addGeneric(index, row.removeFromLeft(small));
        addLabel(index, row.removeFromLeft(labelWidth), juce::Justification::centredLeft, mappingSmallFontSize);
    }
    row = juce::Rectangle<int>(mappingRowX, 92, mappingRowWidth, small);
    addGeneric(8, row.removeFromLeft(small));
    addLabel(8, row.removeFromLeft(36), juce::Justification::centredLeft, mappingSmallFontSize);
    // Here the label stands before its control. It takes 32 pixels of the row but is drawn 24
    // wide, 4 being trimmed from each side to keep the text off its neighbours.
    addLabel(synth_patch_mapping_sidechain, row.removeFromLeft(32).reduced(4, 0), juce::Justification::centredRight,
             mappingSmallFontSize);
    addGeneric(synth_patch_mapping_sidechain, row.removeFromLeft(98));
    addGeneric(synth_patch_mapping_sidechain_amount, row.removeFromLeft(small));
}
