// The README's table of keyboard shortcuts comes from the program's command targets, the one
// source of every command's name, menu and keys. A stale table is rewritten in the source tree and
// the test fails, so that the change is seen and committed with the commands.
#include "tests/gui/app_fixture.h"
#include "editor/editor_commands.h"

#include <set>

namespace {

const juce::String tableBegin = "<!-- Keyboard shortcuts: written by tests/gui/readme_test.cpp -->\n";
const juce::String tableEnd = "<!-- End of the keyboard shortcuts -->\n";

// "ctrl + shift + Z" as "Ctrl+Shift+Z".
juce::String keysText(const juce::KeyPress& key)
{
    juce::StringArray parts = juce::StringArray::fromTokens(key.getTextDescription(), "+", "");
    for (auto& part : parts) {
        part = part.trim();
        part = part.substring(0, 1).toUpperCase() + part.substring(1);
    }
    return parts.joinIntoString("+");
}

juce::String cell(const juce::String& text)
{
    return text.replace("|", "\\|");
}

} // namespace

class ReadmeShortcuts : public AppFixture {};

TEST_F(ReadmeShortcuts, TableListsEveryCommandWithKeys)
{
    // Without ports the connection screen stays idle, so its command shows its idle name.
    setenv("MORVANE_SIMULATOR", "0", 1);
    launch();
    ASSERT_TRUE(MVETest::pumpUntil([this] { return showsIdleFace(); }));
    juce::ApplicationCommandTarget* targets[] = {app.get(), &window(), &connection(), &window().editorComponent().commands()};
    juce::String table = tableBegin + "| Keys | Command | Menu | What it does |\n|---|---|---|---|\n";
    std::set<juce::CommandID> seen;
    for (auto* target : targets) {
        juce::Array<juce::CommandID> commands;
        target->getAllCommands(commands);
        for (const auto id : commands) {
            juce::ApplicationCommandInfo info(id);
            target->getCommandInfo(id, info);
            if (info.defaultKeypresses.isEmpty() || !seen.insert(id).second)
                continue;
            juce::StringArray keys;
            for (const auto& key : info.defaultKeypresses)
                keys.add(keysText(key));
            table << "| " << cell(keys.joinIntoString(", ")) << " | " << cell(info.shortName) << " | "
                  << cell(info.categoryName) << " | " << cell(info.description) << " |\n";
        }
    }
    table << tableEnd;
    ASSERT_GT(seen.size(), 0u);

    const juce::File readme(juce::String(MORVANE_SOURCE_DIR) + "/README.md");
    const juce::String text = readme.loadFileAsString();
    const int begin = text.indexOf(tableBegin);
    const int end = text.indexOf(tableEnd);
    ASSERT_TRUE(begin >= 0 && end > begin) << "README.md lacks the markers of the shortcuts table";
    const juce::String current = text.substring(begin, end + tableEnd.length());
    if (current != table) {
        readme.replaceWithText(text.substring(0, begin) + table + text.substring(end + tableEnd.length()), false, false,
                               nullptr);
        FAIL() << "The shortcuts table of README.md was stale and has been rewritten; commit README.md";
    }
}
