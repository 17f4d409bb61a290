#pragma once
// Adding patch, SysEx and bank files to the library, a file or a whole folder at a time.
//
// Meant for a worker thread with a patch_library of its own (opened on the same path as the
// editor's): it commits every `batch_files` files, so a cancel, a crash or a kill keeps all that
// was committed, and the editor's own adds wait at most for one batch (250 files by default,
// about 50 ms of work). Progress and cancel go through import_control_t, whose counters may be
// read from any thread.
#include "library/library.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morvane_library {

// Reads the whole file at `path` into `data`; false with `reason` (the system's words, or "too
// large for a patch or bank file" past four bank files' size) when it cannot. The library's
// imports and the shell tool read files through it.
bool read_patch_or_bank_file(const std::string& path, std::string& data, std::string& reason);

// "1,204": a count with its thousands grouped, as the summary writes it.
std::string thousands(int64_t n);

struct unreadable_file_t
{
    std::string path;
    std::string reason; // "truncated bank file", "not a patch or bank file", ...
};

struct import_summary_t
{
    size_t files = 0;          // patch and bank files read
    size_t sounds_added = 0;   // sounds new to the library
    size_t already_known = 0;  // patches whose sound was kept already
    std::vector<unreadable_file_t> unreadable;
    bool cancelled = false;
    bool failed = false; // the database refused a write; `error` says why and the rest was skipped
    std::string error;

    // "1,204 sounds added, 311 already known, 3 files unreadable" (the last part only when some
    // were; "cancelled" appended when cancelled).
    std::string text() const;
};

struct import_control_t
{
    std::atomic<bool> cancel{false};    // set from any thread; checked before each file
    std::atomic<size_t> total{0};       // files found (known once the folders were walked)
    std::atomic<size_t> done{0};        // files handled so far
    // Called on the importing thread after each commit with the number of files committed.
    std::function<void(size_t committed)> committed;
};

// The files an import of `paths` reads, in order: a path naming a file is taken whatever its
// ending; below a folder (recursively, symbolic links to folders not followed) every file whose
// ending is .morvane-patch, .syx or .morvane-bank, in name order. Paths that do not exist or
// folders that cannot be listed go to `unreadable`.
std::vector<std::string> import_files_of(const std::vector<std::string>& paths, std::vector<unreadable_file_t>& unreadable);

// Reads one file: a bank file gives its places that do not hold the untouched default patch
// (with their places), a patch file or bare patch block its patch (place -1). False with a
// reason when it is neither.
struct file_patch_t
{
    synth_patch_t patch;
    int place;
};
bool read_patch_file(const std::string& path, std::vector<file_patch_t>& out, std::string& reason);

// Adds every patch of `paths` with a `file` appearance at `time_ms`.
import_summary_t import_paths(patch_library& library, const std::vector<std::string>& paths, int64_t time_ms,
                              import_control_t* control = nullptr, size_t batch_files = 250);

} // namespace morvane_library
