// Reports for the harness scripts, each asked for in the environment:
// - MORVANE_REPORT_START=1: the editor prints, once, the wall-clock time of its first paint that
//   covers the whole editor after the patch and the bank list arrived, and the processor time
//   spent so far. A harness that noted the time it started the program takes the difference.
// - MORVANE_STATE_DUMP=<folder>: when the editor goes, it writes what it says the synthesizer
//   holds: "editor-current.morvane-patch" (the edited patch) and "editor-list.txt" (its bank list,
//   synth_bank_state_write), for comparing with what the simulator writes there.
#include "editor/editor_harness_reports.h"

#include "editor/editor_component.h"

#include "link/core/bank_state.h"
#include "link/core/patch_file.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool startReportWanted()
{
    static const bool wanted = [] {
        const char* value = std::getenv("MORVANE_REPORT_START");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return wanted;
}

} // namespace

void MVEEditorHarnessReports::reportStartOnceDrawn(const juce::Graphics& g)
{
    if (startReported || !startReportWanted() || !editor.isReady()
        || !g.getClipBounds().contains(editor.getLocalBounds()))
        return;
    startReported = true;
    timespec now {}, cpu {};
    clock_gettime(CLOCK_REALTIME, &now);
    // The processor time of all threads so far: a figure a loaded machine changes less.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("Morvane Editor: editor drawn at %lld.%09ld, processor time %.1f ms\n",
                static_cast<long long>(now.tv_sec), now.tv_nsec, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
    std::fflush(stdout);
}

void MVEEditorHarnessReports::dumpStateIfAsked() const
{
    const char* folder = std::getenv("MORVANE_STATE_DUMP");
    if (folder == nullptr || *folder == '\0' || !editor.bankReceived || !editor.patchReceived)
        return;
    const juce::File target(folder);

    std::array<uint8_t, synth_patch_file_capacity> patchBytes {};
    const size_t patchSize = synth_patch_file_write(editor.patch, patchBytes.data(), patchBytes.size());
    bool written = patchSize > 0
                && target.getChildFile("editor-current.morvane-patch").replaceWithData(patchBytes.data(), patchSize);

    // The current place's row shows the edited patch; the saved entry is what the place stores.
    synth_patch_metadata_t stored[synth_patch_bank_count];
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        stored[i] = editor.bankEntries[i];
    const auto place = static_cast<size_t>(editor.patchNumber);
    stored[place] = editor.bankEntries[MVEEditorComponent::savedEntry];
    std::array<char, synth_bank_state_capacity> text {};
    const size_t textSize = synth_bank_state_write(stored, editor.bankEntries[place], place, editor.modified, text.data(), text.size());
    written = written && textSize > 0
           && target.getChildFile("editor-list.txt").replaceWithData(text.data(), textSize);
    if (!written)
        std::fprintf(stderr, "Morvane Editor: cannot write its state to %s\n", folder);
}
