/*
 * Records one value source's level from incoming snapshots and draws the history as a trace. The
 * source comes either from the menu or setValueSource, or from the focused module's output, and
 * `following` says which is in force. Snapshots enter through updateFeedbackWithSnapshot,
 * pushValue stores the raw level, and paint turns levels into rows each time, so a change of scale
 * also applies to values already stored. Nothing is recorded until resized has supplied a width,
 * and a new source or width empties the history.
 */
#include "views/scope.h"

#include "look/colour_ids.h"
#include "look/contrast.h"
#include "schema/menu_ids.h"
#include "schema/metapatch.h"
#include "schema/module_sources.h"
#include "schema/types.h"
#include "views/schema_text.h"
#include "views/value_menus.h"

#include <algorithm>
#include <cmath>

namespace {

// noSource is one past this, so `source > lastSource` catches the state before a source is chosen
// and keeps it from indexing source_levels.
constexpr uint8_t lastSource = synth_metapatch_value_source_count - 1;

} // namespace

MVEScopeComponent::MVEScopeComponent(MVEEditor& e)
    : MVEHoverHelp(e), editor(e), titleFont(juce::Font(11.0f, juce::Font::bold).withExtraKerningFactor(-0.02f))
{
    values.reserve(256);
    // The paint fills the whole area, so nothing below needs painting when the trace moves.
    setOpaque(true);
}

void MVEScopeComponent::followFocus()
{
    targetFocusedModuleOutput();
    updateTitle();
}

void MVEScopeComponent::setValueSource(uint8_t s)
{
    targetValueSource(s);
    updateTitle();
}

void MVEScopeComponent::targetFocusedModuleOutput()
{
    following = true;
    // A module with no output of its own keeps the source shown.
    uint8_t s = synth_metapatch_value_sources_of_module(focused).output;
    if (s == synth_metapatch_value_source_none)
        s = source;
    // Only a real change empties the trace: focusing a module without an output, or starting to
    // follow the source already shown, keeps the history and its scale.
    if (s != source) {
        source = s;
        bipolar = false;
        resetValues();
    }
}

void MVEScopeComponent::targetValueSource(uint8_t s)
{
    following = false;
    source = s;
    // Bend chosen here starts on the two-sided scale; other sources start with zero at the bottom
    // and switch in pushValue at their first negative level.
    bipolar = s == synth_metapatch_value_source_bend;
    resetValues();
}

void MVEScopeComponent::updateTitle()
{
    const auto* value = synth_metapatch_type_value(&synth_metapatch_type_value_source, source);
    if (source > lastSource || value == nullptr)
        return;
    const auto name = MVESchemaText(value->name);
    title = following ? name + "*" : name;
    setHelp(name, MVESchemaText(value->description));
    repaint();
}

void MVEScopeComponent::moduleDidFocus(synth_metapatch_module_coords_t c)
{
    if (c == focused)
        return;
    // Remembered even while a chosen source is shown, so that a later followFocus starts from the
    // module focused last.
    focused = c;
    if (following) {
        targetFocusedModuleOutput();
        updateTitle();
    }
}

void MVEScopeComponent::patchDidUpdate(const synth_patch_update_t& update)
{
    // A modulator's output starts afresh when the modulator's type changes.
    synth_metapatch_module_coords_t producer {};
    if (!synth_metapatch_module_of_value_source(source, producer) || producer.section != mod)
        return;
    const uint8_t index = synth_metapatch_module_index(producer);
    if (update.module[index].is_whole_module()) {
        bipolar = false;
        resetValues();
        repaint();
    }
}

void MVEScopeComponent::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    if (width == 0 || source > lastSource)
        return;
    pushValue(snapshot.source_levels[source]);
    repaint();
}

void MVEScopeComponent::clearFeedback()
{
    resetValues();
    repaint();
}

void MVEScopeComponent::pushValue(float v)
{
    // Stays set when the level turns positive again, so the trace does not jump between scales.
    if (!bipolar && v < 0.0f)
        bipolar = true;
    // Makes room before the insert: with width 200 and 200 values, the oldest goes, 199 remain and
    // the new one makes 200.
    if (values.size() >= static_cast<size_t>(width))
        values.resize(static_cast<size_t>(width > 0 ? width - 1 : 0));
    values.insert(values.begin(), v);
}

int MVEScopeComponent::toY(float v, int height) const
{
    // Two-sided levels -1, 0 and 1 become 0, 0.5 and 1, so at height 40 they land on rows 40, 20
    // and 0. Row 40 is one past the last, which is why paintTrace clamps the result.
    const float u = bipolar ? 0.5f + 0.5f * v : v;
    return static_cast<int>((1.0f - u) * static_cast<float>(height));
}

void MVEScopeComponent::resized()
{
    if (getWidth() != width) {
        width = getWidth();
        values.reserve(static_cast<size_t>(width));
        resetValues();
    }
}

void MVEScopeComponent::paint(juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const auto background = findColour(patchDarkColourId);
    g.fillAll(background);
    if (!values.empty())
        paintTrace(g, w, h);

    // The label goes over the trace, on a patch of the background the trace stops at.
    if (title.isEmpty())
        return;
    const auto strip = getLocalBounds().reduced(2).removeFromTop(16);
    const int textWidth = static_cast<int>(std::ceil(titleFont.getStringWidthFloat(title)));
    g.setColour(background);
    g.fillRect(strip.withWidth(std::min(strip.getWidth(), textWidth + 4)).expanded(2, 0).withTop(0));
    titleImage.draw(g, title, titleFont, MVEReadableOn(findColour(patchLightColourId), background), strip.toFloat(),
                    juce::Justification::left, true);
}

void MVEScopeComponent::paintTrace(juce::Graphics& g, int w, int h)
{
    // One pixel column per value, from its level to the level of the newer value on its right,
    // so the trace stays joined. Whole-pixel rectangles draw without building a path: the trace
    // moves with every snapshot and is drawn again each time.
    const auto rowOf = [h, this](float v) { return juce::jlimit(0, h - 1, toY(v, h)); };
    g.setColour(findColour(patchDarkTextColourId));
    int x = w - 1;
    int newer = rowOf(values[0]);
    for (size_t k = 0; k < values.size(); ++k, --x) {
        const int row = rowOf(values[k]);
        const int top = std::min(row, newer), bottom = std::max(row, newer);
        g.fillRect(x, top, 1, bottom - top + 1);
        newer = row;
    }
    // A history shorter than the scope continues at zero from its oldest value to the left edge.
    if (values.size() < static_cast<size_t>(width)) {
        const int zero = rowOf(0.0f);
        // The loop left x one column left of the oldest value, so step back onto it. With w = 100
        // and 3 values the columns are 99, 98 and 97, x goes from 96 to 97, and the flat line
        // fills 0 to 96.
        ++x;
        const int top = std::min(zero, newer), bottom = std::max(zero, newer);
        g.fillRect(x, top, 1, bottom - top + 1);
        g.fillRect(0, zero, x, 1);
    }
}

void MVEScopeComponent::mouseDown(const juce::MouseEvent&)
{
    if (isEnabled())
        showMenu();
}

void MVEScopeComponent::handleMenuResult(int result)
{
    const auto item = synth_menu_item_decode(result);
    if (item.kind != synth_menu_item_ordinal)
        return;
    if (item.a == synth_metapatch_value_source_none) {
        targetFocusedModuleOutput();
        updateTitle();
    } else if (item.a <= lastSource) {
        targetValueSource(item.a);
        updateTitle();
    }
    repaint();
}

void MVEScopeComponent::showMenu()
{
    const uint8_t current = following || source > lastSource ? 0 : source;
    auto menu = MVEPopupMenuFromOrdinalType(synth_metapatch_type_value_source, current, editor.currentPatch(), synth_menu_base_ordinal,
                                            "Last focused modulator");
    auto options = juce::PopupMenu::Options().withTargetComponent(this).withMousePosition();
    // The menu answers later, when the scope may be deleted or disabled, so both are checked
    // before the result is used.
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEScopeComponent>(this)](int result) {
        if (safe != nullptr && safe->isEnabled())
            safe->handleMenuResult(result);
    });
}
