/*
 * Expands the given paths into a flat list of files, reads each as a bank or a patch according to
 * its first byte, and adds the patches to the library in batches. A file that cannot be read or
 * recognised is noted with its reason and passed over, while a refusal by the library ends the
 * import.
 */
#include "library/import.h"

#include "link/core/patch_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane_library {

namespace {

// Larger files are neither patches nor banks; reading stops there.
constexpr size_t read_limit = 4 * synth_bank_file_size;

// The names are collected and the folder closed before any recursion, so a deep tree does not hold
// one open directory per level. Sorting makes the order independent of what readdir returns. A
// folder that cannot be listed is reported, and the walk goes on with its siblings.
void walk(const std::string& folder, std::vector<std::string>& files, std::vector<unreadable_file_t>& unreadable)
{
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        unreadable.push_back({folder, std::strerror(errno)});
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
        struct stat info{};
        if (lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            walk(path, files, unreadable);
            continue;
        }
        // A link to a file is read; a link to a folder is not followed (it may loop).
        if (S_ISLNK(info.st_mode) && (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)))
            continue;
        if (S_ISREG(info.st_mode) && synth_file_kind_of(name.c_str(), name.size()) != synth_file_kind::other)
            files.push_back(path);
    }
}


} // namespace

bool read_patch_or_bank_file(const std::string& path, std::string& data, std::string& reason)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    data.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        data.append(buffer, size_t(n));
        // Checked after every chunk, so an endless or huge file is given up at most one buffer
        // past the limit. On failure data may hold the part read so far.
        if (data.size() > read_limit) {
            reason = "too large for a patch or bank file";
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

std::string thousands(int64_t n)
{
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 1204 three are left at
        // index 1, giving 1,204. The minus test keeps -204 from becoming -,204.
        if (i > 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string import_summary_t::text() const
{
    std::string out = thousands(int64_t(sounds_added)) + (sounds_added == 1 ? " sound" : " sounds") + " added, " +
                      thousands(int64_t(already_known)) + " already known";
    if (!unreadable.empty())
        out += ", " + thousands(int64_t(unreadable.size())) + (unreadable.size() == 1 ? " file" : " files") + " unreadable";
    if (cancelled)
        out += " (cancelled)";
    return out;
}

// stat follows links, so a link to a folder named here is walked, unlike one met inside a folder.
// Duplicates stay: a file reached through two paths is listed twice.
std::vector<std::string> import_files_of(const std::vector<std::string>& paths, std::vector<unreadable_file_t>& unreadable)
{
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        struct stat info{};
        if (stat(path.c_str(), &info) != 0)
            unreadable.push_back({path, std::strerror(errno)});
        else if (S_ISDIR(info.st_mode))
            walk(path, files, unreadable);
        else
            files.push_back(path);
    }
    return files;
}

bool read_patch_file(const std::string& path, std::vector<file_patch_t>& out, std::string& reason)
{
    out.clear();
    std::string data;
    if (!read_patch_or_bank_file(path, data, reason))
        return false;
    if (data.empty()) {
        reason = "empty file";
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    if (bytes[0] == synth_patch_bank_block_tag) {
        struct bank_t
        {
            synth_patch_t patches[synth_patch_bank_count];
        };
        // A whole bank of unpacked patches sits on the heap, not on the calling thread's stack,
        // and is freed on every return.
        const auto bank = std::make_unique<bank_t>();
        if (!synth_bank_file_read(bank->patches, bytes, data.size())) {
            reason = data.size() < synth_bank_file_read_size ? "truncated bank file" : "not a readable bank file";
            return false;
        }
        // Untouched places are skipped but the others keep their index, so places can have gaps. A
        // bank with only untouched places is still a success, with an empty out.
        for (size_t i = 0; i < synth_patch_bank_count; ++i)
            if (!synth_patch_is_empty(bank->patches[i]))
                out.push_back({bank->patches[i], int(i)});
        return true;
    }
    synth_patch_t patch;
    if (!synth_patch_file_read(bytes, data.size(), patch)) {
        reason = bytes[0] == 0xF0 ? "no complete patch in its SysEx messages" : "not a patch or bank file";
        return false;
    }
    out.push_back({patch, -1});
    return true;
}

import_summary_t import_paths(patch_library& library, const std::vector<std::string>& paths, int64_t time_ms,
                              import_control_t* control, size_t batch_files)
{
    import_summary_t summary;
    const std::vector<std::string> files = import_files_of(paths, summary.unreadable);
    if (control != nullptr)
        control->total = files.size();
    if (batch_files == 0)
        batch_files = 1;
    std::vector<file_patch_t> patches;
    size_t in_batch = 0, committed = 0;
    // in_batch counts the files in the open transaction, so zero means there is nothing to commit.
    // The callback runs only once the database has accepted the commit, and gets the running
    // total, not the size of this batch.
    const auto commit = [&] {
        if (in_batch == 0)
            return true;
        if (!library.commit_batch()) {
            summary.failed = true;
            summary.error = library.last_error();
            return false;
        }
        committed += in_batch;
        in_batch = 0;
        if (control != nullptr && control->committed)
            control->committed(committed);
        return true;
    };
    for (size_t i = 0; i < files.size(); ++i) {
        // Cancelling leaves the loop instead of returning, so the commit after it still keeps the
        // files already added to the open batch.
        if (control != nullptr && control->cancel.load()) {
            summary.cancelled = true;
            break;
        }
        std::string reason;
        if (!read_patch_file(files[i], patches, reason)) {
            summary.unreadable.push_back({files[i], reason});
        } else {
            // The batch opens only when a file has been read successfully, so a run of unreadable
            // files at the start takes no write lock.
            if (in_batch == 0 && !library.begin_batch()) {
                summary.failed = true;
                summary.error = library.last_error();
                return summary;
            }
            ++summary.files;
            for (const file_patch_t& p : patches) {
                add_result_t added;
                if (!library.add(p.patch, appearance_t::in_file(files[i], p.place, time_ms), &added)) {
                    // The error is copied before the rollback, which discards the current batch
                    // only; batches committed earlier stay in the library.
                    summary.failed = true;
                    summary.error = library.last_error();
                    library.rollback_batch();
                    return summary;
                }
                ++(added.added ? summary.sounds_added : summary.already_known);
            }
            ++in_batch;
        }
        if (control != nullptr)
            control->done = i + 1;
        // Only readable files count towards a batch: with a size of 250, 600 of them are committed
        // at 250, at 500 and, after the loop, at 600.
        if (in_batch >= batch_files && !commit())
            return summary;
    }
    commit();
    return summary;
}

} // namespace morvane_library
