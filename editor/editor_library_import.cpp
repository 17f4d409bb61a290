/*
 * Imports a folder into the patch library on a worker thread while a modal window shows the count
 * and offers Cancel. The constructor opens the window, starts the worker and then the timer, which
 * polls the counters in `control`. The worker fills `summary` and triggers the async update as its
 * last act, so handleAsyncUpdate can read it without a lock and pass it to `finished`.
 */
#include "editor/editor_library_import.h"

namespace {

constexpr int progressTimerMs = 100;

} // namespace

MVELibraryFolderImport::MVELibraryFolderImport(const std::string& libraryPath, const std::string& folder,
                                               Finished whenFinished)
    : finished(std::move(whenFinished))
{
    window = std::make_unique<juce::AlertWindow>(windowTitle, juce::String::fromUTF8(folder.c_str()),
                                                 juce::MessageBoxIconType::NoIcon);
    // The bar keeps a reference to `progress`, so writing that member moves it; declared before
    // `window`, it also outlives the bar.
    window->addProgressBarComponent(progress);
    window->addButton("Cancel", 0, juce::KeyPress(juce::KeyPress::escapeKey));
    // Cancel closes the window at once; the thread stops before its next file and the summary
    // says "cancelled".
    std::weak_ptr<morvane_library::import_control_t> cancelled = control;
    window->enterModalState(true, juce::ModalCallbackFunction::create([cancelled](int) {
        if (auto c = cancelled.lock())
            c->cancel = true;
    }), false);
    const int64_t time = juce::Time::currentTimeMillis();
    thread = std::thread([this, libraryPath, folder, time] {
        morvane_library::patch_library library;
        const auto status = library.open(libraryPath);
        if (status.result == morvane_library::open_result::ok) {
            summary = morvane_library::import_paths(library, { folder }, time, control.get());
        } else {
            // The failure travels in the summary, so `finished` also hears of a library that did
            // not open; last_error() stands in for an empty status message.
            summary.failed = true;
            summary.error = status.message.empty() ? library.last_error() : status.message;
        }
        over = true;
        triggerAsyncUpdate();
    });
    startTimer(progressTimerMs);
}

MVELibraryFolderImport::~MVELibraryFolderImport()
{
    cancel();
    if (thread.joinable())
        thread.join();
    stopTimer();
    // After the join no new update can be triggered; one already posted is dropped here, so
    // destruction does not lead to a call of `finished`.
    cancelPendingUpdate();
    if (window != nullptr && window->isCurrentlyModal())
        window->exitModalState(0);
}

void MVELibraryFolderImport::timerCallback()
{
    // Loaded once, so the zero test and the division see the same total: 50 of 200 files gives
    // 0.25.
    const size_t total = control->total.load();
    // Until the folders are walked the bar runs without a known end.
    progress = total == 0 ? -1.0 : double(control->done.load()) / double(total);
    if (window != nullptr)
        window->setMessage(juce::String(morvane_library::thousands(int64_t(control->done.load()))) + " of "
                           + juce::String(morvane_library::thousands(int64_t(total))) + " files");
}

void MVELibraryFolderImport::handleAsyncUpdate()
{
    stopTimer();
    if (window != nullptr) {
        // The modal callback would cancel: the import is over already.
        if (window->isCurrentlyModal())
            window->exitModalState(1);
        window.reset();
    }
    if (finished)
        finished(summary);
}

juce::String MVELibraryFolderImport::summaryText(const morvane_library::import_summary_t& summary, size_t listed)
{
    auto text = juce::String::fromUTF8(summary.text().c_str()) + ".";
    if (summary.failed)
        text << "\nThe library refused a write: " << juce::String::fromUTF8(summary.error.c_str());
    // With 15 unreadable files and `listed` at 12, twelve lines are followed by "... and 3 more".
    const auto& unreadable = summary.unreadable;
    for (size_t i = 0; i < unreadable.size() && i < listed; ++i)
        text << "\n" << juce::String::fromUTF8(unreadable[i].path.c_str()) << ": "
             << juce::String::fromUTF8(unreadable[i].reason.c_str());
    if (unreadable.size() > listed)
        text << "\n... and " << juce::String(morvane_library::thousands(int64_t(unreadable.size() - listed))) << " more";
    return text;
}
