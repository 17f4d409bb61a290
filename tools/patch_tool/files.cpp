/*
 * Turns file contents into patches and patches back into file contents, with short error texts
 * that leave the path to the caller. load() reads the whole file, picks the form by its first
 * byte, and checks size and version before the schema's readers see the data, so that a precise
 * reason comes ahead of a general one. For output the form follows the file's name instead:
 * output_kind_of() picks it, patch_bytes() builds the bytes and write_atomically() stores them.
 */
#include "tools/patch_tool/files.h"

#include "library/import.h"
#include "link/core/patch_file.h"
#include "schema/metapatch.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace morvane_patch {

namespace {

// Two digits at least, so 10 gives "0x0A". The buffer has room for any single byte.
std::string hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

bool read_all(const std::string& path, std::string& data, std::string& error)
{
    struct stat info{};
    if (stat(path.c_str(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a directory";
        return false;
    }
    return morvane_library::read_patch_or_bank_file(path, data, error);
}

// A block's second byte is its version; the reader refuses versions newer than the schema's.
bool version_known(const std::string& data, const char* what, std::string& error)
{
    // Needs at least two bytes in `data`; load() checks the block size before it calls this. The
    // cast keeps bytes from 0x80 up positive where char is signed.
    const unsigned version = static_cast<unsigned char>(data[1]);
    if (version <= synth_metapatch_version)
        return true;
    error = std::string(what) + " version " + std::to_string(version) + " is newer than this program reads ("
            + std::to_string(synth_metapatch_version) + ")";
    return false;
}

} // namespace

const char* kind_text(file_kind kind)
{
    switch (kind) {
    case file_kind::patch_sysex: return "patch SysEx file";
    case file_kind::patch_block: return "bare patch block";
    case file_kind::bank: return "bank file";
    }
    return "";
}

// `out` is changed only after a reader has accepted the data, so a failed load leaves it as it
// was.
bool load(const std::string& path, loaded_t& out, std::string& error)
{
    std::string data;
    if (!read_all(path, data, error))
        return false;
    if (data.empty()) {
        error = "empty file";
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const uint8_t tag = bytes[0];
    if (tag == synth_patch_bank_block_tag) {
        if (data.size() < synth_bank_file_read_size) {
            error = "truncated bank file (" + std::to_string(data.size()) + " of " + std::to_string(synth_bank_file_size)
                    + " bytes)";
            return false;
        }
        if (!version_known(data, "bank", error))
            return false;
        // Filled apart from `out` and moved in only when the whole bank has been read.
        auto bank = std::make_unique<bank_t>();
        if (!synth_bank_file_read(bank->patches, bytes, data.size())) {
            error = "not a valid bank file";
            return false;
        }
        out.kind = file_kind::bank;
        out.bank = std::move(bank);
        return true;
    }
    // Only a bare block has its size and version checked here; any other first byte goes straight
    // to synth_patch_file_read().
    if (tag == synth_patch_block_tag) {
        if (data.size() < synth_patch_block_size) {
            error = "truncated patch block (" + std::to_string(data.size()) + " of "
                    + std::to_string(synth_patch_block_size) + " bytes)";
            return false;
        }
        if (!version_known(data, "patch", error))
            return false;
    }
    synth_patch_t patch{};
    if (!synth_patch_file_read(bytes, data.size(), patch)) {
        // 0xF0 is the MIDI status byte that starts a SysEx message, so such a file has the right
        // form but lacks a full patch.
        error = tag == 0xF0 ? "no complete patch in its SysEx messages"
                            : "not a patch or bank file (it starts with byte " + hex(tag) + ")";
        return false;
    }
    out.kind = tag == synth_patch_block_tag ? file_kind::patch_block : file_kind::patch_sysex;
    out.patch = patch;
    // Drops a bank left from an earlier load into the same object, so `bank` agrees with `kind`.
    out.bank.reset();
    return true;
}

bool write_atomically(const std::string& path, const void* data, size_t size, std::string& error)
{
    const size_t slash = path.rfind('/');
    // "a.syx" gives ".", "/a.syx" gives "/", and "dir/a.syx" gives "dir".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) {
        error = "no file name";
        return false;
    }
    struct stat info{};
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = "is a directory";
        return false;
    }
    // The folder is shared with the target because rename() cannot cross file systems. mkstemp()
    // replaces the X's in place, so `temporary` then holds the real name.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; the result gets the mode a new file would get.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives the
    // file mode 0644.
    umask(mask);
    bool written = fchmod(fd, 0666 & ~mask) == 0;
    const auto* bytes = static_cast<const char*>(data);
    // write() may take fewer bytes than asked, so the loop goes on from `done`; an interrupted
    // call is repeated.
    for (size_t done = 0; written && done < size;) {
        const ssize_t n = write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        if (written)
            done += size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    written = written && fsync(fd) == 0;
    const int saved = errno;
    // close() stands first so that the descriptor is released even after a failed write.
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    // If `written` is still true, rename() was the call that failed and errno is its own. The text
    // is taken before unlink() can change errno.
    error = std::strerror(written ? errno : saved);
    unlink(temporary.c_str());
    return false;
}

output_kind output_kind_of(const std::string& path)
{
    switch (synth_file_kind_of(path.c_str(), path.size())) {
    case synth_file_kind::bank: return output_kind::bank;
    case synth_file_kind::patch: return output_kind::patch_sysex;
    case synth_file_kind::other: break;
    }
    return output_kind::patch_block;
}

std::string patch_bytes(const synth_patch_t& patch, output_kind kind)
{
    std::string bytes(kind == output_kind::patch_block ? synth_patch_block_size : synth_patch_file_capacity, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    // The string starts at the largest size the form may need and is cut to the length the writer
    // returns. The writer runs before resize(), so bytes.size() is still the full capacity in its
    // call.
    bytes.resize(kind == output_kind::patch_block ? synth_patch_write(patch, out)
                                                  : synth_patch_file_write(patch, out, bytes.size()));
    return bytes;
}

} // namespace morvane_patch
