// Bank backups, drafts, the library's figures and checkpoints.
#include "library/library_impl.h"

#include <memory>

namespace morvane_library {

namespace {

// Equal as the synthesizer would hold them: the packed module bytes (value uids) and the name.
bool same_patch(const synth_patch_t& a, const synth_patch_t& b)
{
    unsigned char packed_a[synth_patch_packed_size], packed_b[synth_patch_packed_size];
    unsigned char* cursor = packed_a;
    pack_patch(cursor, a);
    cursor = packed_b;
    pack_patch(cursor, b);
    // The module bytes are the last synth_patch_module_size bytes of the packed form. What comes
    // before them is not compared as bytes; the name is compared separately through name_of().
    const size_t modules = synth_patch_packed_size - synth_patch_module_size;
    return std::memcmp(packed_a + modules, packed_b + modules, synth_patch_module_size) == 0 && name_of(a) == name_of(b);
}

} // namespace

bool patch_library::add_backup(const synth_patch_t (&bank)[synth_patch_bank_count], const std::string& name,
                               int64_t time_ms, int64_t* backup)
{
    if (!is_open()) {
        error_ = "the library is not open";
        return false;
    }
    impl& d = *impl_;
    write_scope scope(d.db, d.batch);
    if (!scope.begun())
        return fail("begin");
    // The adds below join this transaction.
    const bool was_batch = d.batch;
    // Set only after the scope has begun, so that a backup made outside a batch still starts a
    // transaction of its own. While it is set, the write scope inside each add() joins that
    // transaction instead of starting another.
    d.batch = true;
    // Has to run on every way out from here on. A flag left true would make later writes act as
    // part of a batch that nobody commits.
    const auto restore = [&] { d.batch = was_batch; };
    sql_statement insert, place;
    if (insert.prepare(d.db, "INSERT INTO backup (name, time) VALUES (?1, ?2)") != SQLITE_OK ||
        place.prepare(d.db, "INSERT INTO backup_place (backup, place, sound, name, colour) VALUES (?1, ?2, ?3, ?4, ?5)") !=
            SQLITE_OK) {
        restore();
        return fail("backup");
    }
    insert.bind(1, name);
    insert.bind(2, time_ms);
    if (insert.run() != SQLITE_DONE) {
        restore();
        return fail("backup");
    }
    // Taken before the loop, because each add() inserts rows of its own and moves the last insert
    // id.
    const int64_t id = d.db.last_insert_id();
    for (size_t i = 0; i < synth_patch_bank_count; ++i) {
        add_result_t added;
        // add() returns the id of a known sound as well as of a new one, so equal sounds at two
        // places share one sound row. On failure it has already set the error text.
        if (!add(bank[i], appearance_t::bank(appearance_kind::exported, int(i), time_ms), &added)) {
            restore();
            return false;
        }
        place.bind(1, id);
        place.bind(2, int64_t(i));
        place.bind(3, added.sound);
        // The label is stored per place, because the sound's own name and colour change with later
        // sightings.
        place.bind(4, name_of(bank[i]));
        place.bind(5, int64_t(patch_colour(bank[i])));
        if (place.run() != SQLITE_DONE) {
            restore();
            return fail("backup place");
        }
    }
    restore();
    // The batch flag is back to its earlier value before the commit, so the scope ends under the
    // same setting it began with.
    if (!scope.commit())
        return fail("commit");
    if (backup != nullptr)
        *backup = id;
    return true;
}

bool patch_library::backups(std::vector<backup_t>& out)
{
    // The caller's list is emptied first, so a failed call does not leave an earlier result in it.
    out.clear();
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT id, name, time FROM backup ORDER BY time DESC, id DESC") != SQLITE_OK)
        return fail("backups");
    int rc;
    while ((rc = q.step()) == SQLITE_ROW)
        out.push_back({q.column_int(0), std::string(q.column_text(1)), q.column_int(2)});
    return rc == SQLITE_DONE || fail("backups");
}

bool patch_library::rename_backup(int64_t backup, const std::string& name)
{
    sql_statement q;
    if (q.prepare(impl_->db, "UPDATE backup SET name = ?2 WHERE id = ?1") != SQLITE_OK)
        return fail("rename");
    q.bind(1, backup);
    q.bind(2, name);
    if (q.run() != SQLITE_DONE)
        return fail("rename");
    // No row matched the id; giving a backup the name it already has still counts as a change in
    // SQLite and succeeds.
    if (impl_->db.changes() == 0) {
        error_ = "no such backup";
        return false;
    }
    return true;
}

// Rebuilds each patch from the sound's block and the label kept for its place. Patches are written
// into `bank` as the rows arrive, so after a failure it may be partly overwritten and must not be
// used.
bool patch_library::backup_bank(int64_t backup, synth_patch_t (&bank)[synth_patch_bank_count])
{
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT p.place, b.block, p.name, p.colour FROM backup_place p "
                             "JOIN sound_block b ON b.sound = p.sound WHERE p.backup = ?1 ORDER BY p.place") != SQLITE_OK)
        return fail("backup");
    q.bind(1, backup);
    size_t found = 0;
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        const int64_t place = q.column_int(0);
        size_t size = 0;
        const unsigned char* block = q.column_blob(1, size);
        synth_patch_t patch;
        // The range check guards the array write below; the stored place is used as an index.
        if (place < 0 || place >= int64_t(synth_patch_bank_count) || !patch_from_block(block, size, patch)) {
            // Messages count places from 1, so index 0 is reported as place 1.
            error_ = "the backup's place " + std::to_string(place + 1) + " cannot be read";
            return false;
        }
        // The block carries the sound's latest label, which may be newer than the backup. If a
        // sound kept as "Bow" was later seen as "Bow 2", this puts "Bow" back.
        patch_with_label(patch, q.column_text(2), uint8_t(q.column_int(3)));
        bank[place] = patch;
        ++found;
    }
    if (rc != SQLITE_DONE)
        return fail("backup");
    // The join yields no row for a place whose block is missing, so a short count is caught here:
    // 199 rows mean an incomplete backup, 0 rows an unknown one.
    if (found != synth_patch_bank_count) {
        error_ = found == 0 ? "no such backup" : "the backup is incomplete";
        return false;
    }
    return true;
}

bool patch_library::compare_backup(int64_t backup, const synth_patch_t (&bank)[synth_patch_bank_count],
                                   std::vector<int>& places)
{
    places.clear();
    struct kept_t
    {
        synth_patch_t bank[synth_patch_bank_count];
    };
    // The whole kept bank lives on the heap, so a thread with a small stack can make this
    // comparison.
    const auto kept = std::make_unique<kept_t>();
    if (!backup_bank(backup, kept->bank))
        return false;
    // The places come out in ascending order and count from 0; an empty list with a true result
    // means that nothing differs.
    for (size_t i = 0; i < synth_patch_bank_count; ++i)
        if (!same_patch(kept->bank[i], bank[i]))
            places.push_back(int(i));
    return true;
}

bool patch_library::drafts(size_t limit, std::vector<draft_t>& out)
{
    out.clear();
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT a.id, a.sound, a.place, a.time, a.name, a.colour, b.block FROM appearance a "
                             "JOIN sound_block b ON b.sound = a.sound WHERE a.kind = ?1 "
                             "ORDER BY a.time DESC, a.id DESC LIMIT ?2") != SQLITE_OK)
        return fail("drafts");
    q.bind(1, int64_t(appearance_kind::draft));
    q.bind(2, int64_t(limit));
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        draft_t draft;
        draft.id = q.column_int(0);
        draft.sound = q.column_int(1);
        draft.place = q.column_is_null(2) ? -1 : int(q.column_int(2));
        draft.time_ms = q.column_int(3);
        size_t size = 0;
        const unsigned char* block = q.column_blob(6, size);
        // A draft whose block cannot be read is left out without failing the call. The limit was
        // already applied in the query, so fewer than `limit` drafts may come back even when more
        // exist.
        if (!patch_from_block(block, size, draft.patch))
            continue;
        // The label comes from the draft's own appearance, not from the sound, which may have been
        // renamed since.
        patch_with_label(draft.patch, q.column_text(4), uint8_t(q.column_int(5)));
        out.push_back(draft);
    }
    return rc == SQLITE_DONE || fail("drafts");
}

bool patch_library::forget_draft(int64_t draft)
{
    sql_statement q;
    // The kind is part of the condition, so the id of another sort of appearance deletes nothing
    // and is answered with "no such draft".
    if (q.prepare(impl_->db, "DELETE FROM appearance WHERE id = ?1 AND kind = ?2") != SQLITE_OK)
        return fail("draft");
    q.bind(1, draft);
    q.bind(2, int64_t(appearance_kind::draft));
    if (q.run() != SQLITE_DONE)
        return fail("draft");
    if (impl_->db.changes() == 0) {
        error_ = "no such draft";
        return false;
    }
    return true;
}

bool patch_library::stats(library_stats_t& out)
{
    sql_connection& db = impl_->db;
    if (!db.is_open()) {
        error_ = "the library is not open";
        return false;
    }
    // Hidden sounds are counted too.
    out.sounds = db.query_int("SELECT count(*) FROM sound");
    out.appearances = db.query_int("SELECT count(*) FROM appearance");
    out.backups = db.query_int("SELECT count(*) FROM backup");
    // Pages times page size: 25 pages of 4096 bytes give 102400.
    out.file_bytes = db.query_int("PRAGMA page_count") * db.query_int("PRAGMA page_size");
    if (out.sounds < 0 || out.appearances < 0 || out.backups < 0 || out.file_bytes < 0)
        return fail("stats");
    return true;
}

bool patch_library::set_automatic_checkpoints(bool automatic)
{
    // SQLite keeps this setting per connection and not in the file, so it has to be chosen again
    // after each open.
    return impl_->db.exec(automatic ? "PRAGMA wal_autocheckpoint = 1000" : "PRAGMA wal_autocheckpoint = 0") == SQLITE_OK ||
           fail("checkpoints");
}

bool patch_library::checkpoint()
{
    // A passive checkpoint copies the pages it can without waiting for readers or writers. It also
    // succeeds when some had to stay in the log, so true does not mean that the log was emptied.
    return impl_->db.exec("PRAGMA wal_checkpoint(PASSIVE)") == SQLITE_OK || fail("checkpoint");
}

} // namespace morvane_library
