// Folder import: what it reads, what it counts, cancel; and the library under a second writer
// and under a kill in the middle of an import.
#include "library_fixture.h"

#include "library/import.h"
#include "library/sqlite.h"

#include <sqlite3.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvane_library;
using namespace library_test;

namespace {

// `count` patch files of distinct sounds in `folder`, named so that name order is creation order.
std::vector<synth_patch_t> write_patch_files(const std::string& folder, size_t count, uint64_t seed)
{
    std::vector<synth_patch_t> patches;
    for (size_t i = 0; i < count; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "%05zu.morvane-patch", i);
        patches.push_back(seeded_random_patch(seed + i, ("Sound " + std::to_string(i)).c_str()));
        write_file(folder + "/" + name, patch_file_bytes(patches.back()));
    }
    return patches;
}

std::string integrity(const std::string& path)
{
    sql_connection db;
    if (db.open(path, false, 5000) != SQLITE_OK)
        return "cannot open: " + db.error_text();
    sql_statement check;
    if (check.prepare(db, "PRAGMA integrity_check") != SQLITE_OK || check.step() != SQLITE_ROW)
        return "cannot check: " + db.error_text();
    return std::string(check.column_text(0));
}

} // namespace

TEST_F(library_fixture, FolderImportCountsAndNamesUnreadableFiles)
{
    const std::string in = folder / "in";
    mkdir(in.c_str(), 0755);
    mkdir((in + "/sub").c_str(), 0755);
    const synth_patch_t a = seeded_random_patch(1, "Alpha"), b = seeded_random_patch(2, "Beta");
    write_file(in + "/a.morvane-patch", patch_file_bytes(a));
    write_file(in + "/sub/b.SYX", patch_file_bytes(b));
    write_file(in + "/sub/a again.syx", patch_file_bytes(a));
    static synth_patch_t bank[synth_patch_bank_count];
    for (synth_patch_t& p : bank)
        p = synth_patch_default();
    bank[0] = seeded_random_patch(3, "Gamma");
    bank[7] = b;
    bank[199] = seeded_random_patch(4, "Delta");
    write_file(in + "/sub/live.morvane-bank", bank_file_bytes(bank));
    write_file(in + "/short.morvane-bank", bank_file_bytes(bank).substr(0, 5000));
    write_file(in + "/noise.syx", "\xF0\x01\x02");
    write_file(in + "/empty.morvane-patch", "");
    write_file(in + "/notes.txt", "not a patch, and not looked at");
    symlink(in.c_str(), (in + "/sub/loop").c_str());

    import_control_t control;
    std::vector<size_t> commits;
    control.committed = [&](size_t n) { commits.push_back(n); };
    const import_summary_t summary = import_paths(library, {in, folder / "missing"}, 5000, &control, 2);
    EXPECT_FALSE(summary.failed) << summary.error;
    EXPECT_EQ(summary.files, 4u);
    EXPECT_EQ(summary.sounds_added, 4u);   // Alpha, Beta, Gamma, Delta
    EXPECT_EQ(summary.already_known, 2u);  // Alpha again, Beta in the bank
    ASSERT_EQ(summary.unreadable.size(), 4u);
    std::vector<std::string> unreadable;
    for (const unreadable_file_t& u : summary.unreadable)
        unreadable.push_back(u.path.substr(u.path.rfind('/') + 1) + ": " + u.reason);
    std::sort(unreadable.begin(), unreadable.end());
    EXPECT_EQ(unreadable, (std::vector<std::string>{"empty.morvane-patch: empty file", "missing: No such file or directory",
                                                    "noise.syx: no complete patch in its SysEx messages",
                                                    "short.morvane-bank: truncated bank file"}));
    EXPECT_EQ(summary.text(), "4 sounds added, 2 already known, 4 files unreadable");
    EXPECT_EQ(control.total.load(), 7u);
    EXPECT_EQ(control.done.load(), 7u);
    EXPECT_EQ(commits, (std::vector<size_t>{2, 4}));

    // The bank's places are appearances with their place.
    sound_row_t row;
    ASSERT_TRUE(library.find(sound_hash(bank[199]), row));
    std::vector<appearance_row_t> seen;
    ASSERT_TRUE(library.appearances_of(row.id, seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].where.place, 199);
    EXPECT_EQ(seen[0].where.path, in + "/sub/live.morvane-bank");

    // Again: everything is known.
    const import_summary_t again = import_paths(library, {in}, 6000);
    EXPECT_EQ(again.text(), "0 sounds added, 6 already known, 3 files unreadable");

    import_summary_t big;
    big.sounds_added = 1204;
    big.already_known = 311;
    big.unreadable.resize(1);
    big.cancelled = true;
    EXPECT_EQ(big.text(), "1,204 sounds added, 311 already known, 1 file unreadable (cancelled)");
}

TEST_F(library_fixture, CancelledImportKeepsWhatWasCommitted)
{
    const std::string in = folder / "in";
    mkdir(in.c_str(), 0755);
    write_patch_files(in, 30, 100);
    import_control_t control;
    // Cancel from the commit callback after the first batch, as another thread would.
    control.committed = [&](size_t) { control.cancel = true; };
    const import_summary_t summary = import_paths(library, {in}, 1, &control, 10);
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.files, 10u);
    EXPECT_EQ(library.count({}), 10);
}

// Two programs writing at once wait for each other instead of failing with "database is locked".
TEST_F(library_fixture, TwoWritersAtOnce)
{
    constexpr int each = 150;
    library.close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        patch_library other;
        bool ok = other.open(path()).result == open_result::ok;
        for (int i = 0; ok && i < each; ++i)
            ok = other.add(seeded_random_patch(10000 + uint64_t(i), "Child"), appearance_t::draft(i % 200, i));
        if (!ok)
            std::fprintf(stderr, "child: %s\n", other.last_error().c_str());
        _exit(ok ? 0 : 1);
    }
    ASSERT_EQ(library.open(path()).result, open_result::ok);
    // A second connection in this process too, with a long batch open part of the time.
    patch_library third;
    ASSERT_EQ(third.open(path()).result, open_result::ok);
    for (int i = 0; i < each; ++i) {
        ASSERT_TRUE(library.add(seeded_random_patch(20000 + uint64_t(i), "Parent"), appearance_t::draft(0, i)))
            << library.last_error();
        if (i % 50 == 0) {
            ASSERT_TRUE(third.begin_batch()) << third.last_error();
            for (int k = 0; k < 20; ++k)
                ASSERT_TRUE(third.add(seeded_random_patch(30000 + uint64_t(i * 20 + k), "Third"), appearance_t::draft(1, k)));
            ASSERT_TRUE(third.commit_batch()) << third.last_error();
        }
        std::vector<sound_row_t> rows;
        ASSERT_TRUE(library.search({"child"}, 0, 10, rows)) << library.last_error();
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(library.count({}), each * 2 + 3 * 20);
}

// A folder import killed halfway leaves a database that opens, passes the integrity check and
// holds every sound committed before the kill.
TEST_F(library_fixture, ImportKilledHalfway)
{
    constexpr size_t files = 1200, batch = 40;
    const std::string in = folder / "in";
    mkdir(in.c_str(), 0755);
    const std::vector<synth_patch_t> patches = write_patch_files(in, files, 500);
    library.close();
    int pipe_fds[2], go_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    ASSERT_EQ(pipe(go_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_fds[0]);
        close(go_fds[1]);
        patch_library importer;
        if (importer.open(path()).result != open_result::ok)
            _exit(1);
        import_control_t control;
        // Each commit is told to the parent: those files must survive the kill.
        control.committed = [&](size_t n) {
            const uint32_t count = uint32_t(n);
            if (write(pipe_fds[1], &count, sizeof count) != sizeof count)
                _exit(1);
            // Halfway the parent takes aim: the import goes on until the kill lands in a batch.
            char go = 0;
            if (n >= files / 2 && n < files / 2 + batch && read(go_fds[0], &go, 1) != 1)
                _exit(1);
        };
        import_paths(importer, {in}, 1, &control, batch);
        _exit(0);
    }
    close(pipe_fds[1]);
    close(go_fds[0]);
    uint32_t committed = 0, n = 0;
    while (committed < files / 2 && read(pipe_fds[0], &n, sizeof n) == sizeof n)
        committed = n;
    ASSERT_EQ(write(go_fds[1], "g", 1), 1);
    usleep(3000);
    kill(child, SIGKILL);
    close(go_fds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Counts the child reported before it died are committed too.
    while (read(pipe_fds[0], &n, sizeof n) == sizeof n)
        committed = n;
    close(pipe_fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before the kill";
    ASSERT_GE(committed, files / 2);
    ASSERT_LT(committed, files);

    EXPECT_EQ(integrity(path()), "ok");
    ASSERT_EQ(library.open(path()).result, open_result::ok);
    for (size_t i = 0; i < committed; ++i) {
        sound_row_t row;
        ASSERT_TRUE(library.find(sound_hash(patches[i]), row)) << "file " << i << " of " << committed;
    }
    EXPECT_GE(library.count({}), int64_t(committed));
    EXPECT_EQ(integrity(path()), "ok");
}
