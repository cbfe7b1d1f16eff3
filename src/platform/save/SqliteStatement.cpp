/*
 * Owns one prepared SQLite statement through a move-only handle for which null is a legal state. A
 * failed compile, a default-constructed object and a moved-from one all hold null; binds and steps
 * then return SQLITE_MISUSE, and column reads give NULL, zero or empty text. A write binds its
 * parameters and calls Run, while a query loops over Step, reads columns between steps and ends
 * with Reset.
 */
#include "platform/save/SqliteStatement.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace longshot {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (db == nullptr || sql.size() > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    // The explicit length means sql needs no terminating zero. Text that is empty or only a
    // comment compiles to SQLITE_OK with a null handle, so ok() is false there too.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this check a self-move would finalize the handle and then keep the dangling pointer.
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

int SqliteStatement::BindText(int index, std::string_view text) {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        return SQLITE_TOOBIG;
    }
    // An empty view may have no data pointer; SQLite would bind that as NULL, not as "".
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(statement_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::BindInt64(int index, std::int64_t value) {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    return sqlite3_bind_int64(statement_, index, value);
}

int SqliteStatement::BindDouble(int index, double value) {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    return sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::Step() {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    if (statement_ != nullptr) {
        sqlite3_reset(statement_);
    }
}

int SqliteStatement::Run() {
    int rc = Step();
    while (rc == SQLITE_ROW) {
        rc = Step();
    }
    // Runs after errors too, since SQLite refuses new bindings on a statement that is still
    // mid-run. The code from Step is already kept in rc.
    Reset();
    return rc;
}

int SqliteStatement::ColumnType(int column) const {
    return statement_ != nullptr ? sqlite3_column_type(statement_, column) : SQLITE_NULL;
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return statement_ != nullptr ? sqlite3_column_int64(statement_, column) : 0;
}

double SqliteStatement::ColumnDouble(int column) const {
    return statement_ != nullptr ? sqlite3_column_double(statement_, column) : 0.0;
}

std::string_view SqliteStatement::ColumnText(int column) const {
    if (statement_ == nullptr) {
        return {};
    }
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) {
        return {};
    }
    // Asked for after the text, because sqlite3_column_text may convert the value to UTF-8 and so
    // change its length.
    const int bytes = sqlite3_column_bytes(statement_, column);
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)};
}

}  // namespace longshot
