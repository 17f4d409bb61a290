#pragma once
// The patch library: every sound the editor sees, kept once in an SQLite database, with where
// and when it was seen, tags, a star and a hidden flag, bank backups and drafts, searchable as
// the user types.
//
// Use. One patch_library is one connection to the database file; it is not shared between
// threads (give a worker thread its own, opened on the same path: the editor, a folder import
// and `morvane-patch library` may all write at once, and each waits up to 5 s for another's write
// instead of failing). No call throws; failures return false (or an empty result) and
// last_error() says why. Times are milliseconds since 1970, given by the caller.
//
//     patch_library library;
//     const open_status_t status = library.open(default_library_path());
//     if (status.result != open_result::ok) ... show status.message (a damaged file was set
//         aside: status.set_aside names it; the library is then open and empty)
//     library.add(patch, appearance_t::bank(appearance_kind::received, place, now));
//     library.search({"bow", ...}, 0, 200, rows);
//
// Identity. A sound is its module bytes without the colour (library/identity.h). Names and
// colours belong to appearances; a sound shows the name and colour of its latest appearance and
// its full-text entry holds every name it has had.
//
// Nothing is ever deleted: a sound the user no longer wants is hidden (set_hidden), so a sound
// that a bank, a bank backup or a draft refers to stays whole.
//
// Costs at 100,000 sounds (bench/library_bench.cpp, processor time): open about 0.5 ms; a search
// as you type about 1 ms for a typical text, up to about 6 ms for a one- or two-letter word that
// matches half the library; the first search with many matches after the file changed also reads
// every sound's place in the order (about 15 ms). An add takes about 0.2 ms, but every 64th
// commit also merges full-text segments (10 to 30 ms, now and then over 100 ms) and a growing log
// is checkpointed: the editor adds from a worker thread with its own patch_library, so that the
// message thread never waits for one.
#include "library/identity.h"
#include "patch/breed.h"
#include "patch/patch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvane_library {

// The schema version this program writes; a file with a higher PRAGMA user_version is newer.
inline constexpr int library_schema_version = 2;
inline constexpr int library_busy_timeout_ms = 5000;
inline constexpr uint8_t library_colour_count = 9; // patch colour orders 0..8

// $XDG_DATA_HOME/Morvane Editor/library.sqlite3, or ~/.local/share/Morvane Editor/... when
// XDG_DATA_HOME is unset or not absolute. Empty when neither it nor HOME is set.
std::string default_library_path();
// $MORVANE_LIBRARY when set (tests and scripts point the editor and the tool at a library of
// their own with it), else default_library_path().
std::string library_path_from_environment();

enum class open_result {
    ok,          // open and ready
    set_aside,   // the file was damaged: renamed to set_aside, a new empty library is open
    newer,       // written by a newer program: left untouched, not open
    unwritable,  // the folder or the file cannot be written: not open
    failed,      // anything else (for example a damaged file that could not be set aside): not open
};

struct open_status_t
{
    open_result result = open_result::failed;
    // A sentence for the Library panel or the shell ("The library ... is damaged; it was set aside
    // as .../library.sqlite3.damaged and a new library started."). Empty when ok.
    std::string message;
    std::string set_aside; // path of the damaged file, for set_aside
    int file_version = 0;  // the file's schema version, for newer
};

// Where a sound was seen.
enum class appearance_kind : uint8_t {
    received = 1,  // a bank place, received from the synthesizer
    saved = 2,     // a bank place, confirmed saved from the editor
    exported = 3,  // a bank place, written to a bank file by the editor
    file = 4,      // a patch or bank file (a bank file's place too)
    variation = 5, // made by a variation of one or two parents
    draft = 6,     // a modified patch left without saving, at a bank place
};
const char* appearance_kind_text(appearance_kind kind);

struct appearance_t
{
    appearance_kind kind = appearance_kind::file;
    int64_t time_ms = 0;
    int place = -1;   // bank place 0..199, -1 for none
    std::string path; // file path for `file`
    sound_hash_t parents[2]{};
    int parent_count = 0; // 0..2, for `variation`
    // How a `variation` was made. False for other kinds, and for variations kept before the
    // library recorded it (they have their parents only).
    bool has_lineage = false;
    uint8_t operation = 0; // synth_patch_variation_* (patch/breed.h)
    float strength = 0;    // the operation's amount: mutation strength, share k, or the morph's t
    uint64_t seed = 0;

    static appearance_t bank(appearance_kind kind, int place, int64_t time_ms);
    static appearance_t in_file(const std::string& path, int place, int64_t time_ms);
    static appearance_t draft(int place, int64_t time_ms);
    // A variation of its parents (best first, at most two kept) made as `lineage` says.
    static appearance_t variation(const sound_hash_t* parents, int count, const synth_patch_lineage_t& lineage,
                                  int64_t time_ms);
};

// An appearance as stored, with the name and colour the sound had there.
struct appearance_row_t
{
    int64_t id = 0;
    appearance_t where;
    std::string name;
    uint8_t colour = 0;
};

// One row of the results list.
struct sound_row_t
{
    int64_t id = 0; // the sound's row id, stable for the file's life
    sound_hash_t hash{};
    std::string name; // latest name
    uint8_t colour = 0; // latest colour (order 0..8)
    float load = 0;   // estimated processor load in percent
    int64_t first_seen_ms = 0;
    int64_t last_seen_ms = 0;
    bool star = false;
    bool hidden = false;
};

enum class sort_order { name, last_seen, load };

struct search_query_t
{
    std::string text;          // as typed; see library/search_text.h
    uint16_t colours = 0x1FF;  // bit c set: colour c is shown; all nine by default
    bool favourites_only = false;
    bool show_hidden = false;
    sort_order sort = sort_order::name; // name A-Z, last seen newest first, load lightest first
};

struct backup_t
{
    int64_t id = 0;
    std::string name;
    int64_t time_ms = 0;
};

struct draft_t
{
    int64_t id = 0;    // the appearance's id, for forget_draft
    int64_t sound = 0;
    synth_patch_t patch{}; // with the name and colour it had when left
    int place = -1;
    int64_t time_ms = 0;
};

struct library_stats_t
{
    int64_t sounds = 0;
    int64_t appearances = 0;
    int64_t backups = 0;
    int64_t file_bytes = 0; // the database file (pages in use and free)
};

struct add_result_t
{
    int64_t sound = 0;
    bool added = false; // a new sound; false when it was already known
};

class patch_library
{
public:
    patch_library();
    ~patch_library();
    patch_library(const patch_library&) = delete;
    patch_library& operator=(const patch_library&) = delete;

    // Opens or creates the library at `path`, creating its folder, and brings an older schema
    // up to date (each step in one transaction). A damaged file is renamed to path + ".damaged"
    // (with its -wal beside it) and a new library is started; a newer file is left alone.
    open_status_t open(const std::string& path);
    void close();
    bool is_open() const;
    const std::string& path() const;
    // Why the last call failed, in SQLite's words or ours.
    const std::string& last_error() const { return error_; }

    // Keeps `patch` as seen at `where`: a new sound is stored with its block, load and module
    // type names; a known sound gets the appearance (an identical earlier appearance, same kind,
    // place, path, name and colour, only has its time moved), the latest name and colour, and the
    // new name in its search entry. One transaction unless a batch is open.
    bool add(const synth_patch_t& patch, const appearance_t& where, add_result_t* result = nullptr);

    // Groups many adds into one transaction (a folder import commits every few hundred files).
    bool begin_batch();
    bool commit_batch();
    void rollback_batch();

    // The sound with this hash; false when unknown.
    bool find(const sound_hash_t& hash, sound_row_t& row);
    bool row(int64_t sound, sound_row_t& row);
    // The sound as a patch with its latest name and colour.
    bool patch_of(int64_t sound, synth_patch_t& patch);
    // Every appearance, newest first.
    bool appearances_of(int64_t sound, std::vector<appearance_row_t>& out);
    // Every name the sound has had, newest first, each once.
    bool names_of(int64_t sound, std::vector<std::string>& out);

    bool set_star(int64_t sound, bool star);
    bool set_hidden(int64_t sound, bool hidden);
    // Replaces the sound's tags (free words; blank and repeated ones are dropped).
    bool set_tags(int64_t sound, const std::vector<std::string>& tags);
    bool tags_of(int64_t sound, std::vector<std::string>& out);
    bool set_comment(int64_t sound, const std::string& comment);

    // Results `first` .. `first + count - 1` of the query in its order. Search as you type asks
    // for the first page; a virtualised list over every result keeps the ids of search_ids
    // (about 15 ms for 100,000) and fetches the rows it paints with rows() (50 rows: about 0.1 ms).
    bool search(const search_query_t& query, size_t first, size_t count, std::vector<sound_row_t>& out);
    int64_t count(const search_query_t& query);
    bool search_ids(const search_query_t& query, std::vector<int64_t>& out);
    // The rows of `ids` in their order (unknown ids are skipped).
    bool rows(const int64_t* ids, size_t count, std::vector<sound_row_t>& out);

    // Keeps a whole bank as a bank backup: the 200 patches in order with their names and
    // colours; each patch is also added with an `exported` appearance at its place.
    bool add_backup(const synth_patch_t (&bank)[synth_patch_bank_count], const std::string& name, int64_t time_ms,
                    int64_t* backup = nullptr);
    // Every backup, newest first.
    bool backups(std::vector<backup_t>& out);
    bool rename_backup(int64_t backup, const std::string& name);
    // The bank as it was kept, byte for byte.
    bool backup_bank(int64_t backup, synth_patch_t (&bank)[synth_patch_bank_count]);
    // The places (0..199) where `bank` differs from the backup, name and colour included.
    bool compare_backup(int64_t backup, const synth_patch_t (&bank)[synth_patch_bank_count], std::vector<int>& places);

    // Drafts, newest first, at most `limit`.
    bool drafts(size_t limit, std::vector<draft_t>& out);
    // Drops a draft appearance (the sound stays).
    bool forget_draft(int64_t draft);

    bool stats(library_stats_t& out);

    // Writes go to the write-ahead log; a checkpoint copies them into the file. By default a
    // commit that grows the log past 1000 pages runs one, which takes tens of milliseconds at
    // 100,000 sounds: a connection on the message thread turns that off and leaves checkpoints
    // to a worker's connection (checkpoint() waits for no one and is cheap when little is new).
    bool set_automatic_checkpoints(bool automatic);
    bool checkpoint();

    struct impl; // the connection and its prepared statements (library.cpp)

private:
    std::unique_ptr<impl> impl_;
    std::string error_;
    std::string path_;

    bool fail(const char* what);
    bool collect(const search_query_t& query, size_t first, size_t limit, std::vector<int64_t>& ids);
};

} // namespace morvane_library
