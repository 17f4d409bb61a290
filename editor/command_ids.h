/*
 * Gives the menu and keyboard commands fixed numbers, known at compile time, by which a JUCE
 * command manager tells one command from another. The values fall into separate runs: JUCE's own
 * for the editing commands, 0x2000 to 0x201E for the general ones, 0x2040 to 0x2043 for the
 * library and 0x2100 to 0x2103 for the zoom steps. No two names may share a value, since two
 * commands with one ID could not be told apart.
 */
#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Command IDs of the program. Copy, paste, undo and redo use the framework's standard IDs; the
// program's own IDs start at 0x2000.
namespace MVECommandID {
// The values of this group come from JUCE; the hex beside them is only a note. 0x1007 is missing
// because JUCE uses it for deselectAll, which has no name here.
inline constexpr juce::CommandID cut = juce::StandardApplicationCommandIDs::cut;             // 0x1003
inline constexpr juce::CommandID copy = juce::StandardApplicationCommandIDs::copy;           // 0x1004
inline constexpr juce::CommandID paste = juce::StandardApplicationCommandIDs::paste;         // 0x1005
inline constexpr juce::CommandID selectAll = juce::StandardApplicationCommandIDs::selectAll; // 0x1006
inline constexpr juce::CommandID undo = juce::StandardApplicationCommandIDs::undo;           // 0x1008
inline constexpr juce::CommandID redo = juce::StandardApplicationCommandIDs::redo;           // 0x1009

inline constexpr juce::CommandID savePatch = 0x2000;
inline constexpr juce::CommandID importBank = 0x2001;
inline constexpr juce::CommandID exportBank = 0x2002;
inline constexpr juce::CommandID resetBank = 0x2003;
inline constexpr juce::CommandID importPatch = 0x2004;
inline constexpr juce::CommandID exportPatch = 0x2005;
inline constexpr juce::CommandID connect = 0x2006;
inline constexpr juce::CommandID disconnect = 0x2007;
inline constexpr juce::CommandID closeWindow = 0x2008;
inline constexpr juce::CommandID softwareRendering = 0x2009;
inline constexpr juce::CommandID freezeFeedbackWhenInactive = 0x200A;
inline constexpr juce::CommandID showFeedback = 0x200B;
inline constexpr juce::CommandID slowDownFeedback = 0x200C;
inline constexpr juce::CommandID disableFeedback = 0x200D;
inline constexpr juce::CommandID appearanceAutomatic = 0x200E;
inline constexpr juce::CommandID appearanceLight = 0x200F;
inline constexpr juce::CommandID appearanceDark = 0x2010;
// Don't give 0x2011 to a new command: the View menu already asks for that number.
inline constexpr juce::CommandID reserved2011 = 0x2011; // asked for by the View menu, registered by nobody
inline constexpr juce::CommandID nextPatch = 0x2012;
inline constexpr juce::CommandID previousPatch = 0x2013;
inline constexpr juce::CommandID renamePatch = 0x2014;
inline constexpr juce::CommandID remoteDisplay = 0x2015;
inline constexpr juce::CommandID remoteFollowsFocus = 0x2016;
inline constexpr juce::CommandID copyPatch = 0x2017;
inline constexpr juce::CommandID pastePatch = 0x2018;
inline constexpr juce::CommandID autofillMatrix = 0x2019;
inline constexpr juce::CommandID randomizePatch = 0x201A;
inline constexpr juce::CommandID resetPatch = 0x201B;
inline constexpr juce::CommandID compactifyPatch = 0x201C;
inline constexpr juce::CommandID unmapMatrix = 0x201D;
// The patch library.
inline constexpr juce::CommandID showLibrary = 0x2040;
inline constexpr juce::CommandID findInLibrary = 0x2041;
inline constexpr juce::CommandID addFolderToLibrary = 0x2042;
inline constexpr juce::CommandID compareBankWithLibrary = 0x2043;
// Continues the general run after unmapMatrix (0x201D) although it stands below the library's IDs,
// so the next free number there is 0x201F, not 0x201E.
inline constexpr juce::CommandID variations = 0x201E;
// View › Zoom: 100 %, 125 %, 150 %, 200 %.
inline constexpr juce::CommandID zoom100 = 0x2100;
inline constexpr juce::CommandID zoom125 = 0x2101;
inline constexpr juce::CommandID zoom150 = 0x2102;
inline constexpr juce::CommandID zoom200 = 0x2103;
} // namespace MVECommandID
