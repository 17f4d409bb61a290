/*
 * Draws a rotary control for one patch byte from 0 to 127 and turns vertical drags, double-clicks,
 * menu choices and typed text into transactions on that byte. Edits go out through the base
 * class's push calls and the patch's answer comes back through `update`, which is ignored during a
 * drag, so each gesture ends by reading the patch again. A second, live value arrives by feedback
 * and is drawn as a fainter pointer. Geometry is worked out on resize and the costly drawing is
 * cached, partly in function statics shared by all knobs.
 */
#include "views/param_knob.h"

#include "link/core/snapshot.h"
#include "look/colour_ids.h"
#include "patch/operation.h"
#include "patch/slots.h"
#include "schema/destinations.h"
#include "schema/sources.h"
#include "views/value_menus.h"
#include "schema/metapatch.h"
#include "schema/value_text.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// Angles run clockwise from the top, as JUCE measures them. The travel starts at 1.2 pi (lower
// left), passes the top at 2 pi and ends at 1.2 + 1.6 = 2.8 pi (lower right), so the three
// constants must change together.
constexpr float startAngle = 1.2f * juce::MathConstants<float>::pi;
constexpr float travelAngle = 1.6f * juce::MathConstants<float>::pi;
constexpr float centreAngle = 2.0f * juce::MathConstants<float>::pi;
// Fractions of the travel: both ends, the middle and the quarters.
constexpr float tickPositions[] = { 0.0f, 1.0f, 0.5f, 0.25f, 0.75f };

// Bytes above 127 show as 127. This also keeps a value within the 128 entries of `PointerPaths`,
// which does no check of its own.
unsigned char clampToValue(unsigned int raw)
{
    return static_cast<unsigned char>(std::min(raw, 127u));
}

// Maps a fraction of the travel to an angle: 0 gives 1.2 pi, 0.5 gives 2 pi, 1 gives 2.8 pi.
float angleOf(float position)
{
    return startAngle + travelAngle * position;
}

// The stroked pointers of every value for one knob geometry, around the origin, made at first
// use and shared by all knobs of that geometry: the live value's pointer moves with every
// feedback answer, and stroking a path is the dearest part of drawing a knob.
class PointerPaths {
public:
    // `value` must be below 128. `angle` is not part of the key: the first call for a value fixes
    // its path, so callers must derive the angle from `value` and `bipolar` alone.
    static const juce::Path& get(float radius, float thickness, bool bipolar, unsigned char value, float angle)
    {
        // Held by pointer, so a returned path stays where it is when the vector grows. Sets are
        // kept until the program ends, and there is no lock, so calls must come from one thread.
        static std::vector<std::unique_ptr<PointerPaths>> sets;
        PointerPaths* set = nullptr;
        // Exact float comparison is enough: knobs of equal size compute the same radius and
        // thickness.
        for (auto& s : sets)
            if (s->radius == radius && s->thickness == thickness && s->bipolar == bipolar)
                set = s.get();
        if (set == nullptr) {
            sets.push_back(std::make_unique<PointerPaths>(radius, thickness, bipolar));
            set = sets.back().get();
        }
        auto& path = set->paths[value];
        if (!set->made[value]) {
            // Built around the origin, so knobs at different centres can share it; `paint` moves
            // it into place.
            juce::Path line;
            const juce::Point<float> origin;
            line.startNewSubPath(origin.getPointOnCircumference(0.2f * radius, angle));
            line.lineTo(origin.getPointOnCircumference(0.65f * radius, angle));
            juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath(path, line);
            set->made[value] = true;
        }
        return path;
    }

    PointerPaths(float r, float t, bool b) : radius(r), thickness(t), bipolar(b) {}

private:
    float radius, thickness;
    bool bipolar;
    // Indexed by the value byte. `made` tells a path that was stroked from one not yet asked for.
    std::array<juce::Path, 128> paths;
    std::array<bool, 128> made {};
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Value bubble

MVEParamKnob::PopupDisplay::PopupDisplay(MVEParamKnob& o)
    : owner(o), font(juce::Font(14.0f, juce::Font::bold).withExtraKerningFactor(-0.003f))
{
    // The bubble opens beside the knob, not above or below it.
    setAllowedPlacement(left | right);
    setAlwaysOnTop(true);
}

void MVEParamKnob::PopupDisplay::setText(const juce::String& t)
{
    // The text must be stored before `setPosition`, which asks `getContentSize` for the size of
    // the new text.
    text = t;
    setPosition(&owner, 15, 10);
    repaint();
}

void MVEParamKnob::PopupDisplay::getContentSize(int& width, int& height)
{
    // 18 pixels of margin across both sides, and the height follows the font, so the bubble grows
    // with its text.
    width = juce::roundToInt(font.getStringWidthFloat(text) + 18.0f);
    height = juce::roundToInt(font.getHeight() * 1.6f);
}

void MVEParamKnob::PopupDisplay::paintContent(juce::Graphics& g, int width, int height)
{
    g.setFont(font);
    g.setColour(findColour(textColourId));
    g.drawText(text, 0, 0, width, height, juce::Justification::centred, false);
}

// ---------------------------------------------------------------------------------------------
// Knob

MVEParamKnob::MVEParamKnob(MVEEditor& e, synth_metapatch_param_coords_t c, const synth_metapatch_param_t& p)
    : MVEParamComponent(e, c, p)
{
    // A parameter without a value type keeps the members' defaults and has no value text.
    if (param.type != nullptr) {
        bipolar = param.type->bipolar;
        // A macro in the general section is itself a source for mappings. Its knob then also
        // lights up while a mapping uses it and offers that source's menu items.
        if (param.type->role == synth_metapatch_role_macro && coords.section == general) {
            valueSource = synth_metapatch_value_source_of_macro(coords.module, coords.param);
            representsSource = valueSource != synth_metapatch_value_source_none;
        }
    }
    // One shot per hover: the timer stops itself first. The mouse may have left during the delay,
    // hence the hover check.
    bubbleTimer.setCallback([this] {
        bubbleTimer.stopTimer();
        if (isHovered())
            showBubble();
    });
}

MVEParamKnob::~MVEParamKnob()
{
    // The bubble and the value field sit in the parent component, and the field's accept callback
    // uses this knob, so both go before the knob does.
    hideBubble();
    valueEntry.reset();
}

void MVEParamKnob::update(unsigned char v, int)
{
    // During a drag the knob shows its own value, so an echo of an earlier push can't pull it
    // back. `endGesture` fetches whatever was skipped here.
    if (dragging)
        return;
    const unsigned char shown = clampToValue(v);
    // The bubble's text may also depend on other bytes of the patch: refreshed on every update.
    const bool changed = shown != value;
    value = shown;
    updateBubbleText();
    if (changed)
        repaint();
}

void MVEParamKnob::clearFeedback()
{
    // With nothing lit there is nothing to redraw, so knobs without feedback cost no repaint.
    if (!feedbackActive && !sourceInUse)
        return;
    feedbackActive = false;
    sourceInUse = false;
    scheduleRepaint();
}

void MVEParamKnob::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    synth_patch_t& patch = editor.currentPatch();
    const unsigned char* byte = synth_patch_param(patch.modules, coords);
    if (byte == nullptr)
        return;
    // The snapshot is looked up by the byte's offset from the start of the module bytes.
    const auto offset = static_cast<uint16_t>(byte - patch.modules);
    uint8_t reported = 0;
    const bool found = synth_patch_snapshot_param_value(snapshot, offset, reported);
    // When the byte isn't reported the last live value is kept, so it is not mistaken for a move.
    const unsigned char candidate = found ? clampToValue(reported) : feedbackValue;

    // A live value that only moved repaints the pointers' circle; a change of colours (live value
    // shown or gone, the source's light) the whole knob.
    bool changed = false, moved = false;
    if (representsSource) {
        // Asked of the patch, not the snapshot: the light shows that some mapping has this source.
        const bool inUse = synth_patch_has_mapping_from(patch.modules, valueSource);
        if (inUse != sourceInUse) {
            sourceInUse = inUse;
            changed = true;
        }
    }
    // Live value appearing or going: whole knob. Still shown but different, say 40 to 41: pointers
    // only. Same value again: no repaint.
    if (found != feedbackActive) {
        feedbackActive = found;
        feedbackValue = candidate;
        changed = true;
    } else if (found && candidate != feedbackValue) {
        feedbackValue = candidate;
        moved = true;
    }
    if (changed)
        scheduleRepaint();
    else if (moved)
        schedulePointerRepaint();
}

juce::PopupMenu MVEParamKnob::buildMenu()
{
    if (param.type == nullptr || !recordIsLive())
        return {};
    // The base call comes first because it also records the patch that `menuChoiceCounts` later
    // compares with.
    auto menu = MVEParamComponent::buildMenu();
    if (param.type->format != nullptr)
        menu.addItem(enterValueItemId, "Enter value...");
    auto& patch = editor.currentPatch();
    // With no unassigned slot the search gives a number not below the slot count, and no new
    // mapping is offered.
    const bool freeSlot = synth_metapatch_first_unassigned_mapping_slot(patch.modules) < synth_metapatch_mappings_slot_count;
    // Empty submenus are left out, so a parameter without mappings has no "Go to...".
    const auto addSubMenu = [&menu](const char* name, juce::PopupMenu sub) {
        if (sub.getNumItems() > 0)
            menu.addSubMenu(name, std::move(sub));
    };
    if (representsSource)
        MVEPopupMenuAddValueSourceItems(menu, valueSource, patch);
    if (param.type->mappable) {
        if (freeSlot)
            addSubMenu("Add mapping from...", MVEPopupMenuFromOrdinalType(synth_metapatch_type_value_source, 255, patch,
                                                                          synth_menu_base_ordinal, nullptr));
        addSubMenu("Go to...", MVEPopupMenuForMappingsToParam(coords, patch, synth_menu_base_mapping_to_param));
    }
    return menu;
}

void MVEParamKnob::handleMenuResult(int result)
{
    // The knob's own item is matched before decoding. What does not decode to a known kind, such
    // as the reset item, goes to the base, which makes its own check.
    if (result == enterValueItemId) {
        if (menuChoiceCounts())
            showValueEntry();
        return;
    }
    const auto item = synth_menu_item_decode(result);
    if (item.kind == synth_menu_item_none) {
        MVEParamComponent::handleMenuResult(result);
        return;
    }
    // Must come before the patch is touched: the result arrives later, when the slot may hold
    // something else.
    if (!menuChoiceCounts())
        return;
    auto& patch = editor.currentPatch();
    // The free slot is found again: the patch may have changed while the menu was open.
    const uint8_t free = synth_metapatch_first_unassigned_mapping_slot(patch.modules);
    switch (item.kind) {
    case synth_menu_item_ordinal: {
        // Source 0 would write an unassigned mapping.
        if (!param.type->mappable || item.a == 0 || item.a >= synth_metapatch_value_source_count
            || free >= synth_metapatch_mappings_slot_count)
            return;
        const auto* module = synth_metapatch_module(patch.modules, coords.module_coords());
        // Mappings name a destination by its position in the module type's list, not by parameter
        // index; 255 means this parameter is not in it.
        const uint8_t position = synth_metapatch_destination_position(module, coords.param);
        if (position == 255)
            return;
        MVEPushNewMapping(editor, free, item.a, synth_metapatch_module_list_value(coords.module_coords()), position);
        // Focus moves to the slot just filled, so the new mapping can be edited at once.
        editor.focusOnModule({ mappings, free });
        break;
    }
    case synth_menu_item_destination:
    case synth_menu_item_mapping_of_source:
        // These items act on the source the knob stands for, so a knob that is no source ignores
        // them.
        if (representsSource)
            MVEHandleValueSourceMenuResult(editor, valueSource, result);
        break;
    case synth_menu_item_mapping_to_param:
        // The slot number comes out of the menu id, so its range is checked before use.
        if (item.a < synth_metapatch_mappings_slot_count)
            editor.focusOnModule({ mappings, item.a });
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

float MVEParamKnob::positionOf(unsigned char v) const
{
    float position = static_cast<float>(v) / 127.0f;
    // Bytes have no exact middle: 64 / 127 is 0.5039. The limit is 64.5 / 127, so in a bipolar
    // knob 64 snaps to the top while 63 (0.496) and 65 (0.512) keep their places.
    if (bipolar && position > 0.5f && position < 0.507874f)
        position = 0.5f;
    return position;
}

juce::Rectangle<int> MVEParamKnob::faceArea() const
{
    // The ticks end 2 pixels short of 1.4 times the radius, so this square holds them; the clip
    // keeps it within the control.
    const float half = 1.4f * radius;
    return juce::Rectangle<float>(centre.x - half, centre.y - half, 2.0f * half, 2.0f * half)
        .getSmallestIntegerContainer()
        .getIntersection(getLocalBounds());
}

void MVEParamKnob::resized()
{
    // Worked example for 46 by 46 pixels: 40 remain after the margin, so the radius is 20, the arc
    // radius 19 and the thickness 1.8 * 1.25 = 2.25.
    const auto area = getLocalBounds().toFloat().reduced(3.0f);
    radius = 0.5f * std::min(area.getWidth(), area.getHeight());
    arcRadius = std::max(1.0f, radius - 1.0f);
    thickness = std::max(1.5f, 0.09f * radius) * 1.25f;
    centre = area.getCentre();

    juce::Path lines;
    for (float position : tickPositions) {
        const float angle = angleOf(position);
        lines.startNewSubPath(centre.getPointOnCircumference(1.1f * radius, angle));
        lines.lineTo(centre.getPointOnCircumference(1.4f * radius - 2.0f, angle));
    }
    ticks.clear();
    juce::PathStrokeType(thickness).createStrokedPath(ticks, lines);

    juce::Path travel;
    travel.addCentredArc(centre.x, centre.y, arcRadius, arcRadius, 0.0f, angleOf(0.0f), angleOf(1.0f), true);
    track.clear();
    juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(track, travel);

    // Leaves a gap between the body and the track: at radius 20 the body's radius is 19 - 4 = 15.
    const float bodyRadius = arcRadius - 0.2f * radius;
    body.clear();
    body.addEllipse(centre.x - bodyRadius, centre.y - bodyRadius, 2.0f * bodyRadius, 2.0f * bodyRadius);
    // No byte equals -1, so the next paint strokes the arc anew. Without this an unchanged value
    // would keep an arc of the old size.
    valueArcValue = -1;
    // The pointers reach 0.65 of the radius, plus half their thickness and a pixel of smoothing.
    const float reach = 0.65f * radius + 0.5f * thickness + 1.0f;
    pointerArea = juce::Rectangle<float>(centre.x - reach, centre.y - reach, 2.0f * reach, 2.0f * reach)
                      .getSmallestIntegerContainer()
                      .getIntersection(getLocalBounds());
}

// The knob's parts that stay as they are while its value and the live value move: the
// background, ticks, track and body, the same for every knob of one size and colours.
void MVEParamKnob::paintStill(juce::Graphics& g, juce::Colour background, juce::Colour arcColour) const
{
    // Each shade is mixed from the arc colour towards the background, so the still parts follow
    // any change of either colour.
    const auto trackColour = arcColour.interpolatedWith(background, 0.57f);
    g.fillAll(background);
    g.setColour(trackColour.interpolatedWith(background, 0.5f));
    g.fillPath(ticks);
    g.setColour(trackColour);
    g.fillPath(track);
    g.setColour(trackColour.interpolatedWith(background, 0.65f));
    g.fillPath(body);
}

// The reference points into the shared vector and holds until the next call that adds or drops an
// entry: draw from it at once and don't keep it.
const juce::Image& MVEParamKnob::stillImage(juce::Colour background, juce::Colour arcColour) const
{
    struct Still {
        int width, height;
        juce::Colour background, arc;
        juce::Image image;
    };
    // A few sizes in a few appearances; the oldest goes first when there are more.
    constexpr size_t kept = 32;
    // Size and both colours are the whole key. Anything else that `paintStill` comes to depend on
    // must be added to it, or knobs would show each other's image.
    static std::vector<Still> stills;
    for (const auto& still : stills)
        if (still.width == getWidth() && still.height == getHeight() && still.background == background && still.arc == arcColour)
            return still.image;
    if (stills.size() >= kept)
        stills.erase(stills.begin());
    juce::Image image(juce::Image::ARGB, getWidth(), getHeight(), true, juce::SoftwareImageType());
    {
        // The inner scope ends the drawing before the image is stored and used.
        juce::Graphics ig(image);
        paintStill(ig, background, arcColour);
    }
    stills.push_back({ getWidth(), getHeight(), background, arcColour, image });
    return stills.back().image;
}

void MVEParamKnob::paint(juce::Graphics& g)
{
    const auto background = findColour(backgroundColourId);
    const bool highlighted = feedbackActive || sourceInUse;
    const auto arcColour = findColour(highlighted ? patchFeedbackHighlightColourId : patchControlHighlightColourId);
    const auto pointerColour = findColour(highlighted ? patchFeedbackColourId : patchControlColourId);
    // Copied from a shared image where the context draws pixel for pixel, else drawn.
    if (getWidth() > 0 && getHeight() > 0 && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f) {
        // `drawImageAt` applies the context's current opacity, which must therefore be full here.
        g.setOpacity(1.0f);
        g.drawImageAt(stillImage(background, arcColour), 0, 0);
    } else {
        paintStill(g, background, arcColour);
    }

    // The value's arc is stroked again only when the value moved since the last paint.
    if (valueArcValue != value) {
        valueArcValue = value;
        const float position = positionOf(value);
        const float angle = angleOf(position);
        float from = angleOf(0.0f), to = angle;
        // Bipolar arcs grow from the top either way, and `from` must stay the smaller angle: 96
        // runs from 2 pi to about 2.41 pi, 32 from about 1.6 pi to 2 pi.
        if (bipolar) {
            from = position > 0.5f ? centreAngle : angle;
            to = position > 0.5f ? angle : centreAngle;
        }
        valueArc.clear();
        // An empty span is not stroked, since its rounded ends could still leave a dot: a unipolar
        // knob at 0 has no arc.
        if (to > from) {
            juce::Path arc;
            arc.addCentredArc(centre.x, centre.y, arcRadius, arcRadius, 0.0f, from, to, true);
            juce::PathStrokeType(thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath(valueArc, arc);
        }
    }
    if (!valueArc.isEmpty()) {
        g.setColour(arcColour);
        g.fillPath(valueArc);
    }

    const auto at = juce::AffineTransform::translation(centre);
    auto drawPointer = [&](unsigned char v, juce::Colour colour) {
        g.setColour(colour);
        g.fillPath(PointerPaths::get(radius, thickness, bipolar, v, angleOf(positionOf(v))), at);
    };
    // The live pointer goes first, at half strength, so the patch value's pointer stays on top
    // where they meet.
    if (feedbackActive)
        drawPointer(feedbackValue, pointerColour.withMultipliedAlpha(0.5f));
    drawPointer(value, pointerColour);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void MVEParamKnob::hoverBegan(const juce::MouseEvent& e)
{
    MVEParamComponent::hoverBegan(e);
    // A timer already running is left alone, so a repeated call does not put the bubble off.
    bubbleTimer.startIfIdle(bubbleDelayMs);
}

void MVEParamKnob::hoverEnded()
{
    MVEParamComponent::hoverEnded();
    hideBubble();
}

void MVEParamKnob::mouseDown(const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        hideBubble();
    // Drag distances count from the press, so each gesture starts again from zero.
    lastDistance = 0.0f;
    if (!openMenuOrAcceptPress(e))
        return;
    // From here `update` is ignored until the release or `cancelGesture`.
    dragging = true;
    // A press shows the value at once instead of waiting out the hover delay.
    if (!bubbleShown) {
        bubbleTimer.stopTimer();
        if (isHovered())
            showBubble();
    }
}

void MVEParamKnob::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging || !isEnabled())
        return;
    const float distance = static_cast<float>(e.getDistanceFromDragStartY());
    // The event gives the whole distance since the press; the step is what was added since the
    // last event.
    float step = distance - lastDistance;
    // With Shift the step is cut to its sign, so 7 pixels in one event count as 1.
    if (e.mods.isShiftDown())
        step = static_cast<float>((step > 0.0f) - (step < 0.0f));
    lastDistance = distance;

    // Downward distance is positive, hence the minus: dragging up raises the value. At a limit the
    // target equals the value and nothing is pushed.
    const float target = std::clamp(static_cast<float>(value) - dragCurve(step), 0.0f, 127.0f);
    if (target == static_cast<float>(value))
        return;
    // The fraction is dropped: a target of 70.8 sets 70.
    value = static_cast<unsigned char>(target);
    updateBubbleText();
    scheduleRepaint();
    // After the gesture's first push that changed the patch, so a drag that starts against a
    // limit still becomes one undo step once it moves away from it, and never joins the step
    // before it.
    if (pushSetParamTransaction(value))
        beginCoalescence();
}

void MVEParamKnob::mouseUp(const juce::MouseEvent& e)
{
    // The flag is cleared before `endGesture`, or `update` would ignore the resync; the copy
    // remembers whether this release ends a drag of ours.
    const bool wasDragging = dragging;
    dragging = false;
    // Whatever happens below, the gesture's undo step ends here (also while disabled), so a
    // double-click reset is an undo step of its own.
    endCoalescence();
    if (wasDragging && isEnabled() && e.getNumberOfClicks() == 2 && !e.mods.isPopupMenu()) {
        pushResetParamTransaction();
        // Shows the default straight away; the resync in `endGesture` then has the last word if
        // the patch holds something else.
        value = param.default_value;
        updateBubbleText();
        scheduleRepaint();
    }
    endGesture();
}

void MVEParamKnob::cancelGesture()
{
    // Cleared first, so that the resync in `endGesture` gets through `update`.
    dragging = false;
    endGesture();
}

void MVEParamKnob::endGesture()
{
    // Replaces the dragged value with the patch's own byte, which differs when a push was dropped
    // or an update ignored.
    resyncWithPatch();
    scheduleRepaint();
}

// ---------------------------------------------------------------------------------------------
// Bubble and repaints

void MVEParamKnob::deferredRepaint()
{
    // Requests made since the last repaint are merged: one for the whole knob outweighs those for
    // the pointers.
    if (wholeRepaintPending)
        repaint();
    else
        repaint(pointerArea);
    wholeRepaintPending = false;
    if (bubbleShown)
        bubble.repaint();
}

void MVEParamKnob::scheduleRepaint()
{
    wholeRepaintPending = true;
    scheduleDeferredRepaint();
}

void MVEParamKnob::schedulePointerRepaint()
{
    // Leaves the flag alone, so a whole repaint already waiting is not narrowed to the pointers.
    scheduleDeferredRepaint();
}

void MVEParamKnob::showBubble()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    // Order matters: `updateBubbleText` does nothing while the flag is off, and the bubble is
    // placed relative to its parent, so it must be added before its text is set.
    bubbleShown = true;
    parent->addChildComponent(bubble);
    bubble.setVisible(true);
    updateBubbleText();
}

void MVEParamKnob::hideBubble()
{
    // Also cancels a bubble still waiting for its delay. Calling this with no bubble shown does no
    // harm.
    bubbleTimer.stopTimer();
    bubbleShown = false;
    bubble.setVisible(false);
    if (auto* parent = bubble.getParentComponent())
        parent->removeChildComponent(&bubble);
}

void MVEParamKnob::updateBubbleText()
{
    if (!bubbleShown)
        return;
    auto text = valueText(value);
    if (text.isEmpty())
        return;
    // Rows that look alike: the bubble says which row the knob is in.
    if (const char* row = rowHeader())
        text = juce::String(row) + ": " + text;
    bubble.setText(text);
}

juce::String MVEParamKnob::valueText(unsigned char v) const
{
    if (param.type == nullptr || param.type->format == nullptr)
        return {};
    char text[256];
    // The formatter gets all module bytes, since a text may depend on other parameters. A result
    // of zero or less counts as no text.
    if (param.type->format(text, sizeof text, v, coords, editor.currentPatch().modules) <= 0)
        return {};
    return juce::String::fromUTF8(text);
}

juce::String MVEParamKnob::helpHint() const
{
    return "Ctrl+wheel steps it, Shift+Ctrl finer; right-click to type a value";
}

// ---------------------------------------------------------------------------------------------
// Typed values

void MVEParamKnob::showValueEntry()
{
    auto* parent = getParentComponent();
    if (parent == nullptr || param.type == nullptr || param.type->format == nullptr)
        return;
    // The field takes the bubble's place, and a wheel gesture still open is closed so that the
    // typed value does not join its undo step.
    hideBubble();
    endWheelGesture();
    const auto hint = "Not a value: e.g. " + valueText(param.type->min) + " to " + valueText(param.type->max);
    // The first callback answers whether the text was dealt with; the second drops the field,
    // through a pointer that turns null if the knob has gone by then.
    valueEntry = std::make_unique<MVEValueEntry>(
        [this](const juce::String& text) { return acceptTypedValue(text); },
        [safe = juce::Component::SafePointer<MVEParamKnob>(this)] {
            if (safe != nullptr)
                safe->valueEntry.reset();
        },
        hint);
    // The field opens with the patch's byte; the shown value stands in when the slot no longer has
    // this parameter.
    const unsigned char* byte = liveByte();
    valueEntry->open(*parent, getBounds(), valueText(byte != nullptr ? *byte : value));
}

bool MVEParamKnob::acceptTypedValue(const juce::String& text)
{
    // The patch may have changed while the field was open: the slot must still hold this
    // parameter, and a disabled editor takes nothing.
    unsigned char* byte = liveByte();
    if (byte == nullptr || !isEnabled())
        return true; // nothing to set any more: the field just closes
    unsigned char parsed = 0;
    // The parser writes to `parsed`, not to the patch. Text it can't read returns false and
    // changes nothing.
    if (!synth_metapatch_value_parse(*param.type, text.toRawUTF8(), *byte, coords, editor.currentPatch().modules, parsed))
        return false;
    // Makes the typed value an undo step of its own.
    endCoalescence();
    pushSetParamTransaction(parsed);
    resyncWithPatch();
    return true;
}
