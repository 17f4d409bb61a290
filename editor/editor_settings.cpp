// The editor's view settings: each is read from the settings file where it is asked for and
// written at once; a change updates the command states and then what depends on it.
#include "editor/editor_component.h"

#include "editor/platform.h"
#include "editor/settings.h"
#include "editor/shared.h"

namespace {

bool readFlag(const juce::PropertiesFile* s, const char* key)
{
    return s != nullptr && s->getBoolValue(key, false);
}

int readNumber(const juce::PropertiesFile* s, const char* key)
{
    return s != nullptr ? s->getIntValue(key, 0) : 0;
}

} // namespace

void MVEEditorComponent::storeSetting(const char* key, const juce::var& value)
{
    if (auto* s = settings())
        s->setValue(key, value);
    commandStatusChanged();
}

MVEFeedbackSpeed MVEEditorComponent::feedbackSpeed() const
{
    return MVEFeedbackSpeedFromStored(readNumber(settings(), MVESettingsKey::feedbackSpeed));
}

void MVEEditorComponent::setFeedbackSpeed(MVEFeedbackSpeed speed)
{
    storeSetting(MVESettingsKey::feedbackSpeed, static_cast<int>(speed));
    liveFeedback.speedDidChange();
}

MVEAppearance MVEEditorComponent::appearance() const
{
    return MVEAppearanceFromStored(readNumber(settings(), MVESettingsKey::appearance));
}

void MVEEditorComponent::setAppearance(MVEAppearance newAppearance)
{
    storeSetting(MVESettingsKey::appearance, static_cast<int>(newAppearance));
    shared.appearanceDidUpdate();
}

MVERendererChoice MVEEditorComponent::rendererChoice() const
{
    const auto* s = settings();
    if (s == nullptr || !s->containsKey(MVESettingsKey::useSoftwareRenderer))
        return MVERendererChoice::automatic;
    return readFlag(s, MVESettingsKey::useSoftwareRenderer) ? MVERendererChoice::software : MVERendererChoice::openGL;
}

bool MVEEditorComponent::usesSoftwareRenderer() const
{
    return MVEDrawsWithSoftwareRenderer(rendererChoice(), MVEOpenGLKindIfKnown());
}

void MVEEditorComponent::setUsesSoftwareRenderer(bool software)
{
    storeSetting(MVESettingsKey::useSoftwareRenderer, software);
    rendering.update();
}

bool MVEEditorComponent::feedbackFreezesWhenInactive() const
{
    return readFlag(settings(), MVESettingsKey::feedbackFreezeWhenInactive);
}

void MVEEditorComponent::setFeedbackFreezesWhenInactive(bool freezes)
{
    // It takes effect at the next change of the window's active state.
    storeSetting(MVESettingsKey::feedbackFreezeWhenInactive, freezes);
}

bool MVEEditorComponent::showsRemoteDisplay() const
{
    return readFlag(settings(), MVESettingsKey::showRemoteDisplay);
}

void MVEEditorComponent::setShowsRemoteDisplay(bool shows)
{
    storeSetting(MVESettingsKey::showRemoteDisplay, shows);
    liveFeedback.updateShowsRemoteDisplay();
}



