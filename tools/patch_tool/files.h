#pragma once
// Reading patch and bank files with a reason for every refusal, and writing files whole or not
// at all.
#include "patch/patch.h"

#include <memory>
#include <string>

namespace morvane_patch {

enum class file_kind { patch_sysex, patch_block, bank };
const char* kind_text(file_kind kind);

struct bank_t
{
    synth_patch_t patches[synth_patch_bank_count];
};

struct loaded_t
{
    file_kind kind = file_kind::patch_sysex;
    synth_patch_t patch{};        // a patch file's patch
    std::unique_ptr<bank_t> bank; // a bank file's patches

    bool is_bank() const { return kind == file_kind::bank; }
};

// Reads `path`; on failure `error` says what is wrong in a few words (without the path).
bool load(const std::string& path, loaded_t& out, std::string& error);

// Writes `size` bytes to `path` through a temporary file in the same folder that is renamed over
// the target once complete; on failure nothing is left behind and `error` says why.
bool write_atomically(const std::string& path, const void* data, size_t size, std::string& error);

// What a file name asks to be written, by its ending: a bank, a patch file of SysEx messages, or
// (any other ending) a bare patch block.
enum class output_kind { bank, patch_sysex, patch_block };
output_kind output_kind_of(const std::string& path);

// The bytes of a patch in the form `kind` asks for (not `bank`).
std::string patch_bytes(const synth_patch_t& patch, output_kind kind);

} // namespace morvane_patch
