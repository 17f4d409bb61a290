// Search: the SQL of each shape of query, pages, counts, id lists and rows by id.
#include "library/library_impl.h"

#include "library/search_text.h"

namespace morvane_library {

namespace {

enum class search_shape { page, count, ids };

// The query's SQL, from fixed pieces chosen by the query's shape. Parameters: ?1 the match
// expression, ?2 the LIKE pattern, ?3 the colour mask, ?4 the limit, ?5 the offset.
std::string search_sql(search_shape shape, int text_mode, const search_query_t& q)
{
    std::string sql = shape == search_shape::count ? "SELECT count(*) FROM sound s WHERE 1"
                      : shape == search_shape::ids ? "SELECT s.id FROM sound s WHERE 1"
                                                   : "SELECT " SOUND_COLUMNS " FROM sound s WHERE 1";
    if (text_mode == 1)
        sql += " AND s.id IN (SELECT rowid FROM sound_text WHERE sound_text MATCH ?1)";
    if (text_mode == 2)
        sql += " AND s.name LIKE ?2 ESCAPE '\\'";
    if (!q.show_hidden)
        sql += " AND s.hidden = 0";
    if (q.favourites_only)
        sql += " AND s.star = 1";
    if ((q.colours & 0x1FF) != 0x1FF)
        sql += " AND ((?3 >> s.colour) & 1) = 1";
    if (shape == search_shape::count)
        return sql;
    switch (q.sort) {
    case sort_order::name: sql += " ORDER BY s.name COLLATE NOCASE, s.id"; break;
    case sort_order::last_seen: sql += " ORDER BY s.last_seen DESC, s.id"; break;
    case sort_order::load: sql += " ORDER BY s.load, s.id"; break;
    }
    if (shape == search_shape::page)
        sql += " LIMIT ?4 OFFSET ?5";
    return sql;
}

} // namespace

namespace {

// The statement of a query's shape, prepared once, with its parameters bound; null when it cannot
// be prepared (the error in `error`).
sql_statement* bound_search(patch_library::impl& d, search_shape shape, const search_query_t& query, std::string& error)
{
    const search_text_t text = search_text(query.text);
    const int text_mode = !text.match.empty() ? 1 : !text.like.empty() ? 2 : 0;
    const bool colours = (query.colours & 0x1FF) != 0x1FF;
    const int key = int(shape) * 1000 + text_mode * 100 + int(query.sort) * 10 + (query.show_hidden ? 4 : 0) +
                    (query.favourites_only ? 2 : 0) + (colours ? 1 : 0);
    sql_statement& s = d.searches[key];
    if (!d.ready(s, search_sql(shape, text_mode, query).c_str(), error))
        return nullptr;
    s.reset();
    if (text_mode == 1)
        s.bind(1, text.match);
    if (text_mode == 2)
        s.bind(2, text.like);
    if (colours)
        s.bind(3, int64_t(query.colours & 0x1FF));
    return &s;
}

} // namespace

bool patch_library::search(const search_query_t& query, size_t first, size_t count, std::vector<sound_row_t>& out)
{
    out.clear();
    sql_statement* s = bound_search(*impl_, search_shape::page, query, error_);
    if (s == nullptr)
        return false;
    s->bind(4, int64_t(count));
    s->bind(5, int64_t(first));
    int rc;
    while ((rc = s->step()) == SQLITE_ROW) {
        out.emplace_back();
        read_row(*s, out.back());
    }
    s->reset();
    return rc == SQLITE_DONE || fail("search");
}

int64_t patch_library::count(const search_query_t& query)
{
    sql_statement* s = bound_search(*impl_, search_shape::count, query, error_);
    if (s == nullptr)
        return -1;
    const int rc = s->step();
    const int64_t n = rc == SQLITE_ROW ? s->column_int(0) : -1;
    s->reset();
    if (n < 0)
        fail("count");
    return n;
}

bool patch_library::search_ids(const search_query_t& query, std::vector<int64_t>& out)
{
    out.clear();
    sql_statement* s = bound_search(*impl_, search_shape::ids, query, error_);
    if (s == nullptr)
        return false;
    int rc;
    while ((rc = s->step()) == SQLITE_ROW)
        out.push_back(s->column_int(0));
    s->reset();
    return rc == SQLITE_DONE || fail("search");
}

bool patch_library::rows(const int64_t* ids, size_t count, std::vector<sound_row_t>& out)
{
    out.clear();
    impl& d = *impl_;
    if (!d.ready(d.row_by_id, "SELECT " SOUND_COLUMNS " FROM sound s WHERE s.id = ?1", error_))
        return false;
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
