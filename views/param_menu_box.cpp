/*
 * Carries a press through an asynchronous popup menu. mouseDown marks the control pressed and
 * opens the subclass's menu; a release is ignored while that menu is open, and the menu's callback
 * clears the press and hands on the result. Mouse moves switch the help between the parameter and
 * its value, and paintValueBox draws the box from the same pressed and hover state.
 */
#include "views/param_menu_box.h"

#include "look/colour_ids.h"

void MVEParamMenuBox::showPressMenu()
{
    auto menu = buildPressMenu();
    // An empty menu is not opened, so no callback would end the press: it ends here.
    if (menu.getNumItems() == 0) {
        cancelGesture();
        return;
    }
    menuOpen = true;
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(this)
                             .withTargetScreenArea(localAreaToGlobal(pressStrip()))
                             .withStandardItemHeight(16);
    // The menu outlives this call and perhaps the control, hence the SafePointer. A dismissed menu
    // calls back too, with 0.
    menu.showMenuAsync(options, [safe = juce::Component::SafePointer<MVEParamMenuBox>(this)](int result) {
        if (safe == nullptr)
            return;
        // Whatever release the control saw meanwhile, the press ends with the menu.
        safe->menuOpen = false;
        // Cleared before the result is handled, so handleMenuResult runs with the press already
        // over.
        safe->pressed = false;
        safe->overStrip = false;
        safe->endHover();
        safe->handleMenuResult(result);
        safe->requestRepaint();
    });
}

// `force` acts even when the strip state is unchanged: a hover that begins outside the strip finds
// overStrip already false and would otherwise return early.
void MVEParamMenuBox::updateHoverOnControl(juce::Point<int> p, bool force)
{
    const bool over = helpStrip().contains(p);
    if (over == overStrip && !force)
        return;
    overStrip = over;
    if (!over && isHovered())
        showParamHelp();
    if (over && valid)
        showValueHelp();
}

void MVEParamMenuBox::mouseDown(const juce::MouseEvent& e)
{
    if (!openMenuOrAcceptPress(e))
        return;
    // Set before the menu opens, because showPressMenu clears it again when the menu is empty.
    pressed = true;
    requestRepaint();
    if (opensPressMenu())
        showPressMenu();
}

void MVEParamMenuBox::mouseDrag(const juce::MouseEvent& e)
{
    if (pressed && !menuOpen && trackHoverWhilePressed(e))
        requestRepaint();
}

void MVEParamMenuBox::mouseUp(const juce::MouseEvent&)
{
    // While the menu is open the press lasts: its callback ends it.
    if (menuOpen)
        return;
    cancelGesture();
}

void MVEParamMenuBox::mouseMove(const juce::MouseEvent& e)
{
    if (isEnabled())
        updateHoverOnControl(e.getPosition(), false);
}

void MVEParamMenuBox::hoverBegan(const juce::MouseEvent& e)
{
    MVEParamComponent::hoverBegan(e);
    updateHoverOnControl(e.getPosition(), true);
    requestRepaint();
}

void MVEParamMenuBox::hoverEnded()
{
    MVEParamComponent::hoverEnded();
    overStrip = false;
    requestRepaint();
}

// Leaves menuOpen alone: if a menu is open, its callback still has to clear that.
void MVEParamMenuBox::cancelGesture()
{
    pressed = false;
    requestRepaint();
}

bool MVEParamMenuBox::paintValueBox(juce::Graphics& g, juce::Colour outline)
{
    const auto dark = findColour(patchDarkColourId);
    g.fillAll(findColour(backgroundColourId));
    const auto box = valueBox();
    // The empty test makes the shapes on the first paint; later paints reuse them until the box
    // changes.
    if (box != boxShapesArea || boxFill.isEmpty()) {
        boxShapesArea = box;
        boxFill.clear();
        boxFill.addRoundedRectangle(box, 2.0f);
        boxOutline.clear();
        juce::PathStrokeType(2.0f).createStrokedPath(boxOutline, boxFill);
    }
    const bool armed = pressed && isHovered();
    if (armed) {
        g.setColour(dark);
        g.fillPath(boxFill);
    }
    g.setColour(armed ? dark : outline);
    g.fillPath(boxOutline);
    drawArrow(g, box, armed ? findColour(patchDarkTextColourId) : boxFrameColour(pressed));
    return armed;
}

void MVEParamMenuBox::drawArrow(juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour)
{
    const float right = box.getRight(), y = box.getCentreY();
    arrow.clear();
    // Points down, 6 pixels wide and 4 high, ending 3 pixels before the box's right edge.
    arrow.addTriangle(right - 9.0f, y - 2.0f, right - 3.0f, y - 2.0f, right - 6.0f, y + 2.0f);
    g.setColour(colour);
    g.fillPath(arrow);
}
