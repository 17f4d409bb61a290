// Text typed into the library's search field, fed arbitrary bytes: the full-text expression it
// becomes is always accepted by FTS5 (never a syntax error), and a LIKE pattern is used only
// when the text holds no word.
#include "library/search_text.h"
#include "library/sqlite.h"
#include "fuzz/support/sqlite_pool.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static morvane_library::sql_connection db;
    static morvane_library::sql_statement match, like;
    if (!db.is_open()) {
        if (!use_sqlite_pool() || db.open(":memory:", true, 0) != SQLITE_OK ||
            db.exec("CREATE VIRTUAL TABLE t USING fts5 (names, tokenize = 'unicode61 remove_diacritics 2', "
                    "prefix = '1 2 3'); INSERT INTO t VALUES ('Sim Bass'), ('100% Wet')") != SQLITE_OK ||
            match.prepare(db, "SELECT count(*) FROM t WHERE t MATCH ?1") != SQLITE_OK ||
            like.prepare(db, "SELECT count(*) FROM t WHERE names LIKE ?1 ESCAPE '\\'") != SQLITE_OK)
            abort();
    }
    const std::string_view typed(reinterpret_cast<const char*>(data), size);
    const morvane_library::search_text_t text = morvane_library::search_text(typed);
    if (!text.match.empty() && !text.like.empty())
        abort();
    morvane_library::sql_statement& q = text.match.empty() ? like : match;
    if (text.match.empty() && text.like.empty())
        return 0;
    q.bind(1, text.match.empty() ? text.like : text.match);
    const int rc = q.step();
    q.reset();
    if (rc != SQLITE_ROW)
        abort();
    return 0;
}
