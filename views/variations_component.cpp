/*
 * Offers variations of the edited patch, as a grid of candidates bred over generations or as a
 * blend of two patches, to audition and keep. `hillClimb` holds the generations, picks and
 * auditioned candidate; the pads read it and report clicks and keys back to their owner. On the
 * morph page each move passes through `throttle`, which lets the blend be made at once or leaves
 * it to the timer. Both pages share one audition, so starting one clears the mark of the other.
 * The constructor starts the first climb, since the texts and buttons are derived from it.
 */
#include "views/variations_component.h"

#include "look/colour_ids.h"
#include "patch/cpu_load.h"
#include "patch/variation.h"
#include "schema/sections.h"
#include "views/layout.h"

#include <cstring>
#include <tuple>

namespace {

// In the slider's own unit: strength() turns it into 0.3.
constexpr double defaultStrengthPercent = 30.0;

const char* operationText(uint8_t operation)
{
    switch (operation) {
    case synth_patch_variation_mutate: return "mutant";
    case synth_patch_variation_recombine: return "blend";
    case synth_patch_variation_opposite: return "opposite";
    case synth_patch_variation_crossover: return "crossover";
    case synth_patch_variation_morph: return "morph";
    default: return "";
    }
}

juce::String loadText(float load)
{
    return juce::String(juce::roundToInt(load)) + " %";
}

// How a candidate was made, in two short lines: the operation ("mutant 45 %", "blend") and its
// parents among the picks ("of 2", "1 + 2", "1 from 3").
juce::String operationLine(const synth_patch_lineage_t& lineage)
{
    juce::String text = operationText(lineage.operation);
    // Only a mutation shows its amount, a fraction: 0.45 is scaled to 45 and reads "mutant 45 %".
    if (lineage.operation == synth_patch_variation_mutate)
        return text + " " + loadText(lineage.amount * 100.0f);
    return text;
}

juce::String parentsLine(const synth_patch_lineage_t& lineage, uint8_t parentCount)
{
    // Parents are counted from 0 but shown from 1, like the pads: 0 and 1 read "1 + 2". `b` goes
    // unused when there is no second parent.
    const juce::String a(lineage.parent_a + 1), b(lineage.parent_b + 1);
    // With at most one parent in the generation, a number would tell nothing apart.
    if (lineage.parent_b == synth_patch_no_parent)
        return parentCount <= 1 ? juce::String("of the patch") : "of " + a;
    return lineage.operation == synth_patch_variation_opposite ? a + " from " + b : a + " + " + b;
}

} // namespace

// One candidate: its number, how it was made and its load; the picked ones show their rank, the
// auditioned one is drawn in the patch's dark colour.
class MVEVariationsComponent::Pad : public juce::Component {
public:
    Pad(MVEVariationsComponent& o, int i) : owner(o), index(i)
    {
        // Without the focus, keyPressed would not receive the ranking keys.
        setWantsKeyboardFocus(true);
        setTitle("Candidate " + juce::String(i + 1));
        setComponentID("pad" + juce::String(i + 1));
    }

    void paint(juce::Graphics& g) override
    {
        // The pad keeps no copy of the climb's state, so whoever changes a rank or the audition
        // must repaint the page for it to show.
        const auto& climb = owner.climb();
        const auto idx = static_cast<uint8_t>(index);
        const auto i = static_cast<size_t>(index);
        const bool auditioned = climb.auditioned() == idx;
        const auto background = findColour(auditioned ? patchDarkColourId : patchLightColourId);
        const auto text = findColour(auditioned ? patchDarkTextColourId : patchLightTextColourId);
        g.setColour(background);
        g.fillRoundedRectangle(getLocalBounds().toFloat(), 4.0f);
        if (hasKeyboardFocus(false)) {
            g.setColour(findColour(textColourId));
            // A stroke of 2 centred on a path 1 pixel inside covers the outermost two pixels and
            // is not clipped by the pad's edge.
            g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(1.0f), 4.0f, 2.0f);
        }
        // Each line cuts its strip off `inner`: three from the top, then the load from the bottom
        // of what is left. The order of the calls is the layout.
        auto inner = getLocalBounds().reduced(6);
        g.setColour(text);
        g.setFont(bold);
        g.drawText(number, inner.removeFromTop(20), juce::Justification::centredLeft, false);
        g.setFont(small);
        g.drawText(owner.operations[i], inner.removeFromTop(16), juce::Justification::centredLeft, true);
        g.drawText(owner.parentTexts[i], inner.removeFromTop(16), juce::Justification::centredLeft, true);
        g.drawText(owner.loadTexts[i], inner.removeFromBottom(16), juce::Justification::centredLeft, false);
        // Rank 0 means not picked. Ranks count from 1 and `rankTexts` has three entries, so a rank
        // above 3 would read past its end.
        if (const uint8_t rank = climb.rank_of(idx); rank != 0) {
            // The rank in a disc at the top right, in the colours opposite to the pad's.
            const auto disc = getLocalBounds().reduced(6).removeFromTop(22).removeFromRight(22).toFloat();
            g.setColour(text);
            g.fillEllipse(disc);
            g.setColour(background);
            g.setFont(bold);
            g.drawText(rankTexts[rank - 1], disc, juce::Justification::centred, false);
        }
    }

    void mouseDown(const juce::MouseEvent&) override
    {
        // Takes the focus first, so that a digit typed after the click ranks this pad.
        grabKeyboardFocus();
        owner.clickPad(index);
    }

    bool keyPressed(const juce::KeyPress& key) override
    {
        // Returning false passes the key on, so a shortcut such as Ctrl+1 is not taken for a rank.
        if (key.getModifiers().isAnyModifierKeyDown())
            return false;
        const auto c = key.getTextCharacter();
        // The character's distance from '0' is the rank: '2' gives 2, and '0' gives 0, the same
        // rank Backspace and Delete pass.
        if (c >= '0' && c <= '3') {
            owner.rankPad(index, static_cast<int>(c - '0'));
            return true;
        }
        if (key == juce::KeyPress::backspaceKey || key == juce::KeyPress::deleteKey) {
            owner.rankPad(index, 0);
            return true;
        }
        if (key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey) {
            owner.clickPad(index);
            return true;
        }
        return false;
    }

    void focusGained(FocusChangeType) override { repaint(); }
    void focusLost(FocusChangeType) override { repaint(); }

private:
    MVEVariationsComponent& owner;
    const int index;
    // Made once: paint allocates nothing.
    const juce::String number { index + 1 };
    const juce::String rankTexts[3] { "1", "2", "3" };
    const juce::Font bold { MVELayout::variationsPadFontSize, juce::Font::bold };
    const juce::Font small { MVELayout::variationsPadSmallFontSize };
};

// The host is kept by reference and already called from here, for its locks and the edited patch,
// so it must be ready before this component and outlive it. The clock starts the seed counter, so
// that two windows opened at different times begin from different seeds.
MVEVariationsComponent::MVEVariationsComponent(MVEVariationsHost& h)
    : host(h), seedCounter(static_cast<uint64_t>(juce::Time::currentTimeMillis()))
{
    setOpaque(true);
    for (auto* tab : { &hillClimbTab, &morphTab }) {
        tab->setClickingTogglesState(true);
        // Within the radio group, switching one tab on switches the other off.
        tab->setRadioGroupId(1);
        addAndMakeVisible(*tab);
    }
    hillClimbTab.setToggleState(true, juce::dontSendNotification);
    hillClimbTab.onClick = [this] { showPage(Page::hillClimb); };
    morphTab.onClick = [this] { showPage(Page::morph); };

    addAndMakeVisible(hillClimbPage);
    for (int i = 0; i < static_cast<int>(synth_patch_generation_size); ++i) {
        // A pad's place in `pads` is its candidate's index in the climb, and resized() uses it
        // again to find the grid cell.
        pads.push_back(std::make_unique<Pad>(*this, i));
        hillClimbPage.addAndMakeVisible(*pads.back());
    }
    strengthSlider.setRange(0.0, 100.0, 1.0);
    strengthSlider.setValue(defaultStrengthPercent, juce::dontSendNotification);
    strengthSlider.setTextValueSuffix(" %");
    strengthSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, 56, MVELayout::variationsRowHeight);
    strengthSlider.setTitle("Strength");
    backButton.onClick = [this] { back(); };
    nextButton.onClick = [this] { next(); };
    startOverButton.onClick = [this] { startOver(); };
    keepButton.onClick = [this] { keep(); };
    for (juce::Component* c : std::initializer_list<juce::Component*> { &generationLabel, &strengthLabel, &strengthSlider,
                                                                        &backButton, &nextButton, &startOverButton,
                                                                        &keepButton })
        hillClimbPage.addAndMakeVisible(*c);

    // Added without being made visible: the hill-climb page shows first, and showPage swaps the
    // two.
    addChildComponent(morphPage);
    morphSlider.setRange(0.0, 1.0, 0.01);
    morphSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, 56, MVELayout::variationsRowHeight);
    morphSlider.setTitle("From A to B");
    morphSlider.onValueChange = [this] { setMorphPosition(morphSlider.getValue()); };
    morphA.setTitle("A");
    morphB.setTitle("B");
    // A new end changes the blend even though the slider stays put, so the current position is
    // played again from a reset throttle.
    morphA.onChange = morphB.onChange = [this] {
        throttle.reset();
        setMorphPosition(morphSlider.getValue());
    };
    morphKeepButton.onClick = [this] { keep(); };
    morphHint.setJustificationType(juce::Justification::topLeft);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &morphALabel, &morphA, &morphBLabel, &morphB,
                                                                        &morphSlider, &morphLoadLabel, &morphKeepButton,
                                                                        &morphHint })
        morphPage.addAndMakeVisible(*c);

    addAndMakeVisible(locksLabel);
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        auto toggle = std::make_unique<juce::ToggleButton>(synth_metapatch_section[s].name);
        // The callback looks its toggle up in `sectionLocks` at click time, because the local
        // pointer is moved into that array. `s` is captured by value, as the loop variable is gone
        // by then.
        toggle->onClick = [this, s] { host.setVariationSectionLocked(s, sectionLocks[s]->getToggleState()); };
        addAndMakeVisible(*toggle);
        sectionLocks[s] = std::move(toggle);
    }
    typesLock.onClick = [this] { host.setVariationTypesLocked(typesLock.getToggleState()); };
    addAndMakeVisible(typesLock);

    // All children exist from here on. The lock toggles must be there before they are set, and the
    // size comes last because it triggers resized(), which places every one of them.
    locksDidChange();
    lookAndFeelChanged();
    startOver();
    setSize(MVELayout::variationsWidth, MVELayout::variationsHeight);
}

// Defined here, where Pad is a complete type, as destroying the pads requires.
MVEVariationsComponent::~MVEVariationsComponent() = default;

// Serves tab clicks and direct calls alike, so it sets both tabs itself, silently, rather than
// relying on the click having done it.
void MVEVariationsComponent::showPage(Page p)
{
    page = p;
    hillClimbTab.setToggleState(p == Page::hillClimb, juce::dontSendNotification);
    morphTab.setToggleState(p == Page::morph, juce::dontSendNotification);
    hillClimbPage.setVisible(p == Page::hillClimb);
    morphPage.setVisible(p == Page::morph);
    // The other page may have auditioned another candidate meanwhile, and the lists offer that
    // candidate as an end.
    if (p == Page::morph)
        reloadMorphSources(false);
    updateButtons();
}

void MVEVariationsComponent::editedPatchDidChange()
{
    // The climb restarts before the lists are rebuilt, since they read its auditioned candidate.
    startOver();
    reloadMorphSources(false);
}

void MVEVariationsComponent::locksDidChange()
{
    const auto& locks = host.variationLocks();
    // Set without notification: the toggles' callbacks write to the host, and this only mirrors
    // what the host already holds.
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s)
        sectionLocks[s]->setToggleState(synth_patch_locks_all_in_section(locks, s), juce::dontSendNotification);
    typesLock.setToggleState(locks.types, juce::dontSendNotification);
}

float MVEVariationsComponent::strength() const
{
    return static_cast<float>(strengthSlider.getValue() / 100.0);
}

uint64_t MVEVariationsComponent::nextSeed()
{
    // A linear congruential step; the unsigned arithmetic wraps modulo 2^64, which is well
    // defined. The new counter is itself the seed, so the next climb gets a different one.
    seedCounter = seedCounter * 6364136223846793005ull + 1442695040888963407ull;
    return seedCounter;
}

void MVEVariationsComponent::clickPad(int index)
{
    // When the host cannot audition, the click is dropped whole, so it does not change the picks
    // without a sound to judge them by.
    if (index < 0 || index >= static_cast<int>(synth_patch_generation_size) || !hillClimb->started()
        || !host.variationsCanAudition())
        return;
    const auto i = static_cast<uint8_t>(index);
    // The picks change first, then the audition mark moves to this pad, even if the click took its
    // pick away. The morph mark is cleared because the candidate now replaces the blend.
    hillClimb->click(i);
    hillClimb->set_auditioned(i);
    morphAuditioned = false;
    host.auditionVariation(hillClimb->candidate(i).patch);
    hillClimbPage.repaint();
    updateButtons();
}

void MVEVariationsComponent::rankPad(int index, int rank)
{
    // Checked as int, before the casts: -1 would become 255 as a uint8_t. Ranking does not
    // audition, so unlike clickPad it does not ask the host.
    if (index < 0 || index >= static_cast<int>(synth_patch_generation_size) || rank < 0 || rank > 3)
        return;
    hillClimb->set_rank(static_cast<uint8_t>(index), static_cast<uint8_t>(rank));
    hillClimbPage.repaint();
    updateButtons();
}

void MVEVariationsComponent::next()
{
    // Strength and locks are read at this moment: moving the slider affects the generation made
    // next, not the one on show. On false the pads keep their texts.
    if (hillClimb->next(strength(), host.variationLocks()))
        generationDidChange();
}

void MVEVariationsComponent::back()
{
    // The pads' texts are not stored with each generation, so going back has to build them again.
    if (hillClimb->back())
        generationDidChange();
}

void MVEVariationsComponent::startOver()
{
    // What plays is the edited patch again before its first generation comes.
    host.endVariationAudition();
    morphAuditioned = false;
    // Each start takes a fresh seed, so starting over from an unchanged patch is not bound to
    // repeat the same candidates.
    hillClimb->start(host.variationsEditedPatch(), strength(), host.variationLocks(), nextSeed());
    generationDidChange();
}

void MVEVariationsComponent::generationDidChange()
{
    // Builds the texts the pads draw, so that painting only reads them. It must follow every
    // start, next or back, or the pads would describe the previous generation.
    for (size_t i = 0; i < synth_patch_generation_size; ++i) {
        const auto& candidate = hillClimb->candidate(static_cast<uint8_t>(i));
        loadTexts[i] = "load " + loadText(synth_metapatch_cpu_load(candidate.patch.modules));
        operations[i] = operationLine(candidate.lineage);
        parentTexts[i] = parentsLine(candidate.lineage, hillClimb->current().parent_count);
    }
    hillClimbPage.repaint();
    updateButtons();
}

bool MVEVariationsComponent::hasSomethingToKeep() const
{
    // The answer depends on the page: a blend made on the morph page does not count while the
    // hill-climb page is open.
    return page == Page::hillClimb ? hillClimb->auditioned() != synth_hill_climb_none : morphAuditioned;
}

void MVEVariationsComponent::keep()
{
    if (!hasSomethingToKeep())
        return;
    if (page == Page::hillClimb) {
        const auto& generation = hillClimb->current();
        const auto& candidate = hillClimb->candidate(hillClimb->auditioned());
        // The mark is cleared only when the host accepts, so after a refusal the candidate is
        // still there to be kept.
        if (host.keepVariation(candidate.patch, generation.parents, generation.parent_count, candidate.lineage))
            hillClimb->set_auditioned(synth_hill_climb_none);
    } else {
        // Parents 0 and 1 are the places of A and B in `morphEnds`, passed along with a count of
        // 2. `morphAt` is the position the blend was made at, not necessarily where the slider
        // stands now.
        const synth_patch_lineage_t lineage { synth_patch_variation_morph, 0, 1, morphAt, 0 };
        if (host.keepVariation(morphPatch, morphEnds, 2, lineage))
            morphAuditioned = false;
    }
    hillClimbPage.repaint();
    updateButtons();
}

void MVEVariationsComponent::morphSourcesDidChange()
{
    reloadMorphSources(true);
}

juce::StringArray MVEVariationsComponent::morphSourceNames() const
{
    juce::StringArray names;
    for (const auto& source : morphSources)
        names.add(source.name);
    return names;
}

// Rebuilds the source list and both boxes, then restores each end: by name and patch if still
// listed, else by adding the old source back when `keepChosen` is set, else by its old position.
// It selects silently, so no blend is auditioned from here.
void MVEVariationsComponent::reloadMorphSources(bool keepChosen)
{
    // The chosen ends, to be found again by name and patch in the new lists.
    const auto chosen = [this](const juce::ComboBox& box) -> const MVEVariationsHost::MorphSource* {
        const int index = box.getSelectedItemIndex();
        return index >= 0 && index < static_cast<int>(morphSources.size()) ? &morphSources[static_cast<size_t>(index)]
                                                                            : nullptr;
    };
    const auto* oldA = chosen(morphA);
    const auto* oldB = chosen(morphB);
    // Copies, because `morphSources` is replaced further down and the pointers into it then
    // dangle. After that `oldA` and `oldB` may only be compared with null.
    const MVEVariationsHost::MorphSource keptA = oldA != nullptr ? *oldA : MVEVariationsHost::MorphSource {},
                                         keptB = oldB != nullptr ? *oldB : MVEVariationsHost::MorphSource {};
    // Read before the boxes are cleared, which drops their selection. `b` may stay -1, so that a
    // first fill can be told from a choice of the first entry.
    const int a = juce::jmax(0, morphA.getSelectedItemIndex()), b = morphB.getSelectedItemIndex();

    morphSources = host.variationMorphSources();
    if (hillClimb->auditioned() != synth_hill_climb_none)
        morphSources.push_back({ "Auditioned candidate " + juce::String(hillClimb->auditioned() + 1),
                                 hillClimb->candidate(hillClimb->auditioned()).patch });
    for (auto* box : { &morphA, &morphB }) {
        box->clear(juce::dontSendNotification);
        // ComboBox reserves id 0 for no selection, so ids are the index plus one.
        for (size_t i = 0; i < morphSources.size(); ++i)
            box->addItem(morphSources[i].name, static_cast<int>(i) + 1);
    }
    const auto find = [this](const MVEVariationsHost::MorphSource& old, bool had) {
        if (!had)
            return -1;
        // The name alone is not enough: an entry whose patch has changed under the same name
        // counts as a different source.
        for (size_t i = 0; i < morphSources.size(); ++i)
            if (morphSources[i].name == old.name
                && std::memcmp(&morphSources[i].patch, &old.patch, sizeof old.patch) == 0)
                return static_cast<int>(i);
        return -1;
    };
    int foundA = find(keptA, oldA != nullptr), foundB = find(keptB, oldB != nullptr);
    // An end the user chose stays offered while the selection that offered it changes (a click
    // and then Ctrl+clicks pass through selections without it).
    if (keepChosen) {
        // The tuples carry pointers to `foundA` and `foundB`, so the index of a source added back
        // reaches the selection at the end.
        for (auto [found, kept, had] : { std::tuple { &foundA, &keptA, oldA != nullptr },
                                         std::tuple { &foundB, &keptB, oldB != nullptr } }) {
            if (*found >= 0 || !had)
                continue;
            // Both ends were the same vanished source. A has just been given an entry for it, so B
            // shares that one and the lists show no duplicate.
            if (found == &foundB && foundA >= 0 && keptA.name == keptB.name
                && std::memcmp(&keptA.patch, &keptB.patch, sizeof keptA.patch) == 0) {
                *found = foundA;
                continue;
            }
            // Once pushed, the new size is the id and the size less one the index: a fourth source
            // gets id 4 and index 3.
            morphSources.push_back(*kept);
            for (auto* box : { &morphA, &morphB })
                box->addItem(kept->name, static_cast<int>(morphSources.size()));
            *found = static_cast<int>(morphSources.size()) - 1;
        }
    }
    const int count = static_cast<int>(morphSources.size());
    // With two sources left, an old position of 3 falls back to the first entry.
    morphA.setSelectedItemIndex(foundA >= 0 ? foundA : a < count ? a : 0, juce::dontSendNotification);
    // B prefers the second entry, so that a first fill blends two different sources: the index is
    // 1 with two or more sources, 0 with one, and -1, no selection, with none.
    morphB.setSelectedItemIndex(foundB >= 0  ? foundB
                                : b >= 0 && b < count ? b
                                                      : juce::jmin(1, count - 1),
                                juce::dontSendNotification);
}

void MVEVariationsComponent::setMorphEnds(int a, int b)
{
    // Silent, so nothing is auditioned yet: the blend of the new ends is made by the next
    // setMorphPosition.
    morphA.setSelectedItemIndex(a, juce::dontSendNotification);
    morphB.setSelectedItemIndex(b, juce::dontSendNotification);
    throttle.reset();
}

void MVEVariationsComponent::setMorphPosition(double t)
{
    // Serves the slider's own callback as well as direct calls; the silent update keeps it from
    // calling itself through onValueChange.
    if (!juce::approximatelyEqual(morphSlider.getValue(), t))
        morphSlider.setValue(t, juce::dontSendNotification);
    const uint32_t now = juce::Time::getMillisecondCounter();
    // A move that comes too soon only arms the timer. The position is not stored with it:
    // auditionMorph reads the slider when it runs, so positions passed in between are skipped and
    // the latest is heard. The wait is held at 1 ms or more.
    if (throttle.move(now))
        auditionMorph();
    else
        startTimer(static_cast<int>(juce::jmax<uint32_t>(1, throttle.wait_ms(now))));
}

void MVEVariationsComponent::timerCallback()
{
    const uint32_t now = juce::Time::getMillisecondCounter();
    // A tick may find the blend due, come too early and wait again, or find nothing left to do, as
    // when a later move was auditioned directly while the timer ran on.
    if (throttle.due(now)) {
        stopTimer();
        auditionMorph();
    } else if (throttle.pending()) {
        startTimer(static_cast<int>(juce::jmax<uint32_t>(1, throttle.wait_ms(now))));
    } else {
        stopTimer();
    }
}

void MVEVariationsComponent::auditionMorph()
{
    const int a = morphA.getSelectedItemIndex(), b = morphB.getSelectedItemIndex();
    const int count = static_cast<int>(morphSources.size());
    // A box without a selection gives -1, as when there are no sources at all.
    if (a < 0 || b < 0 || a >= count || b >= count || !host.variationsCanAudition())
        return;
    // The ends and the position are kept with the blend: Keep hands them on even when the
    // choices change meanwhile.
    morphEnds[0] = morphSources[static_cast<size_t>(a)].patch;
    morphEnds[1] = morphSources[static_cast<size_t>(b)].patch;
    morphAt = static_cast<float>(morphSlider.getValue());
    synth_patch_morph(morphEnds[0], morphEnds[1], morphAt, morphPatch);
    // The blend takes over the audition, so the candidate's mark goes and its Keep button is
    // disabled with it.
    hillClimb->set_auditioned(synth_hill_climb_none);
    morphAuditioned = true;
    host.auditionVariation(morphPatch);
    morphLoadLabel.setText("Load " + loadText(synth_metapatch_cpu_load(morphPatch.modules)), juce::dontSendNotification);
    updateButtons();
}

void MVEVariationsComponent::updateButtons()
{
    backButton.setEnabled(hillClimb->can_back());
    nextButton.setEnabled(hillClimb->pick_count() > 0);
    // Each Keep button follows its own page's mark rather than hasSomethingToKeep(), because both
    // are updated here whichever page is open.
    keepButton.setEnabled(hillClimb->auditioned() != synth_hill_climb_none);
    morphKeepButton.setEnabled(morphAuditioned);
    juce::String picks;
    // Picks are listed by rank and numbered like the pads: candidates 4 and 0, in that order, read
    // "5, 1".
    for (uint8_t r = 0; r < hillClimb->pick_count(); ++r)
        picks << (r == 0 ? "" : ", ") << juce::String(hillClimb->pick(r) + 1);
    generationLabel.setText("Generation " + juce::String(static_cast<int>(hillClimb->depth()))
                                + (picks.isEmpty() ? juce::String(" - click the pads you like best")
                                                   : " - picks, best first: " + picks),
                            juce::dontSendNotification);
}

// setColour stores fixed values in the widgets, so they have to be copied again whenever the look
// changes. The constructor calls this once for the first set.
void MVEVariationsComponent::lookAndFeelChanged()
{
    // The chosen page and the sliders' tracks in the patch's colours, readable light and dark.
    for (auto* tab : { &hillClimbTab, &morphTab }) {
        tab->setColour(juce::TextButton::buttonOnColourId, findColour(patchDarkColourId));
        tab->setColour(juce::TextButton::textColourOnId, findColour(patchDarkTextColourId));
    }
    for (auto* slider : { &strengthSlider, &morphSlider }) {
        slider->setColour(juce::Slider::trackColourId, findColour(patchDarkColourId));
        slider->setColour(juce::Slider::backgroundColourId, findColour(patchLightColourId));
        slider->setColour(juce::Slider::thumbColourId, findColour(patchDarkColourId));
    }
}

void MVEVariationsComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
}

void MVEVariationsComponent::resized()
{
    using namespace MVELayout;
    auto area = getLocalBounds().reduced(variationsMargin);
    auto tabs = area.removeFromTop(variationsTabHeight);
    hillClimbTab.setBounds(tabs.removeFromLeft(tabs.getWidth() / 2));
    morphTab.setBounds(tabs);
    area.removeFromTop(variationsRowGap);

    // The locks along the bottom: a title, then the sections and the module types, three a row.
    auto locks = area.removeFromBottom(3 * variationsRowHeight);
    locksLabel.setBounds(locks.removeFromTop(variationsRowHeight));
    const int third = locks.getWidth() / 3;
    std::vector<juce::Component*> toggles;
    for (auto& t : sectionLocks)
        toggles.push_back(t.get());
    toggles.push_back(&typesLock);
    for (size_t i = 0; i < toggles.size(); ++i) {
        // Toggle 4, for example, lands in row 1, column 1.
        const int row = static_cast<int>(i / 3), column = static_cast<int>(i % 3);
        toggles[i]->setBounds(locks.getX() + column * third, locks.getY() + row * variationsRowHeight, third,
                              variationsRowHeight);
    }
    area.removeFromBottom(variationsRowGap);

    // Both pages take the same area, as only one of them is visible at a time.
    hillClimbPage.setBounds(area);
    morphPage.setBounds(area);

    // Hill-climb: the pads as squares as wide as the page allows, the rows of controls below.
    auto climbArea = hillClimbPage.getLocalBounds();
    // Three rows and the two gaps between them: generation, strength and buttons. What remains
    // above is the pads' share.
    auto controls = climbArea.removeFromBottom(3 * variationsRowHeight + 2 * variationsRowGap);
    const int side = juce::jmin(climbArea.getWidth(), climbArea.getHeight());
    // Four pads and three gaps fill the side: 400 with gaps of 8 gives pads of 94, and pad 5 then
    // starts at 102, 102. The smaller dimension sets the side, which keeps the grid square.
    const int pad = (side - 3 * variationsPadGap) / 4;
    for (int i = 0; i < static_cast<int>(pads.size()); ++i)
        pads[static_cast<size_t>(i)]->setBounds((i % 4) * (pad + variationsPadGap), (i / 4) * (pad + variationsPadGap),
                                                pad, pad);
    generationLabel.setBounds(controls.removeFromTop(variationsRowHeight));
    controls.removeFromTop(variationsRowGap);
    auto strengthRow = controls.removeFromTop(variationsRowHeight);
    strengthLabel.setBounds(strengthRow.removeFromLeft(80));
    strengthSlider.setBounds(strengthRow);
    controls.removeFromTop(variationsRowGap);
    auto buttons = controls.removeFromTop(variationsRowHeight);
    // Also used for the morph page's Keep button, so that both have the same width.
    const int quarter = (buttons.getWidth() - 3 * variationsPadGap) / 4;
    for (auto* b : { &backButton, &nextButton, &startOverButton, &keepButton }) {
        b->setBounds(buttons.removeFromLeft(quarter));
        buttons.removeFromLeft(variationsPadGap);
    }

    // Morph: A, B, the slider, the load and Keep, one row each.
    auto morphArea = morphPage.getLocalBounds();
    // Each call cuts one row and its gap off `morphArea`, so the order of the calls is the order
    // on the page, and the hint gets what is left.
    const auto row = [&morphArea] {
        auto r = morphArea.removeFromTop(variationsRowHeight);
        morphArea.removeFromTop(variationsRowGap);
        return r;
    };
    auto rowA = row();
    morphALabel.setBounds(rowA.removeFromLeft(30));
    morphA.setBounds(rowA);
    auto rowB = row();
    morphBLabel.setBounds(rowB.removeFromLeft(30));
    morphB.setBounds(rowB);
    morphSlider.setBounds(row());
    morphLoadLabel.setBounds(row());
    morphKeepButton.setBounds(row().removeFromLeft(quarter));
    morphHint.setBounds(morphArea.removeFromTop(3 * variationsRowHeight));
}
