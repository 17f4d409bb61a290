// The editor's view settings: each is read from the settings file where it is asked for and
// written at once; a change updates the command states and then what depends on it.
#include "editor/editor_component.h"

#include "app/settings.h"
#include "app/shared.h"

MVEFeedbackSpeed MVEEditorComponent::feedbackSpeed() const
{
    auto* s = settings();
    return MVEFeedbackSpeedFromStored(s != nullptr ? s->getIntValue(MVESettingsKey::feedbackSpeed, 0) : 0);
}

void MVEEditorComponent::setFeedbackSpeed(MVEFeedbackSpeed speed)
{
    if (auto* s = settings())
        s->setValue(MVESettingsKey::feedbackSpeed, static_cast<int>(speed));
    commandStatusChanged();
    updateFeedbackSpeed();
}

MVEAppearance MVEEditorComponent::appearance() const
{
    auto* s = settings();
    return MVEAppearanceFromStored(s != nullptr ? s->getIntValue(MVESettingsKey::appearance, 0) : 0);
}

void MVEEditorComponent::setAppearance(MVEAppearance newAppearance)
{
    if (auto* s = settings())
        s->setValue(MVESettingsKey::appearance, static_cast<int>(newAppearance));
    commandStatusChanged();
    shared.appearanceDidUpdate();
}

bool MVEEditorComponent::usesSoftwareRenderer() const
{
    auto* s = settings();
    return s != nullptr && s->getBoolValue(MVESettingsKey::useSoftwareRenderer, false);
}

void MVEEditorComponent::setUsesSoftwareRenderer(bool software)
{
    if (auto* s = settings())
        s->setValue(MVESettingsKey::useSoftwareRenderer, software);
    commandStatusChanged();
    updateRenderer();
}

bool MVEEditorComponent::feedbackFreezesWhenInactive() const
{
    auto* s = settings();
    return s != nullptr && s->getBoolValue(MVESettingsKey::feedbackFreezeWhenInactive, false);
}

void MVEEditorComponent::setFeedbackFreezesWhenInactive(bool freezes)
{
    // The feedback timer reads the setting on each tick.
    if (auto* s = settings())
        s->setValue(MVESettingsKey::feedbackFreezeWhenInactive, freezes);
    commandStatusChanged();
}

bool MVEEditorComponent::showsPresenter() const
{
    auto* s = settings();
    return s != nullptr && s->getBoolValue(MVESettingsKey::showPresenter, false);
}

void MVEEditorComponent::setShowsPresenter(bool shows)
{
    if (auto* s = settings())
        s->setValue(MVESettingsKey::showPresenter, shows);
    commandStatusChanged();
    updateShowsPresenter();
}



