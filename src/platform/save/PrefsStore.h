#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/save/SqliteStatement.h"

struct sqlite3;

namespace longshot {

class Log;
class WallClock;

// The game's persistent key-value store: settings and progress of one player profile, one
// SQLite file per profile. Values are 32-bit ints, floats or texts, by string key.
//
// Reads come from an in-memory copy of every value, loaded at open, so they cost no I/O. Each
// write is its own transaction and is on disk when the call returns. The file is journaled in
// WAL mode with synchronous=NORMAL: a write survives the app crashing or being killed at any
// point; a power cut or OS crash may lose the very last writes (never the file itself).
//
// Bad files never stop the game: a file that is not a readable store is moved aside and a fresh
// one started; a store that can be read but not written (read-only folder or file, a folder in
// the place of a journal file) is opened read-only; if no file can be used at all the store
// keeps values in memory for this run.
// One thread only. The log must outlive the store.
class PrefsStore {
  public:
    // Opens (or creates) "<dataDir>/profile-<profile>.db", creating dataDir if missing. A profile
    // name other than 1 to 64 of [A-Za-z0-9_-] is refused with a log line and "default" is used.
    // A file that cannot be read as a store (not a database, another schema, I/O error) is
    // renamed to "<file>.corrupt-<YYYYMMDD-HHMMSS>" (its -wal/-shm/-journal files alike, local
    // time of clock) and a fresh store takes its place. A store that can be read but not written
    // opens read-only, with one log line: its values show and writes hold for this run only.
    // Never returns null: when no file is usable the store lives in memory only and file() is
    // empty.
    static std::unique_ptr<PrefsStore> OpenProfile(const std::filesystem::path& dataDir,
                                                   std::string_view profile, Log& log);
    static std::unique_ptr<PrefsStore> OpenProfile(const std::filesystem::path& dataDir,
                                                   std::string_view profile, Log& log,
                                                   const WallClock& clock);
    // A store that saves nothing, with the same rules otherwise.
    static std::unique_ptr<PrefsStore> OpenInMemory(Log& log);

    // $XDG_DATA_HOME/longshot, else $HOME/.local/share/longshot, else ./longshot-data. Unset,
    // empty and relative variables are skipped.
    static std::filesystem::path DefaultDataDir();
    static bool IsValidProfileName(std::string_view profile);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A key missing or written with another kind reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;
    // The value with the kind it was written with, for tools that do not know the kind.
    using Value = std::variant<int, float, std::string>;
    std::optional<Value> Get(std::string_view key) const;

    // A write replaces the key's value whatever its kind was. When the file refuses it (disk
    // full, read-only, locked) the refusal is logged and the new value still holds for this run.
    void SetInt(std::string_view key, int value);
    // NaN and infinities are refused with a log line; the key keeps its value.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);

    // The file behind the store; empty when it lives in memory only.
    const std::filesystem::path& file() const { return file_; }
    // The file is read but never written: changes hold for this run only.
    bool readOnly() const { return readOnly_; }

  private:
    using SqliteHandle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    enum class Access {
        Writable,
        ReadOnly,
        // Read-only without journal files; may miss the last writes of a run that crashed.
        Immutable,
    };

    enum class OpenOutcome {
        Ready,
        Unreadable,   // the file is not a store we can read: move it aside
        Unavailable,  // the file may be fine but cannot be used now: leave it alone
    };

    explicit PrefsStore(Log& log);

    static std::unique_ptr<PrefsStore> OpenFile(const std::filesystem::path& file, Log& log,
                                                const WallClock& clock);
    // An empty file opens a database in memory. On failure whyNot says what went wrong.
    OpenOutcome Open(const std::filesystem::path& file, Access access, std::string& whyNot);
    // Tries the read-only ways to open an existing file; true when one worked.
    bool OpenReadOnly(const std::filesystem::path& file);
    OpenOutcome CheckFileHeader(std::string& whyNot) const;
    OpenOutcome Connect(Access access, std::string& whyNot);
    // fresh: the database is new and needs our table.
    OpenOutcome InspectSchema(bool& fresh, std::string& whyNot);
    // The journal mode, the table of a fresh store and the prepared writes.
    OpenOutcome MakeWritable(bool fresh, std::string& whyNot);
    OpenOutcome ConfigureJournal(std::string& whyNot);
    OpenOutcome CreateSchema(std::string& whyNot);
    OpenOutcome PrepareWrites(std::string& whyNot);
    OpenOutcome LoadValues(std::string& whyNot);
    // Nothing when the stored value is none of our kinds or out of range.
    static std::optional<Value> ReadValue(const SqliteStatement& row, int column);
    OpenOutcome Fail(int code, std::string_view step, std::string& whyNot) const;
    void Close();

    template <typename T>
    const T* Find(std::string_view key) const;
    void Write(std::string_view key, Value value);
    void Remember(std::string_view key, Value value);
    // change: what could not be done, e.g. 'save "key" to'.
    void ReportRefusedWrite(std::string_view change, int code);

    Log& log_;
    std::filesystem::path file_;
    bool readOnly_ = false;
    SqliteHandle db_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace longshot
