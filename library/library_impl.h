#pragma once
// What the parts of the patch library share: the connection with its prepared statements, the
// write scope, and reading rows and patch blocks. Only library/*.cpp include it.
#include "library/library.h"
#include "library/sqlite.h"

#include <sqlite3.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvane_library {

// The patch block is kept without its padding: tag, version and the packed patch (979 bytes), all
// a block read needs. Four such rows fit a 4 KiB page where three 1024-byte blocks would.
inline constexpr size_t stored_block_size = synth_patch_block_read_size;

inline std::string name_of(const synth_patch_t& patch)
{
    return std::string(patch.name, strnlen(patch.name, synth_patch_name_capacity));
}

// Columns of sound_row_t in the order read_row expects.
#define SOUND_COLUMNS "s.id, s.hash, s.name, s.colour, s.load, s.first_seen, s.last_seen, s.star, s.hidden"

inline void read_row(const sql_statement& q, sound_row_t& row)
{
    row.id = q.column_int(0);
    size_t size = 0;
    const unsigned char* hash = q.column_blob(1, size);
    std::memset(row.hash.bytes, 0, sizeof row.hash.bytes);
    if (hash != nullptr)
        std::memcpy(row.hash.bytes, hash, size < sizeof row.hash.bytes ? size : sizeof row.hash.bytes);
    row.name = std::string(q.column_text(2));
    row.colour = uint8_t(q.column_int(3));
    row.load = float(q.column_double(4));
    row.first_seen_ms = q.column_int(5);
    row.last_seen_ms = q.column_int(6);
    row.star = q.column_int(7) != 0;
    row.hidden = q.column_int(8) != 0;
}

inline bool patch_from_block(const unsigned char* block, size_t size, synth_patch_t& patch)
{
    return block != nullptr && synth_patch_read(patch, block, size);
}

inline void patch_with_label(synth_patch_t& patch, std::string_view name, uint8_t colour)
{
    std::memset(patch.name, 0, sizeof patch.name);
    std::memcpy(patch.name, name.data(), name.size() < synth_patch_name_capacity ? name.size() : synth_patch_name_capacity);
    set_patch_colour(patch, colour);
}

struct patch_library::impl
{
    sql_connection db;
    bool batch = false;
    // Statements, prepared on first use.
    sql_statement find_sound, insert_sound, insert_block, insert_text, same_appearance, touch_appearance,
        insert_appearance, name_seen, latest, update_block, text_names, update_names, row_by_id, block_by_id,
        match_ids, sort_key;
    std::map<int, sql_statement> searches;

    // Every sound's position in one sort order, with its filter flags, indexed by sound id: a
    // search with many matches orders them from memory. Rebuilt when the file changed, by this
    // connection (total changes) or another (data_version), since it was read.
    struct order_cache_t
    {
        int64_t data_version = -1;
        int64_t changes = -1;
        std::vector<uint32_t> rank; // UINT32_MAX: no such sound
        std::vector<uint8_t> flags; // bit 0 hidden, bit 1 star, bits 4..7 the colour
    };
    order_cache_t orders[3];
    sql_statement order_scans[3], data_version;

    // Prepares `s` once; false (with the error in `error`) when it cannot be.
    bool ready(sql_statement& s, const char* sql, std::string& error)
    {
        if (s.is_prepared())
            return true;
        if (s.prepare(db, sql) == SQLITE_OK)
            return true;
        error = db.error_text();
        return false;
    }

    void finalize_all()
    {
        for (sql_statement* s : {&find_sound, &insert_sound, &insert_block, &insert_text, &same_appearance,
                                 &touch_appearance, &insert_appearance, &name_seen, &latest, &update_block,
                                 &text_names, &update_names, &row_by_id, &block_by_id, &match_ids, &sort_key, &data_version,
                                 &order_scans[0], &order_scans[1], &order_scans[2]})
            s->finalize();
        searches.clear();
        for (order_cache_t& c : orders)
            c = {};
    }
};

// A write: its own IMMEDIATE transaction, or the open batch's.
class write_scope
{
public:
    explicit write_scope(sql_connection& db, bool in_batch) : db_(db), own_(!in_batch)
    {
        rc_ = own_ ? db.exec("BEGIN IMMEDIATE") : SQLITE_OK;
    }
    ~write_scope()
    {
        if (own_ && rc_ == SQLITE_OK && !done_)
            db_.exec("ROLLBACK");
    }
    bool begun() const { return rc_ == SQLITE_OK; }
    // A failed COMMIT rolls back, so that no transaction is left open.
    bool commit()
    {
        done_ = true;
        if (!own_ || db_.exec("COMMIT") == SQLITE_OK)
            return true;
        db_.exec("ROLLBACK");
        return false;
    }

private:
    sql_connection& db_;
    bool own_;
    bool done_ = false;
    int rc_;
};

// A read: one snapshot for a run of statements (and one lock taken instead of one per
// statement), unless a transaction is open already.
class read_scope
{
public:
    read_scope(sql_connection& db, bool in_batch)
        : db_(db), own_(!in_batch && sqlite3_get_autocommit(db.handle()) != 0 && db.exec("BEGIN") == SQLITE_OK)
    {
    }
    ~read_scope()
    {
        if (own_)
            db_.exec("COMMIT");
    }
    read_scope(const read_scope&) = delete;
    read_scope& operator=(const read_scope&) = delete;

private:
    sql_connection& db_;
    bool own_;
};

} // namespace morvane_library
