// morvane-patch library ...: add, search, export and stats on a library in a temporary folder.
#include "tools/patch_tool/tool.h"

#include "library/identity.h"
#include "library/sqlite.h"
#include "link/core/patch_file.h"
#include "patch/init.h"
#include "patch/random.h"
#include "tests/support/seeded_patch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct result_t
{
    int status;
    std::string out;
    std::string err;
};

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// Each test starts with a folder that holds two good patch files and a broken one. The library
// lies in a subfolder that SetUp does not create, so the first command that needs it has to make
// it. Commands run inside the test process and their output is caught in strings.
class LibraryTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/morvane-library-tool-XXXXXX";
        dir = mkdtemp(pattern);
        mkdir((dir + "/patches").c_str(), 0755);
        // The seeds are fixed, so both patches, and with them their hashes, are the same on each
        // run.
        glass = seeded_random_patch(1, "Glass Bow");
        bass = seeded_random_patch(2, "Deep Bass");
        write(dir + "/patches/glass.morvane-patch", glass);
        write(dir + "/patches/bass.syx", bass);
        // A SysEx start byte with no complete patch behind it, which the tool has to report while
        // it still adds the other files.
        std::ofstream(dir + "/patches/broken.syx", std::ios::binary) << "\xF0\x00";
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    static void write(const std::string& path, const synth_patch_t& patch)
    {
        std::string bytes(synth_patch_file_capacity, '\0');
        bytes.resize(synth_patch_file_write(patch, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
        std::ofstream(path, std::ios::binary) << bytes;
    }
    result_t run(std::vector<std::string> args)
    {
        // The option goes in after the first word, so library add x becomes library --library
        // <path> add x. The list must therefore hold at least one word.
        args.insert(args.begin() + 1, {"--library", dir + "/lib/library.sqlite3"});
        result_t r;
        r.status = morvane_patch::run(args, r.out, r.err);
        return r;
    }

    std::string dir;
    synth_patch_t glass, bass;
};

} // namespace

TEST_F(LibraryTool, AddSearchExportStats)
{
    result_t r = run({"library", "add", dir + "/patches"});
    EXPECT_EQ(r.status, 2); // the broken file is bad input; the others are added
    EXPECT_EQ(r.out, "2 sounds added, 0 already known, 1 file unreadable\n");
    EXPECT_EQ(r.err, "morvane-patch: " + dir + "/patches/broken.syx: no complete patch in its SysEx messages\n");
    r = run({"library", "add", dir + "/patches/glass.morvane-patch"});
    EXPECT_EQ(r.status, 0);
    // The file is known by now, and the part about unreadable files is left out when there are
    // none.
    EXPECT_EQ(r.out, "0 sounds added, 1 already known\n");

    const std::string glass_hash = morvane_library::hash_text(morvane_library::sound_hash(glass));
    r = run({"library", "search", "glass"});
    EXPECT_EQ(r.status, 0);
    // A result is one line with fields separated by tabs: the name comes first and the hash last,
    // after a field that ends in a percent sign.
    ASSERT_EQ(r.out.substr(0, r.out.find('\t')), "Glass Bow");
    EXPECT_NE(r.out.find("%\t" + glass_hash + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    r = run({"library", "search", "--json", "dee"});
    EXPECT_EQ(r.status, 0);
    // The 22 characters are the opening of the JSON up to "Deep Bas". The word "dee" finds Deep
    // Bass as a prefix.
    EXPECT_EQ(r.out.substr(0, 22), "[\n  {\"name\": \"Deep Bas");
    EXPECT_NE(r.out.find("\"hash\": \"" + morvane_library::hash_text(morvane_library::sound_hash(bass)) + "\""),
              std::string::npos);
    // Query syntax is searched as text.
    for (const char* word : {"\"", "NEAR(", "*", "-", "%", "glass)"}) {
        r = run({"library", "search", word});
        // The status alone is checked, as a search that finds nothing is also a success.
        EXPECT_EQ(r.status, 0) << word << r.err;
    }
    r = run({"library", "search", "--json", "nothing-like-this"});
    EXPECT_EQ(r.out, "[]\n");

    r = run({"library", "export", glass_hash, dir + "/out.morvane-patch"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The export must give back the same bytes as the file that was added, name and colour
    // included.
    EXPECT_EQ(read_file(dir + "/out.morvane-patch"), read_file(dir + "/patches/glass.morvane-patch"));

    r = run({"library", "stats"});
    EXPECT_EQ(r.status, 0);
    // Glass was added twice from the same path, which counts as one appearance, so the two sounds
    // have two in total.
    EXPECT_NE(r.out.find("sounds       2\nappearances  2\nbackups      0\nfile size    "), std::string::npos) << r.out;
}

TEST_F(LibraryTool, BadInput)
{
    const std::string lib = dir + "/lib/library.sqlite3";
    // This has the form of a hash, so it passes the check that refuses "abc" and fails later, when
    // no sound is found for it.
    const std::string zero_hash(32, '0');
    struct case_t
    {
        std::vector<std::string> args;
        std::string err;
    };
    // Each case must end with status 2 and exactly this text. The path of the library is put in by
    // run, so the first case reaches the tool with the option but without a command.
    const case_t cases[] = {
        {{"library"}, "morvane-patch: library needs add, search, export or stats (see morvane-patch --help)\n"},
        {{"library", "remove"}, "morvane-patch: unknown library command \"remove\" (see morvane-patch --help)\n"},
        {{"library", "add"}, "morvane-patch: library add needs files or folders (see morvane-patch --help)\n"},
        {{"library", "search"}, "morvane-patch: library search needs words (see morvane-patch --help)\n"},
        {{"library", "stats", "x"}, "morvane-patch: library stats takes no arguments (see morvane-patch --help)\n"},
        {{"library", "--json", "stats"}, "morvane-patch: --json belongs to info and library search (see morvane-patch --help)\n"},
        {{"library", "export", "abc", dir + "/x.syx"},
         "morvane-patch: \"abc\" is not a sound's hash (32 hex digits, as library search shows)\n"},
        {{"library", "export", zero_hash, dir + "/x.syx"}, "morvane-patch: no sound " + zero_hash + " in the library\n"},
        {{"library", "add", dir + "/missing"}, "morvane-patch: " + dir + "/missing: No such file or directory\n"},
    };
    for (const case_t& c : cases) {
        const result_t r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args.back();
        EXPECT_EQ(r.err, c.err);
    }
    result_t r;
    r.status = morvane_patch::run({"info", "--library", lib, dir + "/patches/bass.syx"}, r.out, r.err);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "morvane-patch: --library belongs to library (see morvane-patch --help)\n");

    // A library from a newer program is refused and left as it was.
    const std::string newer = dir + "/newer.sqlite3";
    {
        // The block closes the connection before the file is read for the comparison.
        morvane_library::sql_connection db;
        ASSERT_EQ(db.open(newer, true, 1000), 0);
        ASSERT_EQ(db.exec("CREATE TABLE t (x); PRAGMA user_version = 9"), 0);
    }
    const std::string before = read_file(newer);
    r = {};
    // Calls the tool directly, since the helper would add the path of the fixture's own library.
    r.status = morvane_patch::run({"library", "--library", newer, "stats"}, r.out, r.err);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("was written by a newer version of the editor"), std::string::npos) << r.err;
    EXPECT_EQ(read_file(newer), before);
}

TEST_F(LibraryTool, PathFromEnvironment)
{
    const std::string lib = dir + "/env/library.sqlite3";
    setenv("MORVANE_LIBRARY", lib.c_str(), 1);
    result_t r;
    // No --library is given here, so the path has to come from the environment variable.
    r.status = morvane_patch::run({"library", "add", dir + "/patches/bass.syx"}, r.out, r.err);
    // Unset before the checks, so the variable does not reach other tests in this process.
    unsetenv("MORVANE_LIBRARY");
    EXPECT_EQ(r.status, 0) << r.err;
    struct stat info{};
    // The folder env was not there before, so finding the file shows that the tool created both.
    EXPECT_EQ(stat(lib.c_str(), &info), 0);
}
