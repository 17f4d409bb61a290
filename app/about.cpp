/*
 * Builds the About text from a program name, the version constant and a README location, then
 * shows it without blocking the caller. MVEShowAboutBox gathers these from the running program and
 * passes them through the other two functions, which depend on their arguments and the disk alone.
 */
#include "app/about.h"

#include "build_constants.h"

#include <juce_gui_basics/juce_gui_basics.h>

juce::File MVEInstalledReadme(const juce::File& executable)
{
    // The sibling is taken of the executable's folder, not of the executable: /usr/bin/editor
    // gives /usr/bin, then /usr/share/doc/morvane-editor/README.md.
    return executable.getParentDirectory().getSiblingFile("share/doc/morvane-editor/README.md");
}

juce::String MVEAboutMessage(const juce::String& name, const juce::File& readme)
{
    return name + " " + MORVANE_VERSION
         + "\nA patch editor for the Morvane synthesizer.\n\n"
           "Licensed under the GNU General Public License, version 3 or later.\n\n"
         + (readme.existsAsFile() ? "The README is installed at " + readme.getFullPathName() + "."
                                  : juce::String("The README is not installed: it is README.md in the source folder."));
}

void MVEShowAboutBox()
{
    // Without a JUCE application object the fixed name stands in.
    const juce::String name = juce::JUCEApplication::getInstance() != nullptr
                                  ? juce::JUCEApplication::getInstance()->getApplicationName()
                                  : juce::String("Morvane Editor");
    const auto executable = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    auto options = juce::MessageBoxOptions()
                       .withIconType(juce::MessageBoxIconType::InfoIcon)
                       .withTitle("About " + name)
                       .withMessage(MVEAboutMessage(name, MVEInstalledReadme(executable)))
                       .withButton("OK");
    // Returns at once; the null callback means the button pressed is not reported.
    juce::AlertWindow::showAsync(options, nullptr);
}
