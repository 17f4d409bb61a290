/*
 * Draws the signal path as child boxes joined by lines that the diagram itself paints, with the
 * brightness of the mixer lines taken from `amplitudes` and the effect rows from `effectBuses`.
 * patchDidUpdate refreshes the boxes and both arrays from the patch, updateFeedbackWithSnapshot
 * lays snapshot values over the patch's mixer levels, and clearFeedback goes back to the patch
 * alone. `feedbackActive` decides whether patch updates may touch the levels. Paint takes its line
 * ends from the boxes' bounds, so a row change has to go through resized first.
 */
#include "views/signal.h"

#include "look/colour_ids.h"
#include "patch/signal_flow.h"
#include "schema/metapatch.h"
#include "views/schema_text.h"

namespace {

constexpr synth_metapatch_module_coords_t generalOut {general, synth_metapatch_module_general_general};
constexpr synth_metapatch_module_coords_t mixMain {general, synth_metapatch_module_general_mix_main};
constexpr synth_metapatch_module_coords_t mixAux {general, synth_metapatch_module_general_mix_aux};
constexpr synth_metapatch_module_coords_t reverbSlot {general, synth_metapatch_module_general_reverb};

float levelOf(uint8_t byte)
{
    // 64 gives about 0.504 and 127 gives 1; larger bytes are held at 1.
    return juce::jlimit(0.0f, 1.0f, byte / 127.0f);
}

int centreY(juce::Rectangle<int> r)
{
    return r.getY() + r.getHeight() / 2;
}

} // namespace

// Module boxes ------------------------------------------------------------------------------

MVESignalComponent::ModuleComponent::ModuleComponent(MVEEditor& e, synth_metapatch_module_coords_t c)
    : MVEHoverHelp(e), editor(e), coords(c), font(juce::Font(12.0f, juce::Font::bold).withExtraKerningFactor(-0.03f))
{
    setOpaque(true);
}

void MVESignalComponent::ModuleComponent::paint(juce::Graphics& g)
{
    const auto background = findColour(patchDarkColourId);
    auto fill = findColour(patchLightColourId);
    auto textColour = findColour(patchLightTextColourId);
    auto outline = findColour(patchBarColourId);
    if (!present) {
        fill = fill.interpolatedWith(background, 0.5f);
        textColour = textColour.interpolatedWith(background, 0.5f);
        outline = outline.interpolatedWith(background, 0.5f);
    }
    g.fillAll(background);
    const auto r = getLocalBounds().reduced(2).toFloat();
    g.setColour(fill);
    g.fillRoundedRectangle(r, 2.0f);
    g.setColour(outline);
    g.drawRoundedRectangle(r, 2.0f, 2.0f);
    g.setColour(textColour);
    g.setFont(font);
    g.drawFittedText(title, getLocalBounds().reduced(5), juce::Justification::centred, 1);
}

void MVESignalComponent::ModuleComponent::mouseDown(const juce::MouseEvent& e)
{
    if (!isEnabled() || !e.mods.isLeftButtonDown() || e.mods.isPopupMenu() || e.getNumberOfClicks() != 1)
        return;
    endHover();
    editor.focusOnModule(coords);
}

// The diagram --------------------------------------------------------------------------------

MVESignalComponent::MVESignalComponent(MVEEditor& e)
    : editor(e),
      main(e, mixMain), aux(e, mixAux), reverb(e, reverbSlot), pan(e, mixMain), out(e, generalOut)
{
    setOpaque(true);
    for (uint8_t i = 0; i < oscillators.size(); ++i) {
        oscillators[i] = std::make_unique<ModuleComponent>(e, synth_metapatch_module_coords_t {osc, i});
        addAndMakeVisible(*oscillators[i]);
    }
    for (uint8_t j = 0; j < effects.size(); ++j) {
        effects[j] = std::make_unique<ModuleComponent>(e, synth_metapatch_module_coords_t {fx, j});
        addAndMakeVisible(*effects[j]);
    }
    // Pan and output get a title but no help. Pan carries the main mixer's coordinates, so a click
    // on it focuses that module.
    const std::pair<ModuleComponent*, synth_metapatch_module_coords_t> helped[] {
        {&main, mixMain}, {&aux, mixAux}, {&reverb, reverbSlot}};
    for (auto [box, c] : helped) {
        const auto& value = synth_metapatch.module_list_values[synth_metapatch_module_list_value(c)];
        box->setHelp(MVESchemaText(value.name), MVESchemaText(value.description));
    }
    main.setTitle("Main");
    aux.setTitle("Aux");
    reverb.setTitle("Reverb");
    pan.setTitle("Pan");
    out.setTitle("Out");
    // updateSlotBox is not called on these boxes, so their present state is set once here; the
    // oscillator and effect boxes stay dimmed until an update fills them.
    for (auto* box : {&main, &aux, &reverb, &pan, &out}) {
        box->setPresent(true);
        addAndMakeVisible(*box);
    }
}

void MVESignalComponent::updateSlotBox(ModuleComponent& box, synth_metapatch_module_coords_t c)
{
    auto* patch = editor.currentPatch().modules;
    const auto* module = synth_metapatch_module(patch, c);
    // A zero first byte marks an empty slot, and the box then shows the slot's own name, dimmed.
    const bool present = module != nullptr && synth_metapatch_slot_bytes(patch, c)[0] != 0;
    if (present) {
        box.setTitle(MVESchemaText(module->short_name));
        box.setHelp(MVESchemaText(module->name), MVESchemaText(module->description));
    } else {
        const auto& value = synth_metapatch.module_list_values[synth_metapatch_module_list_value(c)];
        box.setTitle(MVESchemaText(value.short_name));
        box.setHelp(MVESchemaText(value.name), MVESchemaText(value.description));
    }
    box.setPresent(present);
    box.repaint();
}

void MVESignalComponent::patchDidUpdate(const synth_patch_update_t& update)
{
    const auto* patch = editor.currentPatch().modules;
    // While snapshots run they set the levels, so a mixer edit is left to the next one, which
    // rereads the patch anyway.
    if (!feedbackActive
        && (update[synth_metapatch_module_index(mixMain)].has_update()
            || update[synth_metapatch_module_index(mixAux)].has_update())
        && updateAmplitudes(patch))
        repaintAmplitudes();

    for (uint8_t i = 0; i < oscillators.size(); ++i)
        if (update[synth_metapatch_module_index({osc, i})].is_whole_module())
            updateSlotBox(*oscillators[i], {osc, i});

    bool relayout = false;
    for (uint8_t j = 0; j < effects.size(); ++j) {
        const synth_metapatch_module_coords_t c {fx, j};
        const auto& entry = update[synth_metapatch_module_index(c)];
        if (entry.is_whole_module()) {
            updateSlotBox(*effects[j], c);
            // An emptied effect moves back to the main row at once.
            effectBuses[j] = effects[j]->isPresent() ? synth_patch_effect_bus(patch, j) : 0;
            relayout = true;
        } else if (entry.value == synth_patch_effect_bus_param) {
            effectBuses[j] = synth_patch_effect_bus(patch, j);
            relayout = true;
        }
    }
    // Called directly because the diagram's own size has not changed, so JUCE would not lay it out
    // by itself.
    if (relayout)
        resized();
}

bool MVESignalComponent::updateAmplitudes(const unsigned char* patch)
{
    const auto before = amplitudes;
    for (size_t send = 0; send < synth_patch_mixer_send_count; ++send)
        amplitudes[send] = levelOf(patch[synth_patch_mixer_send_offset(send)]);
    return amplitudes != before;
}

bool MVESignalComponent::updateAmplitudes(const unsigned char* patch, const synth_patch_snapshot_t& snapshot)
{
    const auto before = amplitudes;
    // Starting from the patch drops what an earlier snapshot set: a send missing from this one
    // returns to its patch level. The result of this inner call is ignored because it only
    // describes the halfway state.
    updateAmplitudes(patch);
    for (size_t i = 0; i < synth_patch_snapshot_param_count; ++i) {
        // A position whose index is not below the send count is skipped; if a send appears twice,
        // the later value wins.
        const size_t send = synth_patch_mixer_send_at(snapshot.param_positions[i]);
        if (send < synth_patch_mixer_send_count)
            amplitudes[send] = levelOf(snapshot.param_values[i]);
    }
    // Only the final levels count: a snapshot that restates the patch changes nothing.
    return amplitudes != before;
}

void MVESignalComponent::updateFeedbackWithSnapshot(const synth_patch_snapshot_t& snapshot)
{
    feedbackActive = true;
    if (updateAmplitudes(editor.currentPatch().modules, snapshot))
        repaintAmplitudes();
}

void MVESignalComponent::clearFeedback()
{
    feedbackActive = false;
    if (updateAmplitudes(editor.currentPatch().modules))
        repaintAmplitudes();
}

void MVESignalComponent::resized()
{
    auto area = getLocalBounds().reduced(5, 0);
    // At 99 high rowH is 30, and the three oscillators, starting at y 5, take rows 5 to 94.
    const int rowH = area.getHeight() / 3 - 3;
    // Ten columns hold boxes (oscillators, mixers, five effects, pan, reverb, output) and three
    // gaps of a third make up the eleventh. At 1110 wide the area is 1100, colW 100 and boxW 94.
    const int colW = area.getWidth() / 11;
    const int boxW = colW - 6;

    const auto c = area.removeFromLeft(colW).reduced(3, 5);
    for (int i = 0; i < 3; ++i)
        oscillators[static_cast<size_t>(i)]->setBounds(c.getX(), c.getY() + i * rowH, boxW, rowH);
    area.removeFromLeft(colW / 3);

    const auto m = area.removeFromLeft(colW).reduced(2, 5);
    // At 99 high the centre is 49, so main starts at 49 - 15 - 20 - 3 = 11 and aux at 52. An
    // effect on both buses starts at 31, where its box lies between the bus lines at 26 and 67 and
    // touches neither.
    const int yTop = centreY(m) - rowH / 2 - (2 * rowH) / 3 - 3;
    const int yBottom = centreY(m) + 3;
    main.setBounds(m.getX(), yTop, boxW, rowH);
    aux.setBounds(m.getX(), yBottom, boxW, rowH);

    for (size_t j = 0; j < effects.size(); ++j) {
        const auto e = area.removeFromLeft(colW).reduced(2, 5);
        const int y = effectBuses[j] == 0 ? yTop : effectBuses[j] == 1 ? yBottom : (yTop + yBottom) / 2;
        effects[j]->setBounds(e.getX(), y, boxW, rowH);
    }

    area.removeFromLeft(colW / 3);
    const auto p = area.removeFromLeft(colW).reduced(7, 5);
    pan.setBounds(p.getX() + 8, centreY(p) - rowH, boxW - 16, 2 * rowH);
    const auto r = area.removeFromLeft(colW).reduced(2, 5);
    reverb.setBounds(r.getX() + 2, centreY(r) - 2 * rowH + 6, boxW + 8, rowH);
    area.removeFromLeft(colW / 3);
    const auto o = area.removeFromLeft(colW).reduced(5, 5);
    out.setBounds(o.getX(), centreY(o) - rowH, boxW, 2 * rowH);
}

juce::Colour MVESignalComponent::lineColour(int oscillator, int bus) const
{
    const auto background = findColour(patchDarkColourId);
    const auto line = findColour(patchDarkTextColourId);
    const auto dim = background.interpolatedWith(line, 0.25f);
    // A silent send still shows, a quarter of the way from background to line colour; level 0.5
    // gives about 0.625 of the way and level 1 the full colour.
    return dim.interpolatedWith(line, amplitudes[static_cast<size_t>(bus * 3 + oscillator)]);
}

void MVESignalComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(patchDarkColourId));
    auto line = [&g](int x1, int y1, int x2, int y2) {
        g.drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), 1.0f);
    };
    auto dot = [&g](int x, int y) { g.fillEllipse(static_cast<float>(x), static_cast<float>(y), 4.0f, 4.0f); };
    const auto A = aux.getBounds(), M = main.getBounds(), P = pan.getBounds(), R = reverb.getBounds(),
               O = out.getBounds();

    // Aux goes first so that the main-bus lines lie on top where the two sets cross.
    for (int bus : {1, 0}) {
        const auto& mixer = bus == 1 ? A : M;
        for (int i = 0; i < 3; ++i) {
            const auto osc = oscillators[static_cast<size_t>(i)]->getBounds();
            g.setColour(lineColour(i, bus));
            line(osc.getRight() - 1, centreY(osc), mixer.getX() + 1, centreY(mixer));
        }
    }

    g.setColour(findColour(patchDarkTextColourId));
    const int reverbLow = centreY(R) + R.getHeight() / 5, reverbHigh = centreY(R) - R.getHeight() / 5;
    // The boxes are children and paint after this, so a bus line can run straight from mixer to
    // pan and pass behind the effects on its row.
    line(A.getRight() - 1, centreY(A), P.getX() + 1, centreY(A));
    // The aux branch to the reverb climbs across the main line (at 99 high from 67 to 16, past
    // 26). No dot goes there, since dots mark joins only.
    line(P.getX() - 8, centreY(A), P.getX() - 8, reverbLow);
    line(P.getX() - 8, reverbLow, R.getX() + 1, reverbLow);
    dot(P.getX() - 10, centreY(A) - 2);

    line(M.getRight() - 1, centreY(M), P.getX() + 1, centreY(M));
    line(P.getX() - 16, centreY(M), P.getX() - 16, reverbHigh);
    line(P.getX() - 16, reverbHigh, R.getX() + 1, reverbHigh);
    dot(P.getX() - 18, centreY(M) - 2);

    // Pan feeds the output a quarter of its height above and below the centre. The reverb line
    // drops 10 pixels left of the output, through the upper wire to the lower one, and joins both.
    const int yU = centreY(O) - O.getHeight() / 4, yL = centreY(O) + O.getHeight() / 4;
    line(R.getRight() - 1, centreY(R), O.getX() - 10, centreY(R));
    line(O.getX() - 10, centreY(R), O.getX() - 10, yL);
    line(P.getRight() - 1, yU, O.getX() - 10, yU);
    line(P.getRight() - 1, yL, O.getX() - 10, yL);
    line(O.getX() - 10, yU, O.getX() + 1, yU);
    line(O.getX() - 10, yL, O.getX() + 1, yL);
    dot(O.getX() - 12, yU - 2);
    dot(O.getX() - 12, yL - 2);
}
