#pragma once
// A small RAII wrapper over SQLite's C API. Nothing throws: every call returns SQLite's result code
// (SQLITE_OK, SQLITE_ROW, SQLITE_DONE or an error) and the connection keeps the last error text.
// Every value reaches SQL through bound parameters; SQL text is only ever a constant of ours.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace morvane_library {

class sql_statement;

class sql_connection
{
public:
    sql_connection() = default;
    ~sql_connection();
    sql_connection(const sql_connection&) = delete;
    sql_connection& operator=(const sql_connection&) = delete;
    sql_connection(sql_connection&& other) noexcept;
    sql_connection& operator=(sql_connection&& other) noexcept;

    // Opens (or creates, with `create`) the database file `path`. Read-write; extended result
    // codes; a busy handler that waits up to `busy_timeout_ms` for another writer.
    int open(const std::string& path, bool create, int busy_timeout_ms);
    void close();
    bool is_open() const { return db_ != nullptr; }

    // Runs SQL without parameters (schema, PRAGMA, BEGIN/COMMIT), one or more statements.
    int exec(const char* sql);
    // The single integer a query without parameters returns ("PRAGMA user_version"); `fallback`
    // when it returns no row or fails.
    int64_t query_int(const char* sql, int64_t fallback = -1);

    int64_t last_insert_id() const;
    int changes() const;
    // The text of the last failure on this connection ("database is locked", ...).
    std::string error_text() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement. Prepare once, then bind, step, read the columns and reset for the next use.
class sql_statement
{
public:
    sql_statement() = default;
    ~sql_statement();
    sql_statement(const sql_statement&) = delete;
    sql_statement& operator=(const sql_statement&) = delete;
    sql_statement(sql_statement&& other) noexcept;
    sql_statement& operator=(sql_statement&& other) noexcept;

    int prepare(const sql_connection& db, const char* sql);
    bool is_prepared() const { return stmt_ != nullptr; }
    void finalize();

    // Parameters count from 1, as in SQLite. Text and blobs are copied by SQLite (transient).
    int bind(int index, int64_t value);
    int bind(int index, double value);
    int bind(int index, std::string_view text);
    int bind_blob(int index, const void* data, size_t size);
    int bind_null(int index);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
    int step();
    // Resets the statement and clears its bindings for the next use.
    void reset();
    // Steps a statement that returns no rows and resets it: SQLITE_DONE on success.
    int run();

    // Columns count from 0. Text and blob pointers stay valid until the next step or reset.
    int64_t column_int(int index) const;
    double column_double(int index) const;
    std::string_view column_text(int index) const;
    const unsigned char* column_blob(int index, size_t& size) const;
    bool column_is_null(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back in the destructor unless committed. IMMEDIATE takes the
// write lock at once, so that two writers wait on the busy timeout instead of failing at COMMIT.
class sql_transaction
{
public:
    explicit sql_transaction(sql_connection& db);
    ~sql_transaction();
    sql_transaction(const sql_transaction&) = delete;
    sql_transaction& operator=(const sql_transaction&) = delete;

    // The result of BEGIN: SQLITE_OK when the transaction is open.
    int begun() const { return begun_; }
    int commit();

private:
    sql_connection& db_;
    int begun_;
    bool open_ = false;
};

} // namespace morvane_library
