// Adding sounds and their appearances; reading a sound back; its star, hidden flag, tags and
// comment.
#include "library/library_impl.h"

#include "patch/cpu_load.h"
#include "patch/slots.h"

namespace morvane_library {

namespace {

// The names of the module types the patch's typed slots hold, one per line, each once.
std::string module_names(const synth_patch_t& patch)
{
    // The list grows in section and slot order, with a newline between names and none at either
    // end. A patch with no module in its typed slots gives an empty string.
    std::string names;
    for (uint8_t s = 0; s < synth_metapatch_section_count; ++s) {
        const synth_metapatch_section_t& section = synth_metapatch_section[s];
        if (!section.typed)
            continue;
        for (uint8_t m = 0; m < section.slot_count; ++m) {
            const synth_metapatch_module_t* module = synth_patch_slot_module(patch.modules, {s, m});
            // A slot can come back as a null pointer or as a module whose id is "none". Both are
            // passed over, so neither puts a name in the text.
            if (module == nullptr || synth_patch_id_equal(module->id, "none"))
                continue;
            const std::string name = module->name;
            // Newlines around both strings make this a whole-line comparison. With "Filter 2"
            // already in the list, "Filter" is still added, because "\nFilter\n" does not occur in
            // "\nFilter 2\n".
            if (("\n" + names + "\n").find("\n" + name + "\n") == std::string::npos)
                names += (names.empty() ? "" : "\n") + name;
        }
    }
    return names;
}

} // namespace

// Looks the sound up by hash and either inserts it with its block and text row, or reuses the
// stored id. It then records the appearance and, for a known sound, brings label and names up to
// date. The steps share one write scope, so an early return outside a batch rolls back what was
// written.
bool patch_library::add(const synth_patch_t& patch, const appearance_t& where, add_result_t* result)
{
    if (!is_open()) {
        error_ = "the library is not open";
        return false;
    }
    impl& d = *impl_;
    // The scope opens before the lookup. Its IMMEDIATE transaction takes the write lock at once,
    // so no other connection can insert the same hash between the SELECT and the INSERT below.
    // Within a batch it joins the transaction already open.
    write_scope scope(d.db, d.batch);
    if (!scope.begun())
        return fail("begin");
    const sound_hash_t hash = sound_hash(patch);
    const std::string name = name_of(patch);
    const int64_t colour = patch_colour(patch);
    unsigned char block[synth_patch_block_size];
    synth_patch_write(patch, block);

    if (!d.ready(d.find_sound, "SELECT id, last_seen, name, colour FROM sound WHERE hash = ?1", error_))
        return false;
    d.find_sound.bind_blob(1, hash.bytes, sizeof hash.bytes);
    int rc = d.find_sound.step();
    const bool known = rc == SQLITE_ROW;
    int64_t sound = known ? d.find_sound.column_int(0) : 0;
    const int64_t last_seen = known ? d.find_sound.column_int(1) : 0;
    // A known hash can arrive with another name or colour. The stored ones are compared here,
    // before the reset, because the column values belong to the row the statement stands on.
    const bool relabelled = known && (d.find_sound.column_text(2) != name || d.find_sound.column_int(3) != colour);
    d.find_sound.reset();
    // Neither a row nor a clean end means the lookup itself failed. Going on would treat the sound
    // as new.
    if (!known && rc != SQLITE_DONE)
        return fail("find");

    bool new_name = !known;
    if (!known) {
        // The three statements are prepared before the first of them runs, so a preparation error
        // is met before this sound has written a row.
        if (!d.ready(d.insert_sound,
                     "INSERT INTO sound (hash, name, colour, load, first_seen, last_seen) VALUES (?1, ?2, ?3, ?4, ?5, ?5)",
                     error_) ||
            !d.ready(d.insert_block, "INSERT INTO sound_block (sound, block) VALUES (?1, ?2)", error_) ||
            !d.ready(d.insert_text, "INSERT INTO sound_text (rowid, names, tags, comment, modules) VALUES (?1, ?2, '', '', ?3)",
                     error_))
            return false;
        d.insert_sound.bind_blob(1, hash.bytes, sizeof hash.bytes);
        d.insert_sound.bind(2, name);
        d.insert_sound.bind(3, colour);
        d.insert_sound.bind(4, double(synth_metapatch_cpu_load(patch.modules)));
        // Parameter 5 appears twice in the SQL, so a new sound starts with first_seen equal to
        // last_seen.
        d.insert_sound.bind(5, where.time_ms);
        if (d.insert_sound.run() != SQLITE_DONE)
            return fail("insert sound");
        // Read straight after the insert into sound, since later inserts can change the
        // connection's last id. The block, text and appearance rows are all tied to this number.
        sound = d.db.last_insert_id();
        d.insert_block.bind(1, sound);
        // Binds only the first stored_block_size bytes; the rest of the buffer is padding that a
        // block read does not need.
        d.insert_block.bind_blob(2, block, stored_block_size);
        if (d.insert_block.run() != SQLITE_DONE)
            return fail("insert block");
        d.insert_text.bind(1, sound);
        d.insert_text.bind(2, name);
        d.insert_text.bind(3, module_names(patch));
        if (d.insert_text.run() != SQLITE_DONE)
            return fail("insert text");
    } else {
        // This has to run before the appearance is inserted further down. Afterwards the query
        // would find that very row, and no name would ever count as new.
        if (!d.ready(d.name_seen, "SELECT 1 FROM appearance WHERE sound = ?1 AND name = ?2 LIMIT 1", error_))
            return false;
        d.name_seen.bind(1, sound);
        d.name_seen.bind(2, name);
        rc = d.name_seen.step();
        d.name_seen.reset();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail("names");
        new_name = rc == SQLITE_DONE;
    }

    // An appearance identical to one kept only moves that one's time.
    const auto bind_where = [&](sql_statement& s, int first) {
        // Both callers pass first = 2, which puts kind at ?2, name at ?3, the parents at ?7 and
        // ?8, and the seed at ?11. Absent values (a negative place, an empty path, a missing
        // parent, no lineage) are bound as NULL, and the lookup and the insert must agree on that
        // for duplicates to be found.
        s.bind(first, int64_t(where.kind));
        s.bind(first + 1, name);
        s.bind(first + 2, colour);
        where.place >= 0 ? s.bind(first + 3, int64_t(where.place)) : s.bind_null(first + 3);
        where.path.empty() ? s.bind_null(first + 4) : s.bind(first + 4, where.path);
        for (int i = 0; i < 2; ++i)
            i < where.parent_count ? s.bind_blob(first + 5 + i, where.parents[i].bytes, 16) : s.bind_null(first + 5 + i);
        // Operation, strength and seed are stored together or left NULL together. appearances_of
        // relies on this when it tests the operation column alone.
        if (where.has_lineage) {
            s.bind(first + 7, int64_t(where.operation));
            s.bind(first + 8, double(where.strength));
            s.bind(first + 9, int64_t(where.seed));
        } else {
            for (int i = 7; i < 10; ++i)
                s.bind_null(first + i);
        }
    };
    // Zero stands for no identical appearance. A new sound keeps it without a query, as it cannot
    // have appearances yet.
    int64_t same = 0;
    if (known) {
        // The nullable columns are compared with IS, because in SQL NULL = NULL is not true: two
        // appearances without a path would never match with the equals sign. Time is left out of
        // the comparison on purpose of the update below.
        if (!d.ready(d.same_appearance,
                     "SELECT id FROM appearance WHERE sound = ?1 AND kind = ?2 AND name = ?3 AND colour = ?4 "
                     "AND place IS ?5 AND path IS ?6 AND parent1 IS ?7 AND parent2 IS ?8 AND operation IS ?9 "
                     "AND strength IS ?10 AND seed IS ?11 LIMIT 1",
                     error_))
            return false;
        d.same_appearance.bind(1, sound);
        bind_where(d.same_appearance, 2);
        rc = d.same_appearance.step();
        same = rc == SQLITE_ROW ? d.same_appearance.column_int(0) : 0;
        d.same_appearance.reset();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail("appearances");
    }
    if (same != 0) {
        // max keeps the time from going backwards when an older copy is added later: with 2000
        // stored, adding at 1500 leaves 2000, and adding at 2500 makes it 2500.
        if (!d.ready(d.touch_appearance, "UPDATE appearance SET time = max(time, ?2) WHERE id = ?1", error_))
            return false;
        d.touch_appearance.bind(1, same);
        d.touch_appearance.bind(2, where.time_ms);
        if (d.touch_appearance.run() != SQLITE_DONE)
            return fail("appearance time");
    } else {
        if (!d.ready(d.insert_appearance,
                     "INSERT INTO appearance (sound, kind, name, colour, place, path, parent1, parent2, operation, "
                     "strength, seed, time) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
                     error_))
            return false;
        d.insert_appearance.bind(1, sound);
        bind_where(d.insert_appearance, 2);
        d.insert_appearance.bind(12, where.time_ms);
        if (d.insert_appearance.run() != SQLITE_DONE)
            return fail("insert appearance");
    }

    // Additions may come out of time order. With last_seen at 2000, one at 1500 is recorded as an
    // appearance but leaves the label alone, while one at exactly 2000 replaces it.
    if (known && where.time_ms >= last_seen) {
        // The latest appearance gives the sound its name and colour.
        if (!d.ready(d.latest, "UPDATE sound SET name = ?2, colour = ?3, last_seen = ?4 WHERE id = ?1", error_))
            return false;
        d.latest.bind(1, sound);
        d.latest.bind(2, name);
        d.latest.bind(3, colour);
        d.latest.bind(4, where.time_ms);
        if (d.latest.run() != SQLITE_DONE)
            return fail("update sound");
        // The stored block carries the label too, so patch_of would return the old one if the
        // block were not rewritten. When name and colour are unchanged the write is spared.
        if (relabelled) {
            if (!d.ready(d.update_block, "UPDATE sound_block SET block = ?2 WHERE sound = ?1", error_))
                return false;
            d.update_block.bind(1, sound);
            d.update_block.bind_blob(2, block, stored_block_size);
            if (d.update_block.run() != SQLITE_DONE)
                return fail("update block");
        }
    }
    // This does not depend on the time check above: a name from an older appearance is also added
    // to the searchable text, though it does not become the sound's current name.
    if (known && new_name) {
        if (!d.ready(d.text_names, "SELECT names FROM sound_text WHERE rowid = ?1", error_) ||
            !d.ready(d.update_names, "UPDATE sound_text SET names = ?2 WHERE rowid = ?1", error_))
            return false;
        d.text_names.bind(1, sound);
        // The text is copied into a string before the reset, then written back with the new name
        // on its own line. Names already there are kept, so the sound is still found by them.
        std::string names = d.text_names.step() == SQLITE_ROW ? std::string(d.text_names.column_text(0)) : std::string();
        d.text_names.reset();
        names += (names.empty() ? "" : "\n") + name;
        d.update_names.bind(1, sound);
        d.update_names.bind(2, names);
        if (d.update_names.run() != SQLITE_DONE)
            return fail("update names");
    }
    if (!scope.commit())
        return fail("commit");
    // Filled in only after the commit, so a failed call leaves the caller's result untouched. A
    // null pointer means the caller does not want it.
    if (result != nullptr) {
        result->sound = sound;
        result->added = !known;
    }
    return true;
}

// An unknown hash also returns false, told apart from a database error only by the text in error_.
// In both cases row is left as it was.
bool patch_library::find(const sound_hash_t& hash, sound_row_t& row)
{
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT " SOUND_COLUMNS " FROM sound s WHERE s.hash = ?1") != SQLITE_OK)
        return fail("find");
    q.bind_blob(1, hash.bytes, sizeof hash.bytes);
    const int rc = q.step();
    if (rc == SQLITE_ROW) {
        read_row(q, row);
        return true;
    }
    error_ = rc == SQLITE_DONE ? "no such sound" : impl_->db.error_text();
    return false;
}

bool patch_library::row(int64_t sound, sound_row_t& row)
{
    // rows skips an id it cannot find and still returns true, so an empty vector is what shows
    // that the sound does not exist.
    std::vector<sound_row_t> out;
    if (!rows(&sound, 1, out))
        return false;
    if (out.empty()) {
        error_ = "no such sound";
        return false;
    }
    row = out[0];
    return true;
}

// Rebuilds the patch from its stored block, using a statement that stays prepared between calls.
bool patch_library::patch_of(int64_t sound, synth_patch_t& patch)
{
    impl& d = *impl_;
    if (!d.ready(d.block_by_id, "SELECT block FROM sound_block WHERE sound = ?1", error_))
        return false;
    d.block_by_id.bind(1, sound);
    bool ok = false;
    if (d.block_by_id.step() == SQLITE_ROW) {
        size_t size = 0;
        const unsigned char* block = d.block_by_id.column_blob(0, size);
        // The blob pointer belongs to the current row, so the patch is decoded before the reset at
        // the end. A null or unreadable block is reported separately from a missing sound.
        ok = patch_from_block(block, size, patch);
        error_ = ok ? "" : "the sound's patch block cannot be read";
    } else {
        error_ = "no such sound";
    }
    d.block_by_id.reset();
    return ok;
}

// Lists the newest appearance first, with the higher id first at equal times. An unknown sound
// gives an empty list and true, not an error.
bool patch_library::appearances_of(int64_t sound, std::vector<appearance_row_t>& out)
{
    out.clear();
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT id, kind, time, name, colour, place, path, parent1, parent2, operation, strength, "
                             "seed FROM appearance "
                             "WHERE sound = ?1 ORDER BY time DESC, id DESC") != SQLITE_OK)
        return fail("appearances");
    q.bind(1, sound);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW) {
        appearance_row_t a;
        a.id = q.column_int(0);
        a.where.kind = appearance_kind(q.column_int(1));
        a.where.time_ms = q.column_int(2);
        a.name = std::string(q.column_text(3));
        a.colour = uint8_t(q.column_int(4));
        // Reverses the mapping in add, where a negative place was stored as NULL.
        a.where.place = q.column_is_null(5) ? -1 : int(q.column_int(5));
        a.where.path = std::string(q.column_text(6));
        for (int i = 0; i < 2; ++i) {
            size_t size = 0;
            const unsigned char* parent = q.column_blob(7 + i, size);
            // Only a blob of exactly 16 bytes is accepted as a parent hash, which keeps the copy
            // within its bounds. The count becomes the last accepted position plus one, which fits
            // add filling parent1 before parent2.
            if (parent != nullptr && size == 16) {
                std::memcpy(a.where.parents[i].bytes, parent, 16);
                a.where.parent_count = i + 1;
            }
        }
        a.where.has_lineage = !q.column_is_null(9);
        if (a.where.has_lineage) {
            a.where.operation = uint8_t(q.column_int(9));
            a.where.strength = float(q.column_double(10));
            a.where.seed = uint64_t(q.column_int(11));
        }
        out.push_back(std::move(a));
    }
    // The loop also ends on an error, so the last code decides the result. After a failure, out
    // may hold the rows read up to then.
    return rc == SQLITE_DONE || fail("appearances");
}

// Gives each name once, the most recently used first. With "Pad" at times 100 and 300 and "Bass"
// at 200, the result is "Pad", "Bass".
bool patch_library::names_of(int64_t sound, std::vector<std::string>& out)
{
    out.clear();
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT name FROM appearance WHERE sound = ?1 GROUP BY name ORDER BY max(time) DESC, "
                             "max(id) DESC") != SQLITE_OK)
        return fail("names");
    q.bind(1, sound);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW)
        out.emplace_back(q.column_text(0));
    return rc == SQLITE_DONE || fail("names");
}

namespace {

// Runs an UPDATE whose ?1 is the sound id and ?2 the new value; the SQL passed in must keep that
// numbering.
bool update_flag(sql_connection& db, const char* sql, int64_t sound, int64_t value, std::string& error)
{
    sql_statement q;
    // The comma operators bind both values before the run, and short-circuiting skips all of it
    // when preparation fails.
    if (q.prepare(db, sql) != SQLITE_OK || (q.bind(1, sound), q.bind(2, value), q.run()) != SQLITE_DONE) {
        error = db.error_text();
        return false;
    }
    // SQLite counts the rows an UPDATE matched even if the value stays the same, so setting a star
    // twice succeeds and zero means that the id is unknown.
    if (db.changes() == 0) {
        error = "no such sound";
        return false;
    }
    return true;
}

} // namespace

bool patch_library::set_star(int64_t sound, bool star)
{
    return update_flag(impl_->db, "UPDATE sound SET star = ?2 WHERE id = ?1", sound, star, error_);
}

bool patch_library::set_hidden(int64_t sound, bool hidden)
{
    return update_flag(impl_->db, "UPDATE sound SET hidden = ?2 WHERE id = ?1", sound, hidden, error_);
}

// Replaces the whole set of tags: the old rows are deleted, the given words inserted, and the
// searchable copy in sound_text rebuilt, all in one write scope.
bool patch_library::set_tags(int64_t sound, const std::vector<std::string>& tags)
{
    impl& d = *impl_;
    write_scope scope(d.db, d.batch);
    if (!scope.begun())
        return fail("begin");
    sql_statement known, clear, insert, text;
    if (known.prepare(d.db, "SELECT 1 FROM sound WHERE id = ?1") != SQLITE_OK ||
        clear.prepare(d.db, "DELETE FROM tag WHERE sound = ?1") != SQLITE_OK ||
        insert.prepare(d.db, "INSERT OR IGNORE INTO tag (sound, word) VALUES (?1, ?2)") != SQLITE_OK ||
        text.prepare(d.db, "UPDATE sound_text SET tags = (SELECT group_concat(word, ' ') FROM tag WHERE sound = ?1) "
                           "WHERE rowid = ?1") != SQLITE_OK)
        return fail("tags");
    known.bind(1, sound);
    // Checked first because deleting the tags of an unknown id is no error in SQL; it would simply
    // match nothing.
    if (known.step() != SQLITE_ROW) {
        error_ = "no such sound";
        return false;
    }
    clear.bind(1, sound);
    if (clear.run() != SQLITE_DONE)
        return fail("tags");
    for (const std::string& tag : tags) {
        // Trims spaces, tabs and newlines at both ends and drops a tag made only of them. For "
        // warm pad\n" first is 1 and last is 8, so the 8 characters "warm pad" are stored with
        // their inner space.
        const size_t first = tag.find_first_not_of(" \t\n");
        if (first == std::string::npos)
            continue;
        const size_t last = tag.find_last_not_of(" \t\n");
        insert.bind(1, sound);
        insert.bind(2, std::string_view(tag).substr(first, last - first + 1));
        if (insert.run() != SQLITE_DONE)
            return fail("tags");
    }
    // Runs after the inserts because its subquery joins the words now in the tag table. When none
    // are left, group_concat yields NULL.
    text.bind(1, sound);
    if (text.run() != SQLITE_DONE)
        return fail("tags");
    return scope.commit() || fail("commit");
}

bool patch_library::tags_of(int64_t sound, std::vector<std::string>& out)
{
    out.clear();
    sql_statement q;
    if (q.prepare(impl_->db, "SELECT word FROM tag WHERE sound = ?1 ORDER BY word") != SQLITE_OK)
        return fail("tags");
    q.bind(1, sound);
    int rc;
    while ((rc = q.step()) == SQLITE_ROW)
        out.emplace_back(q.column_text(0));
    return rc == SQLITE_DONE || fail("tags");
}

// The comment is kept twice, in sound for reading and in sound_text for searching, so both updates
// belong to one write scope.
bool patch_library::set_comment(int64_t sound, const std::string& comment)
{
    impl& d = *impl_;
    write_scope scope(d.db, d.batch);
    if (!scope.begun())
        return fail("begin");
    sql_statement q, text;
    if (q.prepare(d.db, "UPDATE sound SET comment = ?2 WHERE id = ?1") != SQLITE_OK ||
        text.prepare(d.db, "UPDATE sound_text SET comment = ?2 WHERE rowid = ?1") != SQLITE_OK)
        return fail("comment");
    q.bind(1, sound);
    q.bind(2, comment);
    if (q.run() != SQLITE_DONE)
        return fail("comment");
    // Must be asked before the second update runs, because changes() reports on the latest
    // statement. Zero rows here means that the id is unknown.
    if (d.db.changes() == 0) {
        error_ = "no such sound";
        return false;
    }
    text.bind(1, sound);
    text.bind(2, comment);
    if (text.run() != SQLITE_DONE)
        return fail("comment");
    return scope.commit() || fail("commit");
}

} // namespace morvane_library
