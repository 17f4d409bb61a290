// Where the library lives, opening it (with the damaged, newer and unwritable cases), batches.
#include "library/library.h"

#include "library/library_impl.h"
#include "library/schema_sql.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane_library {

namespace {

// Works like mkdir -p, one prefix at a time: for "/a/b" it creates "/a", then "/a/b". The search
// starts at index 1 so that the leading slash of an absolute path does not count as an end of a
// part.
bool make_folders(const std::string& folder, std::string& error)
{
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // Folders that are there already pass through EEXIST, so repeated opens succeed. The first
        // real failure stops the walk and leaves the folders made so far.
        if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create the folder " + part + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos)
            return true;
    }
}

bool exists(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

bool is_damage(int rc)
{
    // SQLite's extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB)
    // masks to 11, SQLITE_CORRUPT.
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

} // namespace

std::string default_library_path()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string folder;
    if (data != nullptr && data[0] == '/') {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        // The empty path is not an error here; open() turns it into a `failed` result with its own
        // message.
        if (home == nullptr || home[0] == 0)
            return {};
        folder = std::string(home) + "/.local/share";
    }
    return folder + "/Morvane Editor/library.sqlite3";
}

std::string library_path_from_environment()
{
    // A variable that is set but empty counts as unset.
    const char* path = std::getenv("MORVANE_LIBRARY");
    return path != nullptr && path[0] != 0 ? std::string(path) : default_library_path();
}

const char* appearance_kind_text(appearance_kind kind)
{
    switch (kind) {
    case appearance_kind::received: return "received";
    case appearance_kind::saved: return "saved";
    case appearance_kind::exported: return "exported";
    case appearance_kind::file: return "file";
    case appearance_kind::variation: return "variation";
    case appearance_kind::draft: return "draft";
    }
    // Reached only by a number cast to the enum that matches none of its kinds. With no `default`
    // in the switch, compilers can warn when a new kind lacks its text.
    return "unknown";
}

appearance_t appearance_t::bank(appearance_kind kind, int place, int64_t time_ms)
{
    appearance_t a;
    a.kind = kind;
    a.place = place;
    a.time_ms = time_ms;
    return a;
}

appearance_t appearance_t::in_file(const std::string& path, int place, int64_t time_ms)
{
    appearance_t a;
    a.kind = appearance_kind::file;
    a.path = path;
    a.place = place;
    a.time_ms = time_ms;
    return a;
}

appearance_t appearance_t::draft(int place, int64_t time_ms)
{
    return bank(appearance_kind::draft, place, time_ms);
}

appearance_t appearance_t::variation(const sound_hash_t* parents, int count, const synth_patch_lineage_t& lineage,
                                     int64_t time_ms)
{
    appearance_t a;
    a.kind = appearance_kind::variation;
    a.time_ms = time_ms;
    // `parents` has room for two, so a count of 5 keeps the first two and -1 keeps none; with none
    // kept, the pointer is not read.
    a.parent_count = count < 0 ? 0 : count > 2 ? 2 : count;
    for (int i = 0; i < a.parent_count; ++i)
        a.parents[i] = parents[i];
    a.has_lineage = true;
    a.operation = lineage.operation;
    a.strength = lineage.amount;
    a.seed = lineage.seed;
    return a;
}

patch_library::patch_library() : impl_(std::make_unique<impl>()) {}

patch_library::~patch_library()
{
    close();
}

// Takes the connection's current error text, so call it before anything else runs on the
// connection. The constant false lets callers write `return fail(...)`.
bool patch_library::fail(const char* what)
{
    error_ = std::string(what) + ": " + impl_->db.error_text();
    return false;
}

bool patch_library::is_open() const
{
    return impl_->db.is_open();
}

const std::string& patch_library::path() const
{
    return path_;
}

// The order matters: an open batch is rolled back first, then the statements are finalized,
// because sqlite3_close refuses a connection that still has live ones. `path_` and `error_` keep
// their values.
void patch_library::close()
{
    if (impl_->batch)
        rollback_batch();
    impl_->finalize_all();
    impl_->db.close();
}

open_status_t patch_library::open(const std::string& path)
{
    close();
    path_ = path;
    open_status_t status;
    // Closes the connection, so any SQLite error text must be read while building the message,
    // before the call. `status` is shared by reference: a refusal on the second attempt still
    // carries the `set_aside` path from the first.
    const auto refuse = [&](open_result result, const std::string& message) {
        close();
        status.result = result;
        status.message = message;
        error_ = message;
        return status;
    };
    if (path.empty())
        return refuse(open_result::failed, "The library has no place: neither XDG_DATA_HOME nor HOME is set.");
    const size_t slash = path.rfind('/');
    // "lib.sqlite3" gives ".", "/lib.sqlite3" gives "/", and "/a/lib.sqlite3" gives "/a".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string error;
    if (!make_folders(folder, error))
        return refuse(open_result::unwritable, "The library cannot be kept: " + error + ".");
    // WAL needs its -wal and -shm files beside the database, so the folder must be writable too.
    if (access(folder.c_str(), W_OK) != 0 || (exists(path) && access(path.c_str(), W_OK) != 0))
        return refuse(open_result::unwritable,
                      "The library cannot be written: " + std::string(std::strerror(errno)) + " (" + path + ").");

    // The second round runs only after a damaged file was moved away, and then creates a new one
    // at the same path.
    for (int attempt = 0; attempt < 2; ++attempt) {
        sql_connection& db = impl_->db;
        const int rc = db.open(path, true, library_busy_timeout_ms);
        if (rc != SQLITE_OK) {
            const std::string why = db.error_text();
            return refuse((rc & 0xFF) == SQLITE_CANTOPEN || (rc & 0xFF) == SQLITE_READONLY ? open_result::unwritable
                                                                                          : open_result::failed,
                          "The library " + path + " cannot be opened: " + why + ".");
        }
        // Reading the header and the schema finds a file that is not a database or is damaged.
        sql_statement probe;
        // SQLite reads a file lazily, so opening one that is not a database can succeed; this
        // query is what makes it look.
        int probe_rc = probe.prepare(db, "SELECT count(*) FROM sqlite_schema");
        if (probe_rc == SQLITE_OK)
            probe_rc = probe.step();
        probe.finalize();
        // A new database reports 0, so it passes through every migration below. A negative value
        // beside a readable schema is handled as damage.
        int64_t version = db.query_int("PRAGMA user_version", -1);
        if (is_damage(probe_rc) || (probe_rc == SQLITE_ROW && version < 0)) {
            close();
            if (attempt > 0)
                return refuse(open_result::failed, "The library " + path + " is damaged and could not be replaced.");
            std::string aside = path + ".damaged";
            // Tries ".damaged", ".damaged.2", ".damaged.3" and so on until a name is free, since
            // rename would replace a file set aside earlier.
            for (int n = 2; exists(aside); ++n)
                aside = path + ".damaged." + std::to_string(n);
            if (std::rename(path.c_str(), aside.c_str()) != 0)
                return refuse(open_result::failed, "The library " + path + " is damaged and could not be set aside: " +
                                                       std::strerror(errno) + ".");
            // The log can hold commits not yet copied into the database, so it moves along with it
            // rather than staying beside the new file. The -shm file is only an index of the log
            // and can go.
            std::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
            std::remove((path + "-shm").c_str());
            status.set_aside = aside;
            continue;
        }
        if (probe_rc != SQLITE_ROW)
            return refuse((probe_rc & 0xFF) == SQLITE_BUSY ? open_result::failed : open_result::failed,
                          "The library " + path + " cannot be read: " + db.error_text() + ".");
        if (version > library_schema_version) {
            status.file_version = int(version);
            return refuse(open_result::newer, "The library " + path + " was written by a newer version of the editor (" +
                                                  "schema " + std::to_string(version) + ", this version knows " +
                                                  std::to_string(library_schema_version) + "); it is left untouched.");
        }
        // SQLite may fall back to a read-only connection without reporting an error from the open.
        if (sqlite3_db_readonly(db.handle(), "main") == 1)
            return refuse(open_result::unwritable, "The library " + path + " is read-only.");
        // These precede the migrations because foreign_keys has no effect inside a transaction.
        // The map is 256 MB; a negative cache_size counts KiB, so the cache is 32 MB.
        if (db.exec("PRAGMA journal_mode = WAL") != SQLITE_OK || db.exec("PRAGMA foreign_keys = ON") != SQLITE_OK ||
            db.exec("PRAGMA synchronous = NORMAL") != SQLITE_OK ||
            // Reads through a memory map, without a system call per page, and a cache that holds
            // the indexes a search scans.
            db.exec("PRAGMA mmap_size = 268435456") != SQLITE_OK || db.exec("PRAGMA cache_size = -32768") != SQLITE_OK)
            return refuse(open_result::failed, "The library " + path + " cannot be set up: " + db.error_text() + ".");
        // Each migration in one transaction; another program may have migrated meanwhile.
        while (version < library_schema_version) {
            sql_transaction transaction(db);
            if (transaction.begun() != SQLITE_OK)
                return refuse(open_result::failed, "The library " + path + " cannot be updated: " + db.error_text() + ".");
            // Read again inside the transaction, since `version` may be stale. From 0, the rounds
            // run migrations[0] and then migrations[1]; if another program has reached 1
            // meanwhile, this round starts at migrations[1].
            const int64_t current = db.query_int("PRAGMA user_version", -1);
            if (current < 0 || current > library_schema_version)
                return refuse(open_result::failed, "The library " + path + " changed while it was opened.");
            if (current == library_schema_version)
                break;
            version = current + 1;
            // Set in the migration's own transaction, so the schema and its number change together
            // or not at all.
            const std::string set_version = "PRAGMA user_version = " + std::to_string(current + 1);
            if (db.exec(migrations[current]) != SQLITE_OK || db.exec(set_version.c_str()) != SQLITE_OK ||
                transaction.commit() != SQLITE_OK)
                return refuse(open_result::failed, "The library " + path + " cannot be updated: " + db.error_text() + ".");
        }
        if (!status.set_aside.empty()) {
            status.result = open_result::set_aside;
            status.message = "The library was damaged; it was set aside as " + status.set_aside +
                             " and a new, empty library was started.";
        } else {
            status.result = open_result::ok;
        }
        error_.clear();
        return status;
    }
    return refuse(open_result::failed, "The library " + path + " cannot be opened.");
}

bool patch_library::begin_batch()
{
    if (!is_open() || impl_->batch) {
        error_ = is_open() ? "a batch is already open" : "the library is not open";
        return false;
    }
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at
    // the first add of the batch.
    if (impl_->db.exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return fail("begin");
    impl_->batch = true;
    return true;
}

bool patch_library::commit_batch()
{
    if (!impl_->batch) {
        error_ = "no batch is open";
        return false;
    }
    if (impl_->db.exec("COMMIT") != SQLITE_OK) {
        // The error is recorded before the rollback, whose own statement would replace SQLite's
        // text. A failed COMMIT can leave the transaction open, so the whole batch is dropped.
        fail("commit");
        rollback_batch();
        return false;
    }
    impl_->batch = false;
    return true;
}

// Does nothing without a batch. The flag is cleared even if ROLLBACK fails, as SQLite may already
// have ended the transaction itself after a serious error.
void patch_library::rollback_batch()
{
    if (impl_->batch)
        impl_->db.exec("ROLLBACK");
    impl_->batch = false;
}

} // namespace morvane_library
