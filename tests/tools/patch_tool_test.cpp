// morvane-patch invocations on small fixture files: output, errors and exit status, and the
// files the writing commands leave.
#include "tools/patch_tool/json.h"
#include "tools/patch_tool/tool.h"

#include "link/core/patch_file.h"
#include "patch/cpu_load.h"
#include "patch/init.h"
#include "patch/random.h"
#include "patch/slots.h"
#include "patch/variation.h"
#include "schema/access.h"
#include "tests/support/seeded_patch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one in-process call of the tool leaves behind: its return value and the text it put on its
// two streams, kept together so that a test can check all three.
struct result_t
{
    int status;
    std::string out;
    std::string err;
};

// Calls the tool's entry function directly, without a process or a shell, so an argument such as a
// path with spaces arrives as one string. Both streams start empty on each call, so text from an
// earlier run cannot satisfy a later check.
result_t run(std::vector<std::string> args)
{
    result_t r;
    r.status = morvane_patch::run(args, r.out, r.err);
    return r;
}

// Gives an empty string when the file cannot be opened, so two absent files would compare equal.
// Tests that compare written files therefore assert the status of the writing command first.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

// The stream is a temporary: it is flushed and closed at the end of the statement, so a run() on
// the next line sees the whole file. An existing file is replaced.
void write_file(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

// Gives file names without the folder, leaving out the "." and ".." entries. A folder that cannot
// be opened gives an empty list instead of a failure.
std::vector<std::string> folder_entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    // readdir() promises no order, while the tests compare whole lists and pass the names on to
    // merge. Sorting by bytes puts the zero-padded place numbers in numeric order: "001 ..."
    // before "005 ..." before "200 ...".
    std::sort(names.begin(), names.end());
    return names;
}

// The length of a patch file is known only after writing, so the buffer starts at the largest size
// and is cut to the count the writer returns.
std::string patch_file_bytes(const synth_patch_t& patch)
{
    std::string bytes(synth_patch_file_capacity, '\0');
    bytes.resize(synth_patch_file_write(patch, reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

// A bare block has a fixed size, so unlike the SysEx form nothing is trimmed after writing.
std::string block_bytes(const synth_patch_t& patch)
{
    std::string bytes(synth_patch_block_size, '\0');
    synth_patch_write(patch, reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

// A bank with three patches of their own at places 1, 5 and 200 and the default patch elsewhere.
std::string bank_bytes()
{
    // Static storage keeps this large array off the stack, but it also keeps its contents between
    // calls. The loop therefore resets each place before the three special ones are filled.
    static synth_patch_t patches[synth_patch_bank_count];
    for (synth_patch_t& p : patches)
        p = synth_patch_default();
    // Indexes count from 0 and places from 1, so index 4 is place 5 and index 199 is place 200.
    patches[0] = seeded_random_patch(1, "Glass Bow");
    // The colon, parentheses and slash are there for split, which leaves them out of the file
    // name: this patch becomes "005 Bass old2.morvane-patch" while the name stored inside keeps
    // them.
    patches[4] = seeded_random_patch(2, "Bass: (old)/2");
    patches[199] = seeded_random_patch(3, "Last");
    std::string bytes(synth_bank_file_size, '\0');
    synth_bank_file_write(patches, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// One temporary folder serves all tests of the suite. The fixture files in it are shared, so tests
// only read them; whatever a test wants to write successfully goes into its own subfolder from
// scratch().
class PatchTool : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite. Each broken fixture is made by damaging valid
    // bytes in one way, so the error a test expects has a single cause.
    static void SetUpTestSuite()
    {
        // mkdtemp() replaces the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char folder[] = "/tmp/morvane-patch-test.XXXXXX";
        dir = mkdtemp(folder);
        // The same seed and name are used for the SysEx file, the bare block and place 1 of the
        // bank. That is why diff finds valid.morvane-patch and block.bin equal and why convert can
        // be checked byte for byte.
        const std::string patch = patch_file_bytes(seeded_random_patch(1, "Glass Bow"));
        write_file(dir + "/valid.morvane-patch", patch);
        write_file(dir + "/block.bin", block_bytes(seeded_random_patch(1, "Glass Bow")));
        const std::string bank = bank_bytes();
        write_file(dir + "/bank.morvane-bank", bank);
        write_file(dir + "/truncated.morvane-patch", patch.substr(0, patch.size() / 2));
        // The cut length shows up in the expected message, "1000 of 204800 bytes"; changing one
        // means changing the other.
        write_file(dir + "/truncated.morvane-bank", bank.substr(0, 1000));
        std::string wrong_tag = block_bytes(synth_patch_default());
        // 'X' is byte 0x58, the value the expected error quotes.
        wrong_tag[0] = 'X';
        write_file(dir + "/wrong-tag.bin", wrong_tag);
        std::string newer = block_bytes(synth_patch_default());
        // The second byte is the one reported as the version, in a block as well as in a bank, so
        // 9 here gives "version 9 is newer than this program reads (1)".
        newer[1] = 9;
        write_file(dir + "/newer.bin", newer);
        std::string newer_bank = bank;
        newer_bank[1] = 9;
        write_file(dir + "/newer.morvane-bank", newer_bank);
        // A properly framed SysEx message, from F0 to F7, whose content is no patch. It is refused
        // with the same words as the truncated patch file.
        write_file(dir + "/garbage.syx", "\xF0\x01\x02 not a patch\xF7");
        write_file(dir + "/empty.syx", "");
        // A directory where a file is expected, used both as an input and as an output target.
        mkdir((dir + "/folder").c_str(), 0777);
    }

    // Runs once after the last test and takes the scratch folders along with the fixtures.
    static void TearDownTestSuite() { std::system(("rm -rf '" + dir + "'").c_str()); }

    static std::string path(const std::string& name) { return dir + "/" + name; }

    // A fresh empty folder for the files a test writes.
    std::string scratch(const std::string& name)
    {
        const std::string folder = path(name);
        // mkdir() fails on an existing folder and leaves its files in place, so an older one of
        // the same name has to go first.
        std::system(("rm -rf '" + folder + "'").c_str());
        mkdir(folder.c_str(), 0777);
        return folder;
    }

    // Static because SetUpTestSuite() runs before any fixture object exists, and each test gets an
    // object of its own.
    static std::string dir;
};

std::string PatchTool::dir;

// The two streams are matched differently: out is searched for as a part of the output, so an
// empty one accepts any output, while err must match in full, so an empty one demands silence.
struct invocation_t
{
    std::vector<std::string> args; // "@name" stands for a fixture file
    int status;
    std::string out;               // expected part of stdout
    std::string err;               // expected stderr, "@" for the fixture folder
};

// Every row that names a file to write expects status 2, so the final listing must show exactly
// the fixtures. That listing covers the whole shared folder, so this test has to run before those
// that call scratch(); GoogleTest keeps the order of definition unless told to shuffle. A new
// fixture file must be added to the list as well.
TEST_F(PatchTool, InvocationTable)
{
    const invocation_t table[] = {
        {{"info", "@valid.morvane-patch"}, 0, "@valid.morvane-patch: patch SysEx file\n  Name: Glass Bow\n", ""},
        {{"info", "@block.bin"}, 0, "@block.bin: bare patch block\n  Name: Glass Bow\n", ""},
        {{"info", "@bank.morvane-bank"}, 0, "    5  Bass: (old)/2", ""},
        {{"info", "@bank.morvane-bank"}, 0, "197 of 200 places hold the default patch", ""},
        {{"info", "--json", "@valid.morvane-patch"}, 0, "[{\"file\": \"@valid.morvane-patch\", \"kind\": \"patch SysEx file\", \"name\": \"Glass Bow\"", ""},
        {{"info", "@truncated.morvane-patch"}, 2, "", "morvane-patch: @truncated.morvane-patch: no complete patch in its SysEx messages\n"},
        {{"info", "@truncated.morvane-bank"}, 2, "", "morvane-patch: @truncated.morvane-bank: truncated bank file (1000 of 204800 bytes)\n"},
        {{"info", "@wrong-tag.bin"}, 2, "", "morvane-patch: @wrong-tag.bin: not a patch or bank file (it starts with byte 0x58)\n"},
        {{"info", "@newer.bin"}, 2, "", "morvane-patch: @newer.bin: patch version 9 is newer than this program reads (1)\n"},
        {{"info", "@newer.morvane-bank"}, 2, "", "morvane-patch: @newer.morvane-bank: bank version 9 is newer than this program reads (1)\n"},
        {{"info", "@garbage.syx"}, 2, "", "morvane-patch: @garbage.syx: no complete patch in its SysEx messages\n"},
        {{"info", "@empty.syx"}, 2, "", "morvane-patch: @empty.syx: empty file\n"},
        {{"info", "@folder"}, 2, "", "morvane-patch: @folder: is a directory\n"},
        {{"info", "@missing.syx"}, 2, "", "morvane-patch: @missing.syx: No such file or directory\n"},
        // A bad file among good ones: the good ones are still shown.
        {{"info", "@missing.syx", "@block.bin"}, 2, "@block.bin: bare patch block", "morvane-patch: @missing.syx: No such file or directory\n"},
        {{"diff", "@valid.morvane-patch", "@block.bin"}, 0, "", ""},
        {{"diff", "@valid.morvane-patch", "@bank.morvane-bank"}, 2, "", "morvane-patch: @bank.morvane-bank: cannot compare a bank with a patch\n"},
        {{"diff", "@valid.morvane-patch", "@garbage.syx"}, 2, "", "morvane-patch: @garbage.syx: no complete patch in its SysEx messages\n"},
        {{"convert", "@bank.morvane-bank", "@out.syx"}, 2, "", "morvane-patch: @out.syx: a bank is written only as a .morvane-bank file (use split)\n"},
        {{"convert", "@valid.morvane-patch", "@out.morvane-bank"}, 2, "", "morvane-patch: @out.morvane-bank: a patch is not written as a bank (use merge)\n"},
        {{"convert", "@valid.morvane-patch", "@folder"}, 2, "", "morvane-patch: @folder: is a directory\n"},
        {{"convert", "@valid.morvane-patch", "@nowhere/out.syx"}, 2, "", "morvane-patch: @nowhere/out.syx: No such file or directory\n"},
        {{"split", "@valid.morvane-patch", "@parts"}, 2, "", "morvane-patch: @valid.morvane-patch: not a bank file (split takes a .morvane-bank file)\n"},
        {{"merge", "@out.morvane-bank", "@bank.morvane-bank"}, 2, "", "morvane-patch: @bank.morvane-bank: a bank cannot be a place of a bank\n"},
        {{"merge", "@out.morvane-bank", "201=@block.bin"}, 2, "", "morvane-patch: 201=@block.bin: places run from 1 to 200\n"},
        {{"merge", "@out.morvane-bank", "3=@block.bin", "2=@block.bin", "@block.bin"}, 2, "", "morvane-patch: @block.bin: place 3 is given twice\n"},
        {{"merge", "@out.syx", "@block.bin"}, 2, "", "morvane-patch: @out.syx: a merged bank is written only as a .morvane-bank file\n"},
        {{"random", "--seed", "x", "@out.syx"}, 2, "", "morvane-patch: --seed takes a whole number, not \"x\" (see morvane-patch --help)\n"},
        {{"random", "--seed", "1", "--max-load", "0.5", "@out.syx"}, 2, "", "morvane-patch: @out.syx: no random patch at most 0.5% load in 1000 draws\n"},
        {{"random", "--max-load", "30,5", "@out.syx"}, 2, "", "morvane-patch: --max-load takes a percentage above 0, not \"30,5\" (see morvane-patch --help)\n"},
        {{"mutate", "--seed", "1", "@bank.morvane-bank", "@out.syx"}, 2, "", "morvane-patch: @bank.morvane-bank: a bank, not a patch (split it first)\n"},
        {{"mutate", "--strength", "1.5", "@block.bin", "@out.syx"}, 2, "", "morvane-patch: --strength takes a number from 0 to 1, not \"1.5\" (see morvane-patch --help)\n"},
        {{"mutate", "--seed", "1", "@block.bin", "@out.morvane-bank"}, 2, "", "morvane-patch: @out.morvane-bank: a patch is not written as a bank (use merge)\n"},
        {{"morph", "@block.bin", "@valid.morvane-patch", "@out.syx"}, 2, "", "morvane-patch: morph needs --at T (see morvane-patch --help)\n"},
        {{"morph", "@block.bin", "@garbage.syx", "--at", "0.5", "@out.syx"}, 2, "", "morvane-patch: @garbage.syx: no complete patch in its SysEx messages\n"},
        {{"convert", "--at", "0.5", "@block.bin", "@out.syx"}, 2, "", "morvane-patch: --at belongs to morph (see morvane-patch --help)\n"},
        {{"diff", "--seed", "1", "@block.bin", "@block.bin"}, 2, "", "morvane-patch: --seed belongs to random and mutate (see morvane-patch --help)\n"},
        {{}, 2, "", "morvane-patch: no command given (see morvane-patch --help)\n"},
        {{"frobnicate"}, 2, "", "morvane-patch: unknown command \"frobnicate\" (see morvane-patch --help)\n"},
        {{"diff", "@block.bin"}, 2, "", "morvane-patch: wrong number of arguments for diff (see morvane-patch --help)\n"},
        {{"info", "--colour", "@block.bin"}, 2, "", "morvane-patch: unknown option --colour (see morvane-patch --help)\n"},
        {{"diff", "--json", "@block.bin", "@block.bin"}, 2, "", "morvane-patch: --json belongs to info and library search (see morvane-patch --help)\n"},
        {{"--help"}, 0, "Usage: morvane-patch COMMAND", ""},
        {{"merge", "--help"}, 0, "  merge OUT.morvane-bank FILE...", ""},
    };
    // Replaces each "@", wherever it stands, with the fixture folder and a slash, so
    // "201=@block.bin" keeps its place prefix. The search starts over after each replacement and
    // ends only because the folder's path holds no "@" itself.
    const auto expand = [](std::string text) {
        for (size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, dir + "/");
        return text;
    };
    for (const invocation_t& row : table) {
        std::vector<std::string> args;
        // The row's arguments before expansion, so a failure names the row in the short form used
        // in the table.
        std::string shown;
        for (const std::string& a : row.args) {
            args.push_back(expand(a));
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        const result_t r = run(args);
        // EXPECT and not ASSERT, so one wrong row does not hide the results of those after it.
        EXPECT_EQ(r.status, row.status);
        // find() returns 0 for an empty string, so rows without an expected output pass here
        // whatever was printed.
        EXPECT_NE(r.out.find(expand(row.out)), std::string::npos) << r.out;
        EXPECT_EQ(r.err, expand(row.err));
    }
    // No failed invocation left a file behind, finished or not.
    EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"bank.morvane-bank", "block.bin", "empty.syx", "folder", "garbage.syx",
                                                             "newer.bin", "newer.morvane-bank", "truncated.morvane-bank",
                                                             "truncated.morvane-patch", "valid.morvane-patch", "wrong-tag.bin"}));
}

TEST_F(PatchTool, DiffNamesEachChangedParameterInTheEditorsWords)
{
    const std::string folder = scratch("diff");
    synth_patch_t a = synth_patch_default();
    // Copied before a gets its name, so b keeps the default patch's name, "(empty)", and the name
    // is one of the differences.
    synth_patch_t b = a;
    // Value 64 is shown as 50% against the default's 100%. Slots count from 0, so oscillator slot
    // 1 below is the one reported as OSC2.
    synth_metapatch_access_t{b.modules}.general().general().volume(64);
    synth_patch_name_from_utf8("Louder", a.name);
    // A mapping that appears only in b, and an oscillator whose type changes.
    synth_metapatch_init_slot(b.modules, osc, 1, synth_metapatch_module_osc_bow);
    write_file(folder + "/a.syx", patch_file_bytes(a));
    write_file(folder + "/b.syx", patch_file_bytes(b));

    const result_t r = run({"diff", folder + "/a.syx", folder + "/b.syx"});
    // Status 1 means the patches were compared and differ, 0 that they are the same; 2 is kept for
    // input that cannot be compared, as in the table above.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Name: \"Louder\" \u2192 \"(empty)\"\n"
                     "Patch \u203A Volume: 100% \u2192 50%\n"
                     "OSC2: None \u2192 Bow (replaced)\n");
    EXPECT_EQ(run({"diff", folder + "/b.syx", folder + "/b.syx"}).status, 0);

    // Names are quoted: a blank name and spaces at either end show.
    const std::pair<const char*, const char*> names[] = {{"Pad", "Pad "}, {"", " "}, {"Say \"hi\"", "Pad"}};
    const char* const expected[] = {"Name: \"Pad\" \u2192 \"Pad \"\n", "Name: \"\" \u2192 \" \"\n",
                                    "Name: \"Say \\\"hi\\\"\" \u2192 \"Pad\"\n"};
    for (size_t i = 0; i < std::size(names); ++i) {
        // Drops the volume and oscillator changes made above, so that the name is the only
        // difference and the output is exactly one line. Both names are then set anew, whatever
        // the previous round left in a.
        b = a;
        synth_patch_name_from_utf8(names[i].first, a.name);
        synth_patch_name_from_utf8(names[i].second, b.name);
        write_file(folder + "/a.syx", patch_file_bytes(a));
        write_file(folder + "/c.syx", patch_file_bytes(b));
        EXPECT_EQ(run({"diff", folder + "/a.syx", folder + "/c.syx"}).out, expected[i]);
    }
}

TEST_F(PatchTool, ConvertBetweenFormsKeepsThePatch)
{
    const std::string folder = scratch("convert");
    ASSERT_EQ(run({"convert", path("valid.morvane-patch"), folder + "/p.bin"}).status, 0);
    ASSERT_EQ(run({"convert", folder + "/p.bin", folder + "/p.morvane-patch.syx"}).status, 0);
    // Both results are compared with fixtures written straight through the patch library, not just
    // with each other, so an error that cancels out over the round trip still shows.
    EXPECT_EQ(read_file(folder + "/p.bin"), read_file(path("block.bin")));
    EXPECT_EQ(read_file(folder + "/p.morvane-patch.syx"), read_file(path("valid.morvane-patch")));
    // A bad input leaves an existing target as it was.
    write_file(folder + "/keep.syx", "old");
    EXPECT_EQ(run({"convert", path("garbage.syx"), folder + "/keep.syx"}).status, 2);
    EXPECT_EQ(read_file(folder + "/keep.syx"), "old");
    // The failed convert must leave no partial or temporary file beside the kept one.
    EXPECT_EQ(folder_entries(folder), (std::vector<std::string>{"keep.syx", "p.bin", "p.morvane-patch.syx"}));
}

TEST_F(PatchTool, SplitThenMergeGivesTheBankBackByteForByte)
{
    const std::string folder = scratch("split");
    // The parts folder does not exist yet; split has to create it.
    const result_t split = run({"split", path("bank.morvane-bank"), folder + "/parts"});
    ASSERT_EQ(split.status, 0) << split.err;
    // Without --all only places that differ from the default patch are written, three of the 200
    // here. The number has three digits, and characters unfit for a file name are dropped.
    EXPECT_EQ(folder_entries(folder + "/parts"),
              (std::vector<std::string>{"001 Glass Bow.morvane-patch", "005 Bass old2.morvane-patch", "200 Last.morvane-patch"}));
    // Covers both ways of giving a place: the first file takes place 1 from its "001" prefix, the
    // others are placed by PLACE=. Places that are not named get the default patch, otherwise the
    // comparison with the original bank would fail.
    ASSERT_EQ(run({"merge", folder + "/sparse.morvane-bank", folder + "/parts/001 Glass Bow.morvane-patch",
                   "5=" + folder + "/parts/005 Bass old2.morvane-patch", "200=" + folder + "/parts/200 Last.morvane-patch"})
                  .status,
              0);
    EXPECT_EQ(read_file(folder + "/sparse.morvane-bank"), read_file(path("bank.morvane-bank")));

    // The files as a shell lists them: each takes the place its name starts with.
    std::vector<std::string> listed{"merge", folder + "/listed.morvane-bank"};
    for (const std::string& name : folder_entries(folder + "/parts"))
        listed.push_back(folder + "/parts/" + name);
    ASSERT_EQ(run(listed).status, 0);
    EXPECT_EQ(read_file(folder + "/listed.morvane-bank"), read_file(path("bank.morvane-bank")));
    // A number that names no place is part of an ordinary name: the file takes the next place.
    ASSERT_EQ(std::rename((folder + "/parts/005 Bass old2.morvane-patch").c_str(), (folder + "/parts/0050 Bass.syx").c_str()), 0);
    ASSERT_EQ(std::rename((folder + "/parts/200 Last.morvane-patch").c_str(), (folder + "/parts/201 Last.syx").c_str()), 0);
    // "001" takes place 1. "0050" has a digit too many and 201 lies above the last place, so
    // neither counts as a place number and the two files follow on at places 2 and 3.
    ASSERT_EQ(run({"merge", folder + "/renamed.morvane-bank", folder + "/parts/001 Glass Bow.morvane-patch",
                   folder + "/parts/0050 Bass.syx", folder + "/parts/201 Last.syx"})
                  .status,
              0);
    const std::string renamed = read_file(folder + "/renamed.morvane-bank");
    synth_patch_t places[synth_patch_bank_count];
    ASSERT_TRUE(synth_bank_file_read(places, reinterpret_cast<const uint8_t*>(renamed.data()), renamed.size()));
    // Indexes 1 and 2 are places 2 and 3. The names come from the patch data, so renaming the
    // files did not change them.
    EXPECT_STREQ(places[1].name, "Bass: (old)/2");
    EXPECT_STREQ(places[2].name, "Last");

    // Every place, in order.
    ASSERT_EQ(run({"split", "--all", path("bank.morvane-bank"), folder + "/all"}).status, 0);
    std::vector<std::string> merge{"merge", folder + "/all.morvane-bank"};
    for (const std::string& name : folder_entries(folder + "/all"))
        merge.push_back(folder + "/all/" + name);
    // The command, the target and one file for each of the 200 places.
    ASSERT_EQ(merge.size(), 202u);
    ASSERT_EQ(run(merge).status, 0);
    EXPECT_EQ(read_file(folder + "/all.morvane-bank"), read_file(path("bank.morvane-bank")));
}

TEST_F(PatchTool, RandomIsTheSamePatchForTheSameSeedAndKeepsTheLoadLimit)
{
    const std::string folder = scratch("random");
    ASSERT_EQ(run({"random", "--seed", "7", folder + "/a.syx"}).status, 0);
    ASSERT_EQ(run({"random", "--seed", "7", folder + "/b.syx"}).status, 0);
    ASSERT_EQ(run({"random", "--seed", "8", folder + "/c.syx"}).status, 0);
    // Equal seeds must give equal files to the byte, which includes the stored name; seed 8 guards
    // against the seed being ignored.
    EXPECT_EQ(read_file(folder + "/a.syx"), read_file(folder + "/b.syx"));
    EXPECT_NE(read_file(folder + "/a.syx"), read_file(folder + "/c.syx"));

    for (const char* seed : {"1", "2", "3"}) {
        // Each round writes over the file of the round before, so the name check below also proves
        // that the target was replaced.
        ASSERT_EQ(run({"random", "--seed", seed, "--max-load", "60", folder + "/low.bin"}).status, 0);
        const std::string block = read_file(folder + "/low.bin");
        synth_patch_t patch{};
        ASSERT_TRUE(synth_patch_read(patch, reinterpret_cast<const unsigned char*>(block.data()), block.size()));
        // The load is worked out again from the written file instead of being taken from the
        // tool's output.
        EXPECT_LE(synth_metapatch_cpu_load(patch.modules), 60.0f);
        // The seed becomes part of the name: seed 2 gives "Random 2".
        EXPECT_STREQ(patch.name, (std::string("Random ") + seed).c_str());
    }
    // Below the lightest random draw (about 40 %) the patch loses parts; any decimal works.
    for (const char* load : {"30.5", "25.25"}) {
        SCOPED_TRACE(load);
        ASSERT_EQ(run({"random", "--seed", "4", "--max-load", load, folder + "/light.bin"}).status, 0);
        const std::string block = read_file(folder + "/light.bin");
        synth_patch_t patch{};
        ASSERT_TRUE(synth_patch_read(patch, reinterpret_cast<const unsigned char*>(block.data()), block.size()));
        EXPECT_LE(synth_metapatch_cpu_load(patch.modules), std::stof(load));
        // The first byte of a slot is its module type. Stripping parts to reach the limit must
        // stop short of the first oscillator.
        EXPECT_NE(synth_patch_slot(patch.modules, osc, 0)[0], synth_metapatch_module_osc_none);
    }
    // Without a seed one is drawn and told.
    const result_t drawn = run({"random", folder + "/d.syx"});
    EXPECT_EQ(drawn.status, 0);
    // rfind() with position 0 can match only at the start, so this tests the prefix. The number
    // after it changes from run to run and is not checked.
    EXPECT_EQ(drawn.out.rfind("seed ", 0), 0u);
}

// Reads either form, SysEx or bare block. ASSERT needs a function returning void, so a failed read
// is recorded with EXPECT and the caller carries on with the patch as it then is.
synth_patch_t read_patch(const std::string& path)
{
    const std::string data = read_file(path);
    synth_patch_t patch{};
    EXPECT_TRUE(synth_patch_file_read(reinterpret_cast<const uint8_t*>(data.data()), data.size(), patch)) << path;
    return patch;
}

TEST_F(PatchTool, MutateAndMorphRepeatForTheirSeedAndWriteTheFormTheEndingAsks)
{
    const std::string folder = scratch("vary");
    const synth_patch_t original = read_patch(path("valid.morvane-patch"));
    ASSERT_EQ(run({"mutate", "--seed", "7", path("valid.morvane-patch"), folder + "/a.syx"}).status, 0);
    ASSERT_EQ(run({"mutate", "--seed", "7", path("valid.morvane-patch"), folder + "/b.syx"}).status, 0);
    // Differs from the runs above in seed, strength, input form and output form. The result serves
    // again below as the second patch of the morph.
    ASSERT_EQ(run({"mutate", "--seed", "8", "--strength", "0.6", path("block.bin"), folder + "/c.bin"}).status, 0);
    EXPECT_EQ(read_file(folder + "/a.syx"), read_file(folder + "/b.syx"));
    // A size of exactly one block shows that the .bin ending chose the bare form.
    EXPECT_EQ(read_file(folder + "/c.bin").size(), synth_patch_block_size);
    const synth_patch_t mutant = read_patch(folder + "/a.syx");
    // Compares the module bytes alone, since the name is expected to stay the same.
    EXPECT_NE(std::memcmp(mutant.modules, original.modules, sizeof mutant.modules), 0);
    EXPECT_TRUE(synth_patch_valid(mutant.modules));
    EXPECT_STREQ(mutant.name, original.name);
    // The default locks: volume and colour stay.
    using general_view = synth_metapatch_access_general_general_t;
    for (uint8_t param : {general_view::volume_index, general_view::color_index})
        EXPECT_EQ(synth_patch_slot(mutant.modules, general, 0)[param], synth_patch_slot(original.modules, general, 0)[param]);
    const result_t drawn = run({"mutate", path("valid.morvane-patch"), folder + "/d.syx"});
    EXPECT_EQ(drawn.status, 0);
    EXPECT_EQ(drawn.out.rfind("seed ", 0), 0u);

    // Morph's end points are the patches; between them a valid patch.
    const synth_patch_t other = read_patch(folder + "/c.bin");
    for (const char* t : {"0", "1", "0.5"}) {
        SCOPED_TRACE(t);
        ASSERT_EQ(run({"morph", path("valid.morvane-patch"), folder + "/c.bin", "--at", t, folder + "/m.syx"}).status, 0);
        const synth_patch_t morphed = read_patch(folder + "/m.syx");
        EXPECT_TRUE(synth_patch_valid(morphed.modules));
        if (std::string(t) != "0.5") {
            // At 0 the result must equal the first patch given and at 1 the second, to the byte;
            // rounding in the blend may not show at the ends. At 0.5 only validity is asked for.
            const synth_patch_t& end = std::string(t) == "0" ? original : other;
            EXPECT_EQ(std::memcmp(morphed.modules, end.modules, sizeof end.modules), 0);
        }
    }
}

TEST(PatchToolJson, StringsAreAlwaysValidJson)
{
    const std::pair<std::string, std::string> table[] = {
        {"Bass \"A\"", "\"Bass \\\"A\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"tab\there", "\"tab\\u0009here\""},
        {"20\xC2\xB0", "\"20\xC2\xB0\""},  // valid UTF-8 passes
        {"20\xB0", "\"20\\u00b0\""},       // a lone byte is taken as Latin-1
        {"cut\xC2", "\"cut\\u00c2\""},     // a sequence cut short
    };
    for (const auto& [text, json] : table)
        EXPECT_EQ(morvane_patch::json_string(text), json) << text;
}

} // namespace
