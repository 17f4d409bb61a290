/*
 * Edits an integer parameter by arrow clicks, auto-repeat and vertical drag. All three go through
 * setValue, which clamps, pushes and shows the number, while update() brings in values from
 * outside. valueAtStart links repeat and drag: it is the value a drag counts from, and each repeat
 * step moves it along. mouseUp stops the timer, ends the coalesced run and resyncs with the patch.
 */
#include "views/param_spinner.h"

#include "look/colour_ids.h"

#include <algorithm>

MVEParamSpinner::MVEParamSpinner(MVEEditor& e, synth_metapatch_param_coords_t c, const synth_metapatch_param_t& p)
    : MVEParamComponent(e, c, p), font(juce::Font(11.0f, juce::Font::bold).withExtraKerningFactor(-0.03f))
{
    // Without a type the range stays at the members' defaults, 0 to 10.
    if (param.type != nullptr) {
        minimum = param.type->min;
        maximum = param.type->max;
    }
    setShownValue(param.default_value);
}

// Value and text change together here, so the number drawn matches the one stored.
void MVEParamSpinner::setShownValue(int v)
{
    value = v;
    text = juce::String(v);
    repaint();
}

void MVEParamSpinner::update(unsigned char v, int)
{
    if (v != value)
        setShownValue(v);
}

bool MVEParamSpinner::setValue(int v)
{
    // Clamped before the cast: a step down from 0 gives -1, which would become 255 as an unsigned
    // char. std::clamp needs minimum <= maximum.
    v = std::clamp(v, minimum, maximum);
    const bool pushed = pushSetParamTransaction(static_cast<unsigned char>(v));
    // Shown even if the push changed nothing; the resync in mouseUp settles any difference.
    setShownValue(v);
    return pushed;
}

void MVEParamSpinner::resized()
{
    const auto r = getLocalBounds().toFloat().reduced(3.0f, 2.0f);
    valueBox = r.withSizeKeepingCentre(r.getWidth() - 14.0f, 16.0f);
}

void MVEParamSpinner::paint(juce::Graphics& g)
{
    const auto background = findColour(backgroundColourId);
    const auto frame = boxFrameColour(pressed);
    g.fillAll(background);

    if (pressed) {
        g.setColour(findColour(patchDarkColourId));
        g.fillRoundedRectangle(valueBox, 2.0f);
    }
    g.setColour(frame);
    g.drawRoundedRectangle(valueBox, 2.0f, 2.0f);

    const auto r = getLocalBounds().toFloat().reduced(3.0f, 2.0f);
    // In a control 60 wide the box spans x 10 to 50 and the text 14 to 40, ending where the arrow
    // strip begins.
    const auto textArea = r.withSizeKeepingCentre(r.getWidth() - 12.0f, 16.0f);
    g.setFont(font);
    g.setColour(findColour(pressed ? patchDarkTextColourId : textColourId));
    g.drawText(text, textArea.withTrimmedLeft(5.0f).withWidth(textArea.getWidth() - 16.0f), juce::Justification::centredLeft,
               true);

    if (!isHovered() && !pressed)
        return;
    const float right = valueBox.getRight(), top = valueBox.getY(), bottom = valueBox.getBottom();
    const float centreY = valueBox.getCentreY();
    const auto idle = findColour(pressed ? patchLightColourId : patchControlHighlightColourId);
    const auto lit = findColour(patchDarkTextColourId);
    arrow.clear();
    arrow.addTriangle(right - 9.0f, centreY - 2.0f, right - 3.0f, centreY - 2.0f, right - 6.0f, top + 2.0f);
    g.setColour(direction >= 1 ? lit : idle);
    g.fillPath(arrow);
    arrow.clear();
    arrow.addTriangle(right - 9.0f, centreY + 2.0f, right - 3.0f, centreY + 2.0f, right - 6.0f, bottom - 2.0f);
    g.setColour(direction < 0 ? lit : idle);
    g.fillPath(arrow);
}

void MVEParamSpinner::mouseDown(const juce::MouseEvent& e)
{
    if (!openMenuOrAcceptPress(e))
        return;
    const auto box = valueBox.toNearestInt();
    // The same right-hand strip the arrows are drawn in; its upper half steps up, its lower half
    // down.
    const auto arrows = box.withTrimmedLeft(box.getWidth() - arrowWidth);
    repeatStep = 0;
    repeatCount = 0;
    direction = 0;
    endCoalescence();
    if (arrows.contains(e.getPosition())) {
        repeatStep = e.getPosition().y < arrows.getCentreY() ? 1 : -1;
        direction = repeatStep;
        setValue(value + repeatStep);
        startTimer(firstRepeatMs);
    }
    // Taken after the arrow's step: pressing up at 5 gives 6, and a drag that follows counts from
    // 6.
    valueAtStart = value;
    pressed = true;
    repaint();
}

// Ticks 1, 5 and 20 only change the interval and do not step. The first tick comes after 400 ms
// and the first repeated step 250 ms later; ticks 2 to 4 step at 250 ms, 6 to 19 at 100 ms, later
// ones at 75 ms.
void MVEParamSpinner::timerCallback()
{
    ++repeatCount;
    if (repeatCount == 1) {
        startTimer(250);
        return;
    }
    if (repeatCount == 5) {
        startTimer(100);
        return;
    }
    if (repeatCount == 20) {
        startTimer(75);
        return;
    }
    setValue(value + repeatStep);
    // Without this, the slightest mouse movement would make mouseDrag see an old target, stop the
    // repeat and jump back.
    valueAtStart = value;
}

void MVEParamSpinner::mouseDrag(const juce::MouseEvent& e)
{
    if (!pressed || !isEnabled())
        return;
    if (trackHoverWhilePressed(e))
        repaint();
    const float distance = static_cast<float>(e.getDistanceFromDragStartY());
    // Ranges under 10 take 10 pixels per unit; wider ones cross the full range in 127 pixels. With
    // a range of 24, 20 pixels give 3.78, cut to 3: from 12 the value goes to 9 downward or 15
    // upward.
    const int range = maximum - minimum;
    // Cut toward zero before it is subtracted, so both directions move alike.
    const int change = static_cast<int>(range < 10 ? distance / 10.0f : static_cast<float>(range) / 127.0f * distance);
    const int target = std::clamp(valueAtStart - change, minimum, maximum);
    if (target != value) {
        // A real drag takes over from the auto-repeat, or both would move the value.
        stopTimer();
        if (setValue(target))
            beginCoalescence();
    }
    const int newDirection = change < 0 ? 1 : (change > 0 ? -1 : 0);
    if (newDirection != direction) {
        direction = newDirection;
        repaint();
    }
}

void MVEParamSpinner::mouseUp(const juce::MouseEvent&)
{
    cancelGesture();
    endCoalescence();
    resyncWithPatch();
}

// Ends the press but keeps the value reached so far.
void MVEParamSpinner::cancelGesture()
{
    direction = 0;
    stopTimer();
    pressed = false;
    repaint();
}
