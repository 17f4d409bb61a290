#pragma once
#include <cstdint>

// Keys of the user settings file (~/.config/Morvane Editor.xml). Each is read with its default
// where it is used and written at once; the framework saves the file shortly after a change.
namespace MVESettingsKey {
inline constexpr const char* midiInputPort = "MIDIInputPort";
inline constexpr const char* midiInputPortName = "MIDIInputPortName";
inline constexpr const char* midiOutputPort = "MIDIOutputPort";
inline constexpr const char* midiOutputPortName = "MIDIOutputPortName";
inline constexpr const char* appearance = "Appearance";
inline constexpr const char* useSoftwareRenderer = "UseSoftwareRenderer";
inline constexpr const char* feedbackSpeed = "FeedbackSpeed";
inline constexpr const char* feedbackFreezeWhenInactive = "FeedbackFreezeWhenInactive";
// Whether the remote display is shown; the key keeps the name it has in existing settings files.
inline constexpr const char* showRemoteDisplay = "ShowPresenter";
inline constexpr const char* remoteFollowsFocus = "RemoteFollowsFocus";
inline constexpr const char* lastScreenWasSettings = "LastScreenWasSettings";
inline constexpr const char* zoom = "Zoom";
// The main window's "x y width height" in the interface's units (MVEWindowPlacement).
inline constexpr const char* windowBounds = "WindowBounds";
// The folder of the last file chosen for an import or an export, where the next chooser starts.
inline constexpr const char* lastFileFolder = "LastFileFolder";
// What the variations leave alone (patch/locks_text.h).
inline constexpr const char* variationLocks = "VariationLocks";
} // namespace MVESettingsKey

// The "Appearance" setting.
enum MVEAppearance : int32_t {
    MVEAppearanceAutomatic = 0,
    MVEAppearanceLight = 1,
    MVEAppearanceDark = 2,
};

// The "Appearance" setting as stored: 0..2 are kept, any other value reads as light.
inline MVEAppearance MVEAppearanceFromStored(int stored)
{
    return stored >= MVEAppearanceAutomatic && stored <= MVEAppearanceDark ? static_cast<MVEAppearance>(stored)
                                                                           : MVEAppearanceLight;
}

// The "FeedbackSpeed" setting; stored values of 3 and more read as disabled.
enum MVEFeedbackSpeed : int32_t {
    MVEFeedbackSpeedNormal = 0,
    MVEFeedbackSpeedSlow = 1,
    MVEFeedbackSpeedDisabled = 2,
};

// The "FeedbackSpeed" setting as stored: values above 2 read as disabled, below 0 as normal.
inline MVEFeedbackSpeed MVEFeedbackSpeedFromStored(int stored)
{
    return stored <= MVEFeedbackSpeedNormal ? MVEFeedbackSpeedNormal
         : stored >= MVEFeedbackSpeedDisabled ? MVEFeedbackSpeedDisabled
                                              : static_cast<MVEFeedbackSpeed>(stored);
}
