/*
 * Keeps typed settings in a map and mirrors changes to an SQLite file. Reads are answered from the
 * map, which is filled once when the store opens; a write goes to the database first and then to
 * the map, even when the database refuses it. Opening runs in a fixed order: check the header,
 * connect, inspect the schema, prepare for writing, load. If a step fails, the open functions fall
 * back from the file to a fresh file, to a read-only view or to memory, so the caller gets a store
 * in each case.
 */
#include "platform/save/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/Result.h"
#include "platform/Status.h"
#include "platform/log/Log.h"
#include "platform/time/SystemWallClock.h"
#include "platform/time/WallClock.h"

namespace longshot {
namespace {

// Marks a file as ours in its header, so another program's database is never taken for a store.
constexpr std::int64_t kApplicationId = 0x4C534850;
// InspectSchema takes a file with another version for unreadable and OpenFile then moves it aside,
// so raising this number alone would set existing saves aside.
constexpr std::int64_t kSchemaVersion = 1;

// One transaction, so an interrupted creation leaves an empty database that the next open again
// sees as fresh. In a STRICT table an ANY column keeps the type that was bound: the text "12"
// stays text and the float 2 stays a float, which ReadValue relies on to restore the type.
constexpr char kCreateSchema[] =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
    "PRAGMA application_id = 1280526416;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1280526416 && kSchemaVersion == 1, "keep kCreateSchema in step");

// The numbered parameters are the ones Write binds: 1 is the key, 2 the value.
constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr std::string_view kSelectAll = "SELECT key, value FROM prefs";

// One thread uses a store, so SQLite's own locking would be wasted.
constexpr int kWritableFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
constexpr int kReadOnlyFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
// Without the URI flag SQLite would take "?immutable=1" as part of the file name.
constexpr int kImmutableFlags = kReadOnlyFlags | SQLITE_OPEN_URI;

// Every SQLite file starts with these 16 bytes and has a header of at least 100.
constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr std::uintmax_t kMinDatabaseBytes = 100;

constexpr std::size_t kMaxLoggedKeyBytes = 80;
constexpr int kMaxMoveAsideAttempts = 100;

// Limits how much of a caller's text reaches the log: a key of 100 bytes becomes its first 80
// followed by three dots, in quotes. The 5 extra bytes reserved are those dots and quotes.
std::string QuoteForLog(std::string_view text) {
    const bool cut = text.size() > kMaxLoggedKeyBytes;
    std::string quoted;
    quoted.reserve(kMaxLoggedKeyBytes + 5);
    quoted.append(1, '"').append(text.substr(0, kMaxLoggedKeyBytes));
    if (cut) {
        quoted.append("...");
    }
    quoted.append(1, '"');
    return quoted;
}

// Dots and slashes are left out, so a profile name placed in a file name cannot lead to another
// folder. The ranges are spelled out to stay independent of the locale.
bool IsProfileChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

// Codes that say the bytes on disk are not a store we can read, as opposed to a store we may
// not use right now (locked, read-only, out of memory).
bool MeansUnreadableFile(int code) {
    // Connect turns on extended result codes, which carry the basic code in their low byte:
    // SQLITE_IOERR_READ is 266, and 266 & 0xff gives 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_IOERR:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // what SQLite answers when our table or columns are missing
            return true;
        default:
            return false;
    }
}

// Reads the first column of the first row. Returns SQLITE_OK for success instead of SQLITE_ROW; a
// query without rows returns SQLITE_DONE, which callers treat as a failure. result changes on
// success only.
int QueryInt(sqlite3* db, std::string_view sql, std::int64_t& result) {
    SqliteStatement query(db, sql);
    if (!query.ok()) {
        return sqlite3_errcode(db);
    }
    const int rc = query.Step();
    if (rc != SQLITE_ROW) {
        return rc;
    }
    result = query.ColumnInt64(0);
    return SQLITE_OK;
}

// Gives 5 March 2024, 07:08:09 as "20240305-070809"; fractions of a second are dropped.
std::string FormatStamp(LocalTime now) {
    using namespace std::chrono;
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    char text[48];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

// SQLite keeps these beside a database file and would apply a stray journal to a fresh file of
// the same name, so they move with the file.
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

// True when the database name or one of its journal names is taken. Names that cannot be examined
// count as free.
bool AnyExists(const std::string& base) {
    std::error_code ignored;
    bool any = std::filesystem::exists(base, ignored);
    for (const char* suffix : kJournalSuffixes) {
        any = any || std::filesystem::exists(base + suffix, ignored);
    }
    return any;
}

Status Rename(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        return Refusal{"could not move " + from + " aside: " + error.message()};
    }
    return Status::Ok();
}

// Renames file and its journal files to "<file>.corrupt-<stamp>[-n]", keeping any earlier
// corrupt file. Returns the new name of file.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& file, LocalTime now) {
    const std::string base = file.string() + ".corrupt-" + FormatStamp(now);
    std::string target = base;
    // Renaming on Linux replaces an existing target, so a name counts as free only when its
    // journal names are free too. The plain name is tried first, then "-2" up to "-100"; if all
    // are taken the move is refused.
    for (int attempt = 2; AnyExists(target); ++attempt) {
        if (attempt > kMaxMoveAsideAttempts) {
            return Refusal{"found no free name to move it aside"};
        }
        target = base + "-" + std::to_string(attempt);
    }
    // Journal files first: a failure must not leave the file without its journal.
    for (const char* suffix : kJournalSuffixes) {
        // The suffix goes after the whole new name, so SQLite would still pair the moved journal
        // with the moved file.
        const std::string from = file.string() + suffix;
        std::error_code error;
        if (std::filesystem::exists(from, error)) {
            if (Status moved = Rename(from, target + suffix); !moved) {
                return Refusal{moved.why()};
            }
        }
    }
    if (Status moved = Rename(file.string(), target); !moved) {
        return Refusal{moved.why()};
    }
    return std::filesystem::path(target);
}

// A URI that opens file without its journal files: SQLite then needs neither to read nor to
// create them, which a read-only folder or a folder in their place would forbid.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    std::string uri = "file://";
    for (const char c : (error ? file : absolute).string()) {
        switch (c) {
            case '%':
                uri += "%25";
                break;
            case '?':
                uri += "%3F";
                break;
            case '#':
                uri += "%23";
                break;
            default:
                uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Unset, empty and relative values all count as missing, so the data folder does not move with the
// working directory.
std::optional<std::filesystem::path> AbsolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

// The store starts without a connection. sqlite3_close_v2 accepts a connection that still has
// unfinalised statements and frees it once they are gone.
PrefsStore::PrefsStore(Log& log) : log_(log), db_(nullptr, &sqlite3_close_v2) {}

PrefsStore::~PrefsStore() = default;

// A clock local to this call is enough, since the time is read only to name a file that is moved
// aside.
std::unique_ptr<PrefsStore> PrefsStore::OpenProfile(const std::filesystem::path& dataDir,
                                                    std::string_view profile, Log& log) {
    const SystemWallClock clock;
    return OpenProfile(dataDir, profile, log, clock);
}

std::unique_ptr<PrefsStore> PrefsStore::OpenProfile(const std::filesystem::path& dataDir,
                                                    std::string_view profile, Log& log,
                                                    const WallClock& clock) {
    std::string name(profile);
    if (!IsValidProfileName(profile)) {
        // A refused name shares the default profile's file instead of failing the open.
        log.Warning("Prefs: profile name " + QuoteForLog(profile) +
                    " refused (use 1 to 64 of A-Z a-z 0-9 _ -); using \"default\"");
        name = "default";
    }
    std::error_code error;
    // A folder that exists already is not an error.
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        log.Error("Prefs: cannot create the data folder " + dataDir.string() + " (" +
                  error.message() + "); settings of this run stay in memory and are not saved");
        return OpenInMemory(log);
    }
    return OpenFile(dataDir / ("profile-" + name + ".db"), log, clock);
}

// Returns a store even when the open fails: its statements are then unusable, so writes skip the
// database and go to the map.
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory(Log& log) {
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore(log));
    std::string whyNot;
    if (store->Open({}, Access::Writable, whyNot) != OpenOutcome::Ready) {
        // Only a machine out of memory gets here; the map alone still carries the run.
        log.Error("Prefs: no database even in memory (" + whyNot + "); keeping values unsaved");
    }
    return store;
}

// Tries XDG_DATA_HOME, then HOME, and last a folder under the working directory. Nothing is
// created here; OpenProfile does that.
std::filesystem::path PrefsStore::DefaultDataDir() {
    if (auto dataHome = AbsolutePathFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / "longshot";
    }
    if (auto home = AbsolutePathFromEnvironment("HOME")) {
        return *home / ".local" / "share" / "longshot";
    }
    return std::filesystem::path(".") / "longshot-data";
}

bool PrefsStore::IsValidProfileName(std::string_view profile) {
    if (profile.empty() || profile.size() > 64) {
        return false;
    }
    for (const char c : profile) {
        if (!IsProfileChar(c)) {
            return false;
        }
    }
    return true;
}

// Tries the file, then once more after moving an unreadable one aside, then read-only, then
// memory. An unreadable file and an unavailable one take different paths: a locked or
// write-protected store may be perfectly good and is left where it is.
std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::filesystem::path& file, Log& log,
                                                 const WallClock& clock) {
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore(log));
    std::string whyNot;
    OpenOutcome outcome = store->Open(file, Access::Writable, whyNot);
    if (outcome == OpenOutcome::Unreadable) {
        const Result<std::filesystem::path> movedTo = MoveAside(file, clock.Now());
        if (movedTo) {
            log.Error("Prefs: " + file.string() + " could not be read as a prefs store (" + whyNot +
                      "); moved it to " + movedTo->string() + " and started a fresh store");
            // The old name is free now, so this open creates a new store. If it still fails, the
            // new outcome decides which fallback follows.
            outcome = store->Open(file, Access::Writable, whyNot);
        } else {
            // The outcome stays Unreadable here, so the read-only attempt is skipped and the run
            // continues in memory.
            whyNot += "; " + movedTo.why();
        }
    }
    if (outcome == OpenOutcome::Ready) {
        return store;
    }
    if (outcome == OpenOutcome::Unavailable && store->OpenReadOnly(file)) {
        log.Error("Prefs: cannot write to " + file.string() + " (" + whyNot +
                  "); opened it read-only: saved values show, changes of this run stay in memory "
                  "and are not saved");
        return store;
    }
    log.Error("Prefs: cannot use " + file.string() + " (" + whyNot +
              "); settings of this run stay in memory and are not saved");
    return OpenInMemory(log);
}

// Its own failure reasons are discarded, so the log line in OpenFile keeps the reason the writable
// open gave.
bool PrefsStore::OpenReadOnly(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    // Unreadable here is no reason to move the file aside: the writable open found it usable.
    std::string ignored;
    // Without a WAL file there are no last writes to miss, and the immutable open creates no
    // journal files: read-only ones left behind would refuse writes once the file is writable.
    const bool walLeft = std::filesystem::exists(file.string() + "-wal", error);
    if (walLeft && Open(file, Access::ReadOnly, ignored) == OpenOutcome::Ready) {
        return true;
    }
    // Also the second choice when a WAL file exists but the ordinary read-only open failed. An
    // immutable open ignores that file, so the values shown are those already in the main file.
    return Open(file, Access::Immutable, ignored) == OpenOutcome::Ready;
}

// Can be called repeatedly on one store. Each attempt starts from a closed state, and a failed one
// returns to it, so values from a partial load do not reach the next attempt. On failure whyNot
// holds the reason.
PrefsStore::OpenOutcome PrefsStore::Open(const std::filesystem::path& file, Access access,
                                         std::string& whyNot) {
    Close();
    file_ = file;
    readOnly_ = access != Access::Writable;
    bool fresh = false;
    // Nothing is written before the file is known to be ours or new: a file moved aside must
    // keep the bytes it had.
    OpenOutcome outcome = CheckFileHeader(whyNot);
    if (outcome == OpenOutcome::Ready) {
        outcome = Connect(access, whyNot);
    }
    if (outcome == OpenOutcome::Ready) {
        outcome = InspectSchema(fresh, whyNot);
    }
    if (outcome == OpenOutcome::Ready && !readOnly_) {
        outcome = MakeWritable(fresh, whyNot);
    }
    // A fresh file opened read-only has no table yet, and nothing to load.
    if (outcome == OpenOutcome::Ready && !(readOnly_ && fresh)) {
        outcome = LoadValues(whyNot);
    }
    if (outcome != OpenOutcome::Ready) {
        Close();
    }
    return outcome;
}

// Runs after the schema check because the WAL setting is written into the file. The journal mode
// comes first, since it cannot change to WAL inside a transaction, and the statements come last,
// since preparing them needs the prefs table.
PrefsStore::OpenOutcome PrefsStore::MakeWritable(bool fresh, std::string& whyNot) {
    OpenOutcome outcome = OpenOutcome::Ready;
    // An in-memory database cannot use WAL and would just cause the warning in ConfigureJournal.
    if (!file_.empty()) {
        outcome = ConfigureJournal(whyNot);
    }
    if (outcome == OpenOutcome::Ready && fresh) {
        outcome = CreateSchema(whyNot);
    }
    if (outcome == OpenOutcome::Ready) {
        outcome = PrepareWrites(whyNot);
    }
    return outcome;
}

PrefsStore::OpenOutcome PrefsStore::CheckFileHeader(std::string& whyNot) const {
    // SQLite would take a stray -wal file beside a foreign file as its own journal and rewrite
    // the -shm before noticing the foreign header; look at the header first.
    std::error_code error;
    // A missing file or a folder also answers Ready here; SQLite then creates it or gives the
    // reason it cannot.
    if (file_.empty() || !std::filesystem::is_regular_file(file_, error)) {
        return OpenOutcome::Ready;
    }
    const auto size = std::filesystem::file_size(file_, error);
    if (error || size == 0) {
        return OpenOutcome::Ready;  // an empty file is a new database to SQLite
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return OpenOutcome::Ready;  // let SQLite say why it cannot open it
    }
    // Starts as zeros, so a file shorter than 16 bytes cannot match by leftover memory.
    char header[sizeof kSqliteHeader] = {};
    in.read(header, sizeof header);
    if (size < kMinDatabaseBytes || !std::equal(header, header + sizeof header, kSqliteHeader)) {
        whyNot = "not an SQLite database";
        return OpenOutcome::Unreadable;
    }
    return OpenOutcome::Ready;
}

PrefsStore::OpenOutcome PrefsStore::Connect(Access access, std::string& whyNot) {
    std::string target = file_.empty() ? ":memory:" : file_.string();
    int flags = kWritableFlags;
    if (access == Access::ReadOnly) {
        flags = kReadOnlyFlags;
    } else if (access == Access::Immutable) {
        target = ImmutableUri(file_);
        flags = kImmutableFlags;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
    // SQLite usually hands out a connection even when opening fails. Taking ownership before the
    // check closes it in that case and lets Fail read its message.
    db_.reset(db);
    if (rc != SQLITE_OK) {
        return Fail(rc, "open", whyNot);
    }
    sqlite3_extended_result_codes(db, 1);
    // SQLite quietly opens a file it may not write read-only; every write would then fail.
    if (access == Access::Writable && sqlite3_db_readonly(db, "main") == 1) {
        whyNot = "the file is read-only";
        return OpenOutcome::Unavailable;
    }
    return OpenOutcome::Ready;
}

PrefsStore::OpenOutcome PrefsStore::ConfigureJournal(std::string& whyNot) {
    SqliteStatement journal(db_.get(), "PRAGMA journal_mode = WAL");
    if (!journal.ok()) {
        return Fail(sqlite3_errcode(db_.get()), "set the journal mode", whyNot);
    }
    const int rc = journal.Step();
    if (rc != SQLITE_ROW) {
        return Fail(rc, "set the journal mode", whyNot);
    }
    const std::string mode(journal.ColumnText(0));
    if (mode != "wal") {
        log_.Warning("Prefs: " + file_.string() + " stays in journal mode \"" + mode +
                     "\" instead of WAL; writes are slower but still durable");
    }
    // Unlike WAL mode, this setting belongs to the connection and is not kept in the file, so it
    // is made on each writable open.
    const int sync =
        sqlite3_exec(db_.get(), "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (sync != SQLITE_OK) {
        return Fail(sync, "set the sync mode", whyNot);
    }
    return OpenOutcome::Ready;
}

PrefsStore::OpenOutcome PrefsStore::InspectSchema(bool& fresh, std::string& whyNot) {
    std::int64_t applicationId = 0;
    std::int64_t version = 0;
    std::int64_t schemaObjects = 0;
    // SQLite opens files lazily, so damage past the header check can first show up in these reads.
    int rc = QueryInt(db_.get(), "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK) {
        rc = QueryInt(db_.get(), "PRAGMA user_version", version);
    }
    if (rc == SQLITE_OK) {
        rc = QueryInt(db_.get(), "SELECT count(*) FROM sqlite_schema", schemaObjects);
    }
    if (rc != SQLITE_OK) {
        return Fail(rc, "read the header", whyNot);
    }
    // All three must be zero. A database with both numbers at 0 but one table in it belongs to
    // something else and must not get our schema.
    fresh = applicationId == 0 && version == 0 && schemaObjects == 0;
    if (fresh || (applicationId == kApplicationId && version == kSchemaVersion)) {
        return OpenOutcome::Ready;
    }
    whyNot = "not a prefs store of this game: application id " + std::to_string(applicationId) +
             ", schema version " + std::to_string(version) + ", " + std::to_string(schemaObjects) +
             " schema objects";
    return OpenOutcome::Unreadable;
}

PrefsStore::OpenOutcome PrefsStore::CreateSchema(std::string& whyNot) {
    const int rc = sqlite3_exec(db_.get(), kCreateSchema, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? OpenOutcome::Ready : Fail(rc, "create the store", whyNot);
}

// Prepared once and reused by each write. A store opened read-only does not get here, and its
// unusable statements are what make Write and DeleteKey change the map alone.
PrefsStore::OpenOutcome PrefsStore::PrepareWrites(std::string& whyNot) {
    upsert_ = SqliteStatement(db_.get(), kUpsert);
    delete_ = SqliteStatement(db_.get(), kDelete);
    if (!upsert_.ok() || !delete_.ok()) {
        return Fail(sqlite3_errcode(db_.get()), "prepare the writes", whyNot);
    }
    return OpenOutcome::Ready;
}

PrefsStore::OpenOutcome PrefsStore::LoadValues(std::string& whyNot) {
    SqliteStatement select(db_.get(), kSelectAll);
    if (!select.ok()) {
        return Fail(sqlite3_errcode(db_.get()), "read the values", whyNot);
    }
    int skipped = 0;
    int rc = select.Step();
    // A row with an unsupported value is counted and left in the file; its key reads as missing
    // until it is set again.
    for (; rc == SQLITE_ROW; rc = select.Step()) {
        if (auto value = ReadValue(select, 1)) {
            values_.insert_or_assign(std::string(select.ColumnText(0)), std::move(*value));
        } else {
            ++skipped;
        }
    }
    // A loop that ends on anything but SQLITE_DONE stopped early, and the whole open fails instead
    // of offering half the values.
    if (rc != SQLITE_DONE) {
        return Fail(rc, "read the values", whyNot);
    }
    if (skipped > 0) {
        log_.Warning("Prefs: ignored " + std::to_string(skipped) + " values in " + file_.string() +
                     " that are not a 32-bit int, a finite float or a text; they read as missing");
    }
    return OpenOutcome::Ready;
}

// The stored type picks the value's type, with no conversion between them. The integer 3000000000
// is outside 32 bits and the real 1e39 is above FLT_MAX, so both give nothing, as do blobs and
// nulls.
std::optional<PrefsStore::Value> PrefsStore::ReadValue(const SqliteStatement& row, int column) {
    switch (row.ColumnType(column)) {
        case SQLITE_INTEGER: {
            const std::int64_t value = row.ColumnInt64(column);
            if (value < INT32_MIN || value > INT32_MAX) {
                return std::nullopt;
            }
            return Value{static_cast<int>(value)};
        }
        case SQLITE_FLOAT: {
            const double value = row.ColumnDouble(column);
            if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) {
                return std::nullopt;
            }
            return Value{static_cast<float>(value)};
        }
        case SQLITE_TEXT:
            return Value{std::string(row.ColumnText(column))};
        default:
            return std::nullopt;
    }
}

// Turns an SQLite code into an outcome and a readable reason. The message is copied at once,
// because it belongs to the connection and the next call on it, or Close, may replace or free it.
PrefsStore::OpenOutcome PrefsStore::Fail(int code, std::string_view step,
                                         std::string& whyNot) const {
    const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    whyNot = "cannot " + std::string(step) + ": " + message;
    return MeansUnreadableFile(code) ? OpenOutcome::Unreadable : OpenOutcome::Unavailable;
}

// Releases the statements before the connection they were prepared on, then clears what the last
// open left, including the file name and the read-only mark.
void PrefsStore::Close() {
    upsert_ = SqliteStatement();
    delete_ = SqliteStatement();
    db_.reset();
    values_.clear();
    file_.clear();
    readOnly_ = false;
}

// Null both for a missing key and for one that holds another type. After SetFloat("volume", 2),
// GetInt("volume", 5) therefore gives 5, although HasKey is true.
template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

// Gives the value with whatever type it holds, so a caller can tell a missing key from one of
// another type.
std::optional<PrefsStore::Value> PrefsStore::Get(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::SetInt(std::string_view key, int value) {
    Write(key, Value{value});
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite would bind NaN as NULL, which the table forbids, and ReadValue would drop a stored
    // infinity at the next open.
    if (!std::isfinite(value)) {
        log_.Warning("Prefs: refused to store a non-finite float under " + QuoteForLog(key) +
                     "; the key keeps its value");
        return;
    }
    Write(key, Value{value});
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value{std::string(value)});
}

// Deleting a key that is not there is no error: the statement finishes with SQLITE_DONE and the
// map stays as it is. If the database refuses, the key is still gone for this run but returns at
// the next open.
void PrefsStore::DeleteKey(std::string_view key) {
    if (delete_.ok()) {
        const int bound = delete_.BindText(1, key);
        const int rc = bound == SQLITE_OK ? delete_.Run() : bound;
        if (rc != SQLITE_DONE) {
            ReportRefusedWrite("delete " + QuoteForLog(key) + " from", rc);
        }
    }
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
    }
}

void PrefsStore::Write(std::string_view key, Value value) {
    if (upsert_.ok()) {
        int bound = upsert_.BindText(1, key);
        if (bound == SQLITE_OK) {
            // Binds each type so that the database stores the class ReadValue expects: int as
            // INTEGER, float as REAL, string as TEXT. Widening a float to double is exact, so it
            // reads back unchanged.
            bound = std::visit(
                [this](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        return upsert_.BindInt64(2, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        return upsert_.BindDouble(2, v);
                    } else {
                        return upsert_.BindText(2, v);
                    }
                },
                value);
        }
        // Binding reports success as SQLITE_OK and running as SQLITE_DONE. A failed bind skips the
        // run, and its code is reported in place of the run's.
        const int rc = bound == SQLITE_OK ? upsert_.Run() : bound;
        if (rc != SQLITE_DONE) {
            ReportRefusedWrite("save " + QuoteForLog(key) + " to", rc);
        }
    }
    // Comes last because it moves value away, which the bind above still reads.
    Remember(key, std::move(value));
}

// Looks the key up as a view and builds a std::string only for a new entry, so changing an
// existing setting does not allocate a key.
void PrefsStore::Remember(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

// change is a phrase that leads into the place, such as: save "volume" to. An empty file name
// means the store lives in memory.
void PrefsStore::ReportRefusedWrite(std::string_view change, int code) {
    const std::string where = file_.empty() ? std::string("memory") : file_.string();
    log_.Error("Prefs: could not " + std::string(change) + " " + where + " (" +
               sqlite3_errstr(code) + "); the change holds for this run only");
}

}  // namespace longshot
