#pragma once
// The editor's patch library: one connection for reading on the message thread (the Library
// panel searches and marks through it) and a worker thread with a connection of its own that
// performs every write, in the order asked, so that the message thread never waits for one.
//
// A library that cannot be opened never stops the editor: reader() is then null, problem() says
// why, and every add is dropped (the editor keeps what it must not lose elsewhere). Once adds have
// landed, onChanged is called on the message thread, once for a burst of them. The destructor
// writes what was queued, then joins the worker.
#include "library/library.h"
#include "patch/patch.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class MVEEditorLibrary : private juce::AsyncUpdater {
public:
    explicit MVEEditorLibrary(const std::string& path);
    ~MVEEditorLibrary() override;

    // The message thread's connection; null when the library could not be opened.
    morvane_library::patch_library* reader() { return open ? &readConnection : nullptr; }
    // Why the library cannot be used, for the panel; empty when it can.
    const juce::String& problem() const { return problemText; }
    // When the file was damaged and set aside at open: the sentence that names it (the library
    // is then open and new). Empty otherwise.
    const juce::String& setAsideNotice() const { return setAsideText; }
    const std::string& path() const { return libraryPath; }

    // Queued for the worker; each takes the time of the call.
    void add(const synth_patch_t& patch, const morvane_library::appearance_t& where);
    void addReceived(const synth_patch_t& patch, int place);
    void addSaved(const synth_patch_t& patch, int place);
    void addDraft(const synth_patch_t& patch, int place);
    // A patch kept from the Variations window, with the one or two sounds it was made from (best
    // first) and how it was made from them.
    void addVariation(const synth_patch_t& patch, const morvane_library::sound_hash_t* parents, int count,
                      const synth_patch_lineage_t& lineage);
    // Every patch of the patch, SysEx or bank file at `path`, seen in that file.
    void addFile(const std::string& path);
    // The bank as exported from the synthesizer, kept as a bank backup named `name`; each of its
    // patches also gets an `exported` appearance.
    void addBackup(const synth_patch_t (&bank)[synth_patch_bank_count], const std::string& name);

    // Writes queued and not yet performed (tests wait for 0).
    size_t pendingWrites();
    // Writes performed since the start, and the ones the database refused.
    uint64_t writesDone() const { return done.load(); }
    uint64_t writesFailed() const { return failed.load(); }

    // Called on the message thread after adds landed.
    std::function<void()> onChanged;

private:
    using Write = std::function<bool(morvane_library::patch_library&)>;
    void queue(Write write);
    void work();
    void handleAsyncUpdate() override;

    std::string libraryPath;
    morvane_library::patch_library readConnection;
    bool open = false;
    juce::String problemText, setAsideText;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Write> writes;
    size_t running = 0; // writes taken by the worker and not yet finished
    bool stopping = false;
    std::atomic<uint64_t> done { 0 }, failed { 0 };
    std::thread worker;
};
