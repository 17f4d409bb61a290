/*
 * Runs one typing session over a control, from open to a single deferred `close`. Return goes to
 * commit, which ends the session if the text is accepted; Escape and lost focus go straight to
 * finish.
 */
#include "views/value_entry.h"

MVEValueEntry::MVEValueEntry(std::function<bool(const juce::String&)> a, std::function<void()> c, juce::String h)
    : accept(std::move(a)), close(std::move(c)), hint(std::move(h))
{
    setMultiLine(false);
    setReturnKeyStartsNewLine(false);
    setSelectAllWhenFocused(true);
    setJustification(juce::Justification::centred);
    setFont(juce::Font(13.0f, juce::Font::bold));
    setIndents(4, 3);
    onReturnKey = [this] { commit(); };
    onEscapeKey = [this] { finish(); };
    onFocusLost = [this] { finish(); };
}

void MVEValueEntry::open(juce::Component& parent, juce::Rectangle<int> target, const juce::String& text)
{
    // A parent 200 wide gives a field of 196; near an edge the field is then pushed back inside.
    const int w = std::min(width, parent.getWidth() - 4);
    auto area = juce::Rectangle<int>(w, height).withCentre(target.getCentre());
    area = area.constrainedWithin(parent.getLocalBounds());
    parent.addAndMakeVisible(*this);
    setBounds(area);
    toFront(false);
    setText(text, false);
    grabKeyboardFocus();
    selectAll();
}

void MVEValueEntry::commit()
{
    if (finished)
        return;
    if (accept(getText())) {
        finish();
        return;
    }
    // The hint needs both an empty field and `refused`, so typing again hides it.
    clear();
    refused = true;
    repaint();
}

void MVEValueEntry::finish()
{
    if (finished)
        return;
    // Set before hiding, because hiding can take the focus away and call finish again through
    // onFocusLost.
    finished = true;
    setVisible(false);
    // The owner deletes the field; not from inside its own key or focus callback.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<MVEValueEntry>(this)] {
        // The pointer is null if the field was deleted before this message ran.
        if (safe != nullptr && safe->close)
            safe->close();
    });
}

void MVEValueEntry::paintOverChildren(juce::Graphics& g)
{
    juce::TextEditor::paintOverChildren(g);
    if (!isShowingHint())
        return;
    g.setColour(findColour(textColourId).withMultipliedAlpha(0.6f));
    g.setFont(juce::Font(12.0f, juce::Font::italic));
    g.drawFittedText(hint, getLocalBounds().reduced(4, 0), juce::Justification::centred, 1, 0.9f);
}
