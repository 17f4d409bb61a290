#pragma once
// A folder added to the patch library: the import runs on a thread of its own with a connection
// of its own (committing every few hundred files, so a cancel keeps what was committed), while a
// window shows how far it got and cancels it. When it is over, `finished` gets the summary on the
// message thread; the window is gone by then.
#include "library/import.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class MVELibraryFolderImport : private juce::AsyncUpdater, private juce::Timer {
public:
    static constexpr const char* windowTitle = "Adding to the library...";

    using Finished = std::function<void(const morvane_library::import_summary_t& summary)>;
    MVELibraryFolderImport(const std::string& libraryPath, const std::string& folder, Finished finished);
    // Cancels a running import and waits for its thread.
    ~MVELibraryFolderImport() override;

    void cancel() { control->cancel = true; }
    bool isOver() const { return over.load(); }
    size_t filesDone() const { return control->done.load(); }

    // "1,204 sounds added, ..." followed by the unreadable files, at most `listed` of them.
    static juce::String summaryText(const morvane_library::import_summary_t& summary, size_t listed = 12);

private:
    void handleAsyncUpdate() override;
    void timerCallback() override;

    // Shared with the window's callback, which the framework may call after this object is gone.
    std::shared_ptr<morvane_library::import_control_t> control = std::make_shared<morvane_library::import_control_t>();
    morvane_library::import_summary_t summary;
    Finished finished;
    std::atomic<bool> over { false };
    double progress = 0.0;
    std::unique_ptr<juce::AlertWindow> window;
    std::thread thread;
};
