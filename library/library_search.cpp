// Search: the ids of a query's results in their order, then the rows of a page of them.
//
// Without words the sorted covering index of the order (sound_by_name, ..._last_seen, ..._load:
// each also holds the filter columns) is scanned with the filters, and LIMIT/OFFSET cut the page:
// no table row is read until the page's rows are. With words, the full-text index gives the
// matching ids (in id order) first:
//   - few matches (up to sparse_limit): their sort keys are read and sorted here;
//   - many matches: every sound's position in the order is kept in memory (read once with one
//     index scan, and again after the file changed), so the matches are ordered without a read.
// One SQL statement would either read every match's row to sort it or scan the index until the
// page is full, which for a word late in the order is most of the index.
#include "library/library_impl.h"

#include "library/search_text.h"

#include <algorithm>

namespace morvane_library {

namespace {

constexpr size_t sparse_limit = 1000;

enum class text_mode { none, match, like };

// Index scan in the query's order with its filters: ?2 the LIKE pattern, ?3 the colour mask,
// ?4 the limit, ?5 the offset (LIMIT -1: all).
std::string scan_sql(text_mode mode, const search_query_t& q)
{
    std::string sql = "SELECT s.id FROM sound s INDEXED BY ";
    sql += q.sort == sort_order::name ? "sound_by_name" : q.sort == sort_order::last_seen ? "sound_by_last_seen" : "sound_by_load";
    sql += " WHERE 1";
    if (mode == text_mode::like)
        sql += " AND s.name LIKE ?2 ESCAPE '\\'";
    if (!q.show_hidden)
        sql += " AND s.hidden = 0";
    if (q.favourites_only)
        sql += " AND s.star = 1";
    if ((q.colours & 0x1FF) != 0x1FF)
        sql += " AND ((?3 >> s.colour) & 1) = 1";
    switch (q.sort) {
    case sort_order::name: sql += " ORDER BY s.name COLLATE NOCASE, s.id"; break;
    case sort_order::last_seen: sql += " ORDER BY s.last_seen DESC, s.id"; break;
    case sort_order::load: sql += " ORDER BY s.load, s.id"; break;
    }
    return sql + " LIMIT ?4 OFFSET ?5";
}

struct sort_key_t
{
    int64_t id;
    std::string name;
    int64_t last_seen;
    double load;
};

// SQLite's NOCASE: ASCII letters folded, bytes compared, the shorter first on a common start.
int compare_nocase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
        const int d = fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool before(sort_order order, const sort_key_t& a, const sort_key_t& b)
{
    switch (order) {
    case sort_order::name: {
        const int c = compare_nocase(a.name, b.name);
        return c != 0 ? c < 0 : a.id < b.id;
    }
    case sort_order::last_seen: return a.last_seen != b.last_seen ? a.last_seen > b.last_seen : a.id < b.id;
    case sort_order::load: return a.load != b.load ? a.load < b.load : a.id < b.id;
    }
    return a.id < b.id;
}

int64_t sql_limit(size_t limit)
{
    return limit > size_t(INT64_MAX) ? -1 : int64_t(limit);
}

} // namespace

namespace {

// The position of every sound in `sort`, read again when the file changed since.
const patch_library::impl::order_cache_t* sound_orders(patch_library::impl& d, sort_order sort, std::string& error_)
{
    using impl = patch_library::impl;
    impl::order_cache_t& c = d.orders[int(sort)];
    if (!d.ready(d.data_version, "PRAGMA data_version", error_))
        return nullptr;
    const int rc = d.data_version.step();
    const int64_t version = rc == SQLITE_ROW ? d.data_version.column_int(0) : -1;
    d.data_version.reset();
    const int64_t changes = sqlite3_total_changes64(d.db.handle());
    if (version >= 0 && version == c.data_version && changes == c.changes)
        return &c;
    static const char* const scans[3] = {
        "SELECT s.id, s.hidden, s.star, s.colour FROM sound s INDEXED BY sound_by_name ORDER BY s.name COLLATE NOCASE, s.id",
        "SELECT s.id, s.hidden, s.star, s.colour FROM sound s INDEXED BY sound_by_last_seen ORDER BY s.last_seen DESC, s.id",
        "SELECT s.id, s.hidden, s.star, s.colour FROM sound s INDEXED BY sound_by_load ORDER BY s.load, s.id"};
    sql_statement& scan = d.order_scans[int(sort)];
    if (!d.ready(scan, scans[int(sort)], error_))
        return nullptr;
    c = {};
    uint32_t rank = 0;
    int step;
    while ((step = scan.step()) == SQLITE_ROW) {
        const int64_t id = scan.column_int(0);
        if (id < 0 || id > int64_t(UINT32_MAX))
            continue;
        if (size_t(id) >= c.rank.size()) {
            c.rank.resize(size_t(id) + 1 + size_t(id) / 4, UINT32_MAX);
            c.flags.resize(c.rank.size(), 0);
        }
        c.rank[size_t(id)] = rank++;
        c.flags[size_t(id)] = uint8_t((scan.column_int(1) != 0 ? 1 : 0) | (scan.column_int(2) != 0 ? 2 : 0) |
                                      (scan.column_int(3) & 15) << 4);
    }
    scan.reset();
    if (step != SQLITE_DONE) {
        c = {};
        error_ = "search: " + d.db.error_text();
        return nullptr;
    }
    c.data_version = version;
    c.changes = changes;
    return &c;
}

} // namespace

// The ids of results first .. first + limit - 1 of `query` in its order.
bool patch_library::collect(const search_query_t& query, size_t first, size_t limit, std::vector<int64_t>& ids)
{
    ids.clear();
    if (!is_open()) {
        error_ = "the library is not open";
        return false;
    }
    impl& d = *impl_;
    const search_text_t text = search_text(query.text);
    const text_mode mode = !text.match.empty() ? text_mode::match : !text.like.empty() ? text_mode::like : text_mode::none;
    const bool colours = (query.colours & 0x1FF) != 0x1FF;
    const int key = int(mode) * 100 + int(query.sort) * 10 + (query.show_hidden ? 4 : 0) +
                    (query.favourites_only ? 2 : 0) + (colours ? 1 : 0);
    sql_statement& scan = d.searches[key];
    if (!d.ready(scan, scan_sql(mode, query).c_str(), error_))
        return false;
    const auto bind_scan = [&](size_t scan_first, size_t scan_limit) {
        scan.reset();
        if (mode == text_mode::like)
            scan.bind(2, text.like);
        if (colours)
            scan.bind(3, int64_t(query.colours & 0x1FF));
        scan.bind(4, sql_limit(scan_limit));
        scan.bind(5, int64_t(scan_first));
    };
    int rc;
    if (mode != text_mode::match) {
        bind_scan(first, limit);
        while ((rc = scan.step()) == SQLITE_ROW)
            ids.push_back(scan.column_int(0));
        scan.reset();
        return rc == SQLITE_DONE || fail("search");
    }

    if (!d.ready(d.match_ids, "SELECT rowid FROM sound_text WHERE sound_text MATCH ?1", error_))
        return false;
    std::vector<int64_t> matched; // ascending, as the full-text index gives them
    d.match_ids.bind(1, text.match);
    while ((rc = d.match_ids.step()) == SQLITE_ROW)
        matched.push_back(d.match_ids.column_int(0));
    d.match_ids.reset();
    if (rc != SQLITE_DONE)
        return fail("search");
    if (!std::is_sorted(matched.begin(), matched.end()))
        std::sort(matched.begin(), matched.end());

    if (matched.size() > sparse_limit) {
        const impl::order_cache_t* order = sound_orders(d, query.sort, error_);
        if (order == nullptr)
            return false;
        std::vector<std::pair<uint32_t, int64_t>> hits;
        hits.reserve(matched.size());
        const uint8_t hidden = 1, star = 2;
        for (const int64_t id : matched) {
            if (id < 0 || size_t(id) >= order->rank.size() || order->rank[size_t(id)] == UINT32_MAX)
                continue;
            const uint8_t flags = order->flags[size_t(id)];
            if ((query.show_hidden || (flags & hidden) == 0) && (!query.favourites_only || (flags & star) != 0) &&
                ((query.colours >> (flags >> 4)) & 1) != 0)
                hits.emplace_back(order->rank[size_t(id)], id);
        }
        const size_t end = limit > hits.size() || first + limit > hits.size() ? hits.size() : first + limit;
        if (first >= end)
            return true;
        std::partial_sort(hits.begin(), hits.begin() + ptrdiff_t(end), hits.end());
        for (size_t i = first; i < end; ++i)
            ids.push_back(hits[i].second);
        return true;
    }

    if (!d.ready(d.sort_key, "SELECT name, last_seen, load, hidden, star, colour FROM sound WHERE id = ?1", error_))
        return false;
    std::vector<sort_key_t> keys;
    keys.reserve(matched.size());
    for (const int64_t id : matched) {
        d.sort_key.bind(1, id);
        rc = d.sort_key.step();
        if (rc == SQLITE_ROW) {
            const bool shown = (query.show_hidden || d.sort_key.column_int(3) == 0) &&
                               (!query.favourites_only || d.sort_key.column_int(4) != 0) &&
                               ((query.colours >> d.sort_key.column_int(5)) & 1) != 0;
            if (shown)
                keys.push_back({id, std::string(d.sort_key.column_text(0)), d.sort_key.column_int(1),
                                d.sort_key.column_double(2)});
        }
        d.sort_key.reset();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail("search");
    }
    const size_t end = limit > keys.size() || first + limit > keys.size() ? keys.size() : first + limit;
    if (first >= end)
        return true;
    const auto order = [&](const sort_key_t& a, const sort_key_t& b) { return before(query.sort, a, b); };
    std::partial_sort(keys.begin(), keys.begin() + ptrdiff_t(end), keys.end(), order);
    for (size_t i = first; i < end; ++i)
        ids.push_back(keys[i].id);
    return true;
}

bool patch_library::search(const search_query_t& query, size_t first, size_t count, std::vector<sound_row_t>& out)
{
    out.clear();
    if (!is_open()) {
        error_ = "the library is not open";
        return false;
    }
    read_scope snapshot(impl_->db, impl_->batch);
    std::vector<int64_t> ids;
    return collect(query, first, count, ids) && rows(ids.data(), ids.size(), out);
}

int64_t patch_library::count(const search_query_t& query)
{
    if (!is_open()) {
        error_ = "the library is not open";
        return -1;
    }
    read_scope snapshot(impl_->db, impl_->batch);
    std::vector<int64_t> ids;
    return collect(query, 0, SIZE_MAX, ids) ? int64_t(ids.size()) : -1;
}

bool patch_library::search_ids(const search_query_t& query, std::vector<int64_t>& out)
{
    if (!is_open()) {
        error_ = "the library is not open";
        return false;
    }
    read_scope snapshot(impl_->db, impl_->batch);
    return collect(query, 0, SIZE_MAX, out);
}

bool patch_library::rows(const int64_t* ids, size_t count, std::vector<sound_row_t>& out)
{
    out.clear();
    impl& d = *impl_;
    if (!d.ready(d.row_by_id, "SELECT " SOUND_COLUMNS " FROM sound s WHERE s.id = ?1", error_))
        return false;
    read_scope snapshot(d.db, d.batch);
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        d.row_by_id.bind(1, ids[i]);
        const int rc = d.row_by_id.step();
        if (rc == SQLITE_ROW) {
            out.emplace_back();
            read_row(d.row_by_id, out.back());
        }
        d.row_by_id.reset();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail("rows");
    }
    return true;
}

} // namespace morvane_library
