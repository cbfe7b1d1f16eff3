#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace longshot {

// One compiled SQLite statement, finalized with its owner. Compile once, then bind, run and
// reuse it: compiling is what costs, not running.
class SqliteStatement {
  public:
    SqliteStatement() = default;
    // Compiles sql on db. When that fails ok() is false and sqlite3_errmsg(db) says why.
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();

    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return statement_ != nullptr; }

    // Parameters count from 1. Text is not copied: it must outlive the next Step or Run.
    // Each returns an SQLite result code (SQLITE_OK when bound).
    int BindText(int index, std::string_view text);
    int BindInt64(int index, std::int64_t value);
    int BindDouble(int index, double value);

    // One step: SQLITE_ROW while rows come, SQLITE_DONE at the end, else an error code.
    int Step();
    // Makes the statement ready to run again; bindings stay until rebound.
    void Reset();
    // Steps a statement that returns no rows to its end, then resets it. Returns SQLITE_DONE
    // when it went through, else the error code.
    int Run();

    // Columns of the current row count from 0.
    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    // Valid until the next Step, Reset or Run.
    std::string_view ColumnText(int column) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace longshot
