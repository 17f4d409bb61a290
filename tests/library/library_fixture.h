/*
 * Gives each test a library database in a folder of its own, plus helpers that turn patches and
 * banks into file bytes and move bytes to and from disk. The fixture opens the library in SetUp
 * and stops the test there if the open does not return ok. The folder is declared before the
 * library, so on destruction the library goes first and the folder is deleted after it.
 */
#pragma once
// A library in a fresh temporary folder, and patches to put in it.
#include "library/library.h"
#include "link/core/patch_file.h"
#include "patch/init.h"
#include "patch/random.h"
#include "tests/support/seeded_patch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace library_test {

inline void write_file(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string patch_file_bytes(const synth_patch_t& patch)
{
    // The buffer starts at the full capacity, and the resize cuts it to the length the writer
    // returned.
    std::string bytes(synth_patch_file_capacity, '\0');
    bytes.resize(synth_patch_file_write(patch, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

inline std::string bank_file_bytes(const synth_patch_t (&bank)[synth_patch_bank_count])
{
    std::string bytes(synth_bank_file_size, '\0');
    synth_bank_file_write(bank, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// A temporary folder, removed with everything in it at the end.
class temp_folder
{
public:
    temp_folder()
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/morvane-library-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~temp_folder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class library_fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const morvane_library::open_status_t status = library.open(path());
        ASSERT_EQ(status.result, morvane_library::open_result::ok) << status.message;
    }
    std::string path() const { return folder / "library.sqlite3"; }

    temp_folder folder;
    morvane_library::patch_library library;
};

} // namespace library_test
