/*
 * Keeps a patch library on disk without making the caller wait for its writes. The constructor
 * opens one connection for reading and, if that works, starts a worker thread which opens a second
 * connection for writing. The add methods wrap their data in a closure and queue it; the worker
 * runs the closures one by one, in the order queued. The mutex guards the queue, the running count
 * and the stop flag. After each write an asynchronous update calls onChanged on the message
 * thread.
 */
#include "editor/editor_library.h"

#include "library/import.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace morvane_library;

int64_t nowMs()
{
    return juce::Time::currentTimeMillis();
}

} // namespace

MVEEditorLibrary::MVEEditorLibrary(const std::string& path) : libraryPath(path)
{
    // Returning here leaves `open` false and no worker started, so queue() drops whatever is added
    // later.
    if (path.empty()) {
        problemText = "The library has no place to live: neither MORVANE_LIBRARY nor HOME is set.";
        return;
    }
    const auto status = readConnection.open(path);
    switch (status.result) {
    case open_result::ok:
        open = true;
        break;
    case open_result::set_aside:
        open = true;
        setAsideText = juce::String::fromUTF8(status.message.c_str());
        break;
    case open_result::newer:
    case open_result::unwritable:
    case open_result::failed:
        problemText = juce::String::fromUTF8(status.message.empty() ? readConnection.last_error().c_str()
                                                                    : status.message.c_str());
        if (problemText.isEmpty())
            problemText = "The library " + juce::String::fromUTF8(path.c_str()) + " cannot be opened.";
        return;
    }
    // Checkpoints take tens of milliseconds on a large file: the worker's connection runs them.
    readConnection.set_automatic_checkpoints(false);
    worker = std::thread([this] { work(); });
}

// Blocks until the worker has written everything still queued, so closing can take as long as
// those writes do.
MVEEditorLibrary::~MVEEditorLibrary()
{
    if (worker.joinable()) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            // Set under the mutex, so the worker cannot miss the wake-up between testing its
            // condition and going to sleep.
            stopping = true;
        }
        wake.notify_all();
        worker.join();
    }
    // Only after the join, when no write can trigger another update; a pending one would otherwise
    // call into a destroyed object.
    cancelPendingUpdate();
}

void MVEEditorLibrary::queue(Write write)
{
    if (!open)
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        writes.push_back(std::move(write));
    }
    wake.notify_one();
}

size_t MVEEditorLibrary::pendingWrites()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Counts the write in progress too: with three queued and one taken out, this is 2 + 1 = 3.
    return writes.size() + running;
}

void MVEEditorLibrary::work()
{
    patch_library connection;
    const auto status = connection.open(libraryPath);
    const bool usable = status.result == open_result::ok;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !writes.empty(); });
        if (writes.empty())
            break; // stopping, and everything queued is written
        auto write = std::move(writes.front());
        writes.pop_front();
        running = 1;
        lock.unlock();
        // Runs unlocked, so callers can queue more during a slow write. Without a usable
        // connection the write is skipped and counted as failed, and the queue still empties.
        const bool ok = usable && write(connection);
        (ok ? done : failed).fetch_add(1);
        if (!ok && usable)
            std::fprintf(stderr, "Morvane Editor: the library refused a write: %s\n", connection.last_error().c_str());
        // Updates triggered before the message thread gets to them merge, so several writes may
        // give one onChanged.
        triggerAsyncUpdate();
        lock.lock();
        running = 0;
    }
}

void MVEEditorLibrary::handleAsyncUpdate()
{
    if (onChanged)
        onChanged();
}

// What goes in -------------------------------------------------------------------------------

void MVEEditorLibrary::add(const synth_patch_t& patch, const appearance_t& where)
{
    queue([patch, where](patch_library& library) { return library.add(patch, where); });
}

void MVEEditorLibrary::addReceived(const synth_patch_t& patch, int place)
{
    add(patch, appearance_t::bank(appearance_kind::received, place, nowMs()));
}

void MVEEditorLibrary::addSaved(const synth_patch_t& patch, int place)
{
    add(patch, appearance_t::bank(appearance_kind::saved, place, nowMs()));
}

void MVEEditorLibrary::addDraft(const synth_patch_t& patch, int place)
{
    add(patch, appearance_t::draft(place, nowMs()));
}

void MVEEditorLibrary::addVariation(const synth_patch_t& patch, const sound_hash_t* parents, int count,
                                    const synth_patch_lineage_t& lineage)
{
    add(patch, appearance_t::variation(parents, std::clamp(count, 0, 2), lineage, nowMs()));
}

void MVEEditorLibrary::addFile(const std::string& path)
{
    // Taken now, so the entry carries the time of the request rather than of the write.
    const int64_t time = nowMs();
    queue([path, time](patch_library& library) {
        const auto summary = import_paths(library, { path }, time);
        return !summary.failed;
    });
}

void MVEEditorLibrary::addBackup(const synth_patch_t (&bank)[synth_patch_bank_count], const std::string& name)
{
    // 200 KB: shared by the queued write rather than copied with it.
    struct Bank {
        synth_patch_t patches[synth_patch_bank_count];
    };
    auto copy = std::make_shared<Bank>();
    // Copied before returning, because the write runs later, when the caller's array may have
    // changed or gone.
    std::copy(bank, bank + synth_patch_bank_count, copy->patches);
    const int64_t time = nowMs();
    queue([copy, name, time](patch_library& library) { return library.add_backup(copy->patches, name, time); });
}
