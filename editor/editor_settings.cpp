// The editor's view settings (editor_view_settings.h).
#include "editor/editor_view_settings.h"
#include "editor/editor_parts.h"

#include "editor/platform.h"
#include "editor/settings.h"
#include "editor/shared.h"

namespace {

// Keeps the editor's view preferences in the settings file and tells the parts that depend on
// them. The getters read the file on each call, so no copy is held here. The setters go through
// store(), and those with an effect to show at once then call the part concerned, which finds the
// new value already written. Without a settings file reads give false or 0 and writes are skipped,
// but the calls still go out.
bool readFlag(const juce::PropertiesFile* s, const char* key)
{
    return s != nullptr && s->getBoolValue(key, false);
}

int readNumber(const juce::PropertiesFile* s, const char* key)
{
    return s != nullptr ? s->getIntValue(key, 0) : 0;
}

} // namespace

void MVEEditorViewSettings::store(const char* key, const juce::var& value)
{
    if (auto* s = editor.settings())
        s->setValue(key, value);
    editor.commandStatusChanged();
}

MVEFeedbackSpeed MVEEditorViewSettings::feedbackSpeed() const
{
    return MVEFeedbackSpeedFromStored(readNumber(editor.settings(), MVESettingsKey::feedbackSpeed));
}

void MVEEditorViewSettings::setFeedbackSpeed(MVEFeedbackSpeed speed)
{
    store(MVESettingsKey::feedbackSpeed, static_cast<int>(speed));
    editor.parts->liveFeedback.speedDidChange();
}

MVEAppearance MVEEditorViewSettings::appearance() const
{
    return MVEAppearanceFromStored(readNumber(editor.settings(), MVESettingsKey::appearance));
}

void MVEEditorViewSettings::setAppearance(MVEAppearance newAppearance)
{
    store(MVESettingsKey::appearance, static_cast<int>(newAppearance));
    editor.shared.appearanceDidUpdate();
}

MVERendererChoice MVEEditorViewSettings::rendererChoice() const
{
    const auto* s = editor.settings();
    // The key has three states: missing means automatic, true software and false OpenGL.
    // readFlag() alone would turn a missing key into OpenGL.
    if (s == nullptr || !s->containsKey(MVESettingsKey::useSoftwareRenderer))
        return MVERendererChoice::automatic;
    return readFlag(s, MVESettingsKey::useSoftwareRenderer) ? MVERendererChoice::software : MVERendererChoice::openGL;
}

bool MVEEditorViewSettings::usesSoftwareRenderer() const
{
    return MVEDrawsWithSoftwareRenderer(rendererChoice(), MVEOpenGLKindIfKnown());
}

// Either value creates the key, so once this has written to the settings file rendererChoice() no
// longer answers automatic; nothing here removes the key again.
void MVEEditorViewSettings::setUsesSoftwareRenderer(bool software)
{
    store(MVESettingsKey::useSoftwareRenderer, software);
    editor.parts->rendering.update();
}

bool MVEEditorViewSettings::feedbackFreezesWhenInactive() const
{
    return readFlag(editor.settings(), MVESettingsKey::feedbackFreezeWhenInactive);
}

void MVEEditorViewSettings::setFeedbackFreezesWhenInactive(bool freezes)
{
    // It takes effect at the next change of the window's active state.
    store(MVESettingsKey::feedbackFreezeWhenInactive, freezes);
}

bool MVEEditorViewSettings::showsRemoteDisplay() const
{
    return readFlag(editor.settings(), MVESettingsKey::showRemoteDisplay);
}

void MVEEditorViewSettings::setShowsRemoteDisplay(bool shows)
{
    store(MVESettingsKey::showRemoteDisplay, shows);
    editor.parts->liveFeedback.updateShowsRemoteDisplay();
}



