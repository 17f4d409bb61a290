/*
 * Gives each SQLite handle one owner: a connection closes its database, a statement finalizes
 * itself, and a transaction rolls back unless its commit succeeded. Failures come back as SQLite
 * result codes, not exceptions. A statement is prepared on an open connection, bound, stepped and
 * then reset before its next use.
 */
#include "library/sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace morvane_library {

sql_connection::~sql_connection()
{
    close();
}

sql_connection::sql_connection(sql_connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

sql_connection& sql_connection::operator=(sql_connection&& other) noexcept
{
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

int sql_connection::open(const std::string& path, bool create, int busy_timeout_ms)
{
    close();
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it or
    // its statements at the same time.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (db_ != nullptr) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busy_timeout_ms);
    }
    if (rc != SQLITE_OK) {
        // A failed open still hands back a handle that carries the error; the caller reads it
        // through error_text() before closing.
        return rc;
    }
    return rc;
}

void sql_connection::close()
{
    // If statements are still left, sqlite3_close_v2 puts off the real close until the last one is
    // finalized.
    if (db_ != nullptr) {
        // Statements are owned by their wrappers, which the owner finalizes first.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

int sql_connection::exec(const char* sql)
{
    return db_ != nullptr ? sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

int64_t sql_connection::query_int(const char* sql, int64_t fallback)
{
    sql_statement statement;
    // The fallback covers an empty result as well as an error, but a NULL in the row reads as 0.
    if (statement.prepare(*this, sql) != SQLITE_OK || statement.step() != SQLITE_ROW)
        return fallback;
    return statement.column_int(0);
}

int64_t sql_connection::last_insert_id() const
{
    return sqlite3_last_insert_rowid(db_);
}

int sql_connection::changes() const
{
    return sqlite3_changes(db_);
}

std::string sql_connection::error_text() const
{
    return db_ != nullptr ? sqlite3_errmsg(db_) : "no database open";
}

sql_statement::~sql_statement()
{
    finalize();
}

sql_statement::sql_statement(sql_statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

sql_statement& sql_statement::operator=(sql_statement&& other) noexcept
{
    if (this != &other) {
        finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int sql_statement::prepare(const sql_connection& db, const char* sql)
{
    finalize();
    if (db.handle() == nullptr)
        return SQLITE_MISUSE;
    // Only the first statement in the text is compiled, since no tail pointer is passed.
    return sqlite3_prepare_v3(db.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
}

void sql_statement::finalize()
{
    if (stmt_ != nullptr) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

int sql_statement::bind(int index, int64_t value)
{
    return sqlite3_bind_int64(stmt_, index, value);
}

int sql_statement::bind(int index, double value)
{
    return sqlite3_bind_double(stmt_, index, value);
}

int sql_statement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go at once. A view
    // whose data pointer is null binds NULL, not an empty string.
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

int sql_statement::bind_blob(int index, const void* data, size_t size)
{
    return sqlite3_bind_blob64(stmt_, index, data, size, SQLITE_TRANSIENT);
}

int sql_statement::bind_null(int index)
{
    return sqlite3_bind_null(stmt_, index);
}

int sql_statement::step()
{
    return sqlite3_step(stmt_);
}

void sql_statement::reset()
{
    // The result is dropped because it only repeats the error of the last step. A reset alone
    // keeps the bound values; clearing them makes parameters NULL until bound again.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int sql_statement::run()
{
    const int rc = step();
    reset();
    // A first row counts as success and later rows are not stepped to.
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

int64_t sql_statement::column_int(int index) const
{
    return sqlite3_column_int64(stmt_, index);
}

double sql_statement::column_double(int index) const
{
    return sqlite3_column_double(stmt_, index);
}

std::string_view sql_statement::column_text(int index) const
{
    // The text is fetched before its length, because fetching may convert the value and change the
    // byte count. The view lasts only until the statement is stepped, reset or finalized.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text != nullptr ? std::string_view(text, size_t(sqlite3_column_bytes(stmt_, index))) : std::string_view();
}

const unsigned char* sql_statement::column_blob(int index, size_t& size) const
{
    // An empty blob also gives a null pointer with size 0, just like NULL.
    const auto* data = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, index));
    size = size_t(sqlite3_column_bytes(stmt_, index));
    return data;
}

bool sql_statement::column_is_null(int index) const
{
    return sqlite3_column_type(stmt_, index) == SQLITE_NULL;
}

// IMMEDIATE takes the write lock here, so a busy database shows up before any write is made.
sql_transaction::sql_transaction(sql_connection& db) : db_(db), begun_(db.exec("BEGIN IMMEDIATE"))
{
    open_ = begun_ == SQLITE_OK;
}

sql_transaction::~sql_transaction()
{
    if (open_)
        db_.exec("ROLLBACK");
}

int sql_transaction::commit()
{
    // Without a begun transaction this returns the error from BEGIN; a second commit after a
    // successful one gives SQLITE_MISUSE.
    if (!open_)
        return begun_ != SQLITE_OK ? begun_ : SQLITE_MISUSE;
    // After a failed COMMIT open_ stays true, so the caller may try again or leave the rollback to
    // the destructor.
    const int rc = db_.exec("COMMIT");
    if (rc == SQLITE_OK)
        open_ = false;
    return rc;
}

} // namespace morvane_library
