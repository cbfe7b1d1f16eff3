/*
 * Puts a SQLite-backed store of named ints, floats and strings through normal use, crashes,
 * damaged files and blocked writes. Most tests write through a store, close it and open the same
 * profile again, so that what they read has come from the file and not from memory. Raw
 * connections and byte-level helpers play the damage and the rival writers, while the log shows
 * how the store dealt with them. The fixture owns the folder, the log, a fixed clock and the store
 * under test; a store must be closed before its file is read, replaced or reopened. A second
 * fixture covers how the default data folder follows from the environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/save/PrefsStore.h"
#include "platform/time/ManualWallClock.h"

namespace longshot {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using RawDb = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// A connection of our own on a store's file, to play another process or a damaged file.
RawDb OpenRaw(const fs::path& file) {
    // SQLite usually gives a handle even when opening fails, and that one needs closing as well,
    // so the handle goes to its owner whatever the outcome.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    return RawDb(db, &sqlite3_close_v2);
}

// Returns SQLite's result code, for the caller to compare with SQLITE_OK.
int Exec(const RawDb& db, const char* sql) {
    return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr);
}

std::string ReadBytes(const fs::path& file) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as no bytes.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Repeats the seed until there are at least 4096 bytes. "first " has 6 bytes, so it is repeated
// 683 times, giving 4098. The same seed gives the same bytes, so a test can call this again to
// know what a moved file should hold.
std::string Garbage(std::string_view seed) {
    std::string bytes;
    while (bytes.size() < 4096) {
        bytes += seed;
    }
    return bytes;
}

// The fragments may come in any order but must share one line; a match spread over two lines does
// not count.
bool LogHasLineWithAll(const Log& log, std::initializer_list<std::string> fragments) {
    for (const auto& line : log.lines()) {
        bool all = true;
        for (const auto& fragment : fragments) {
            all = all && line.text.find(fragment) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

int CountLines(const Log& log, LogLevel level) {
    int count = 0;
    for (const auto& line : log.lines()) {
        count += line.level == level ? 1 : 0;
    }
    return count;
}

// Each test gets a data folder of its own, removed afterwards. The clock is fixed so the names
// of moved-aside files are known.
class PrefsStoreTest : public ::testing::Test {
  protected:
    // The time of clock_ below as it appears in file names. The two must be changed together, or
    // CorruptFile points at names the store does not use.
    static constexpr const char* kStamp = "20240305-070809";

    void SetUp() override {
        std::random_device random;
        // create_directory returns false when the folder already exists, so a name already taken
        // leads to another draw and no test works in a folder left by someone else.
        do {
            dir_ = fs::temp_directory_path() / ("longshot-prefs-" + std::to_string(random()));
        } while (!fs::create_directory(dir_));
    }

    void TearDown() override {
        // The store is closed first so that no database is open while its folder goes. The
        // error_code form of remove_all keeps a failed cleanup from throwing.
        store_.reset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // The caller owns the result. Tests that need several stores in turn keep it in a local, the
    // others put it in store_.
    std::unique_ptr<PrefsStore> Open(std::string_view profile = "player") {
        return PrefsStore::OpenProfile(dir_, profile, log_, clock_);
    }

    // Closes before opening. Assigning Open() directly would open the second store while the first
    // still had the file. The reference is good until store_ is next reset or replaced.
    PrefsStore& Reopen() {
        store_.reset();
        store_ = Open();
        return *store_;
    }

    fs::path ProfileFile(std::string_view profile = "player") const {
        return dir_ / ("profile-" + std::string(profile) + ".db");
    }

    // The suffix goes after the stamp: for "-wal" this gives
    // profile-player.db.corrupt-20240305-070809-wal.
    fs::path CorruptFile(std::string_view suffix = "") const {
        return ProfileFile().string() + ".corrupt-" + kStamp + std::string(suffix);
    }

    void ExpectSavedValuesShowWhileWritesAreBlocked(const std::function<void()>& block,
                                                    const std::function<void()>& lift);

    Log log_;
    ManualWallClock clock_{std::chrono::local_days{2024y / std::chrono::March / 5} + 7h + 8min +
                           9s};
    fs::path dir_;
    // Declared last, so it is destroyed before the log and the clock it was opened with.
    std::unique_ptr<PrefsStore> store_;
};

TEST_F(PrefsStoreTest, ValuesSurviveCloseAndReopen) {
    store_ = Open();
    store_->SetInt("coins", 10);
    // Writing the same key twice checks that the later value replaces the earlier one in the file
    // too.
    store_->SetInt("coins", 250);
    store_->SetFloat("audio.volume", 0.8f);
    store_->SetString("weapon", "marksman rifle");

    PrefsStore& reopened = Reopen();
    EXPECT_EQ(reopened.file(), ProfileFile());
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_EQ(reopened.GetFloat("audio.volume"), 0.8f);
    EXPECT_EQ(reopened.GetString("weapon"), "marksman rifle");
    // A normal run is quiet: neither creating the file nor reopening it may log a warning or an
    // error.
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
    EXPECT_EQ(CountLines(log_, LogLevel::Warning), 0);
}

TEST_F(PrefsStoreTest, AWriteSurvivesTheAppBeingKilledRightAfterIt) {
    // The block runs in a child process. SIGKILL cannot be caught, so no destructor runs there and
    // nothing is flushed on the way out; what the parent then reads was handed to the file by the
    // Set calls themselves.
    EXPECT_EXIT(
        {
            auto store = Open();
            store->SetInt("mission", 7);
            store->SetString("city", "harbour");
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    PrefsStore& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("mission"), 7);
    EXPECT_EQ(reopened.GetString("city"), "harbour");
}

TEST_F(PrefsStoreTest, AValueReadAsAnotherKindReadsAsTheDefault) {
    // Each case writes under its own name as the key, then the key is read as all three kinds.
    // Only the kind written last may give the value; the other two give the defaults below.
    struct Case {
        const char* name;
        std::function<void(PrefsStore&, const std::string&)> write;
        int expectedInt;
        float expectedFloat;
        std::string expectedString;
    };
    // Defaults that no case stores. With 0 as the int default, a stored 0 could not be told from a
    // missing value.
    constexpr int kNoInt = -1;
    constexpr float kNoFloat = -1.5f;
    const std::string kNoString = "none";
    // The rows to watch are those where a loose conversion would look harmless: 2.0 must not read
    // as the int 2, nor the text "42" as the number 42. The last two rows change a key's kind, and
    // the old kind must be forgotten.
    const std::vector<Case> cases = {
        {"int", [](PrefsStore& s, const std::string& k) { s.SetInt(k, 42); }, 42, kNoFloat,
         kNoString},
        {"zero int", [](PrefsStore& s, const std::string& k) { s.SetInt(k, 0); }, 0, kNoFloat,
         kNoString},
        {"float", [](PrefsStore& s, const std::string& k) { s.SetFloat(k, 0.25f); }, kNoInt, 0.25f,
         kNoString},
        {"whole float", [](PrefsStore& s, const std::string& k) { s.SetFloat(k, 2.0f); }, kNoInt,
         2.0f, kNoString},
        {"digits text", [](PrefsStore& s, const std::string& k) { s.SetString(k, "42"); }, kNoInt,
         kNoFloat, "42"},
        {"empty text", [](PrefsStore& s, const std::string& k) { s.SetString(k, ""); }, kNoInt,
         kNoFloat, ""},
        {"int replaced by text",
         [](PrefsStore& s, const std::string& k) {
             s.SetInt(k, 5);
             s.SetString(k, "five");
         },
         kNoInt, kNoFloat, "five"},
        {"text replaced by float",
         [](PrefsStore& s, const std::string& k) {
             s.SetString(k, "five");
             s.SetFloat(k, 5.5f);
         },
         kNoInt, 5.5f, kNoString},
    };

    store_ = Open();
    for (const auto& c : cases) {
        c.write(*store_, c.name);
    }
    // The first pass reads the values from the store that wrote them. The Reopen at its end makes
    // the second pass read what the file kept, including each value's kind.
    for (const char* when : {"before reopening", "after reopening"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + when);
            // The key exists whatever kind it is asked for as, so a default from a getter does not
            // mean that the key is missing.
            EXPECT_TRUE(store_->HasKey(c.name));
            EXPECT_EQ(store_->GetInt(c.name, kNoInt), c.expectedInt);
            EXPECT_EQ(store_->GetFloat(c.name, kNoFloat), c.expectedFloat);
            EXPECT_EQ(store_->GetString(c.name, kNoString), c.expectedString);
        }
        Reopen();
    }
}

TEST_F(PrefsStoreTest, ExtremeNumbersComeBackBitForBit) {
    const std::vector<int> ints = {std::numeric_limits<int>::min(), -1, 0,
                                   std::numeric_limits<int>::max()};
    // Negative zero, the smallest denormal and both ends of the range are the values that rounding
    // or a detour through text would change first.
    const std::vector<float> floats = {
        -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
        0.1f,  std::numeric_limits<float>::max(),        std::numeric_limits<float>::lowest()};
    store_ = Open();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        store_->SetInt("int" + std::to_string(i), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        store_->SetFloat("float" + std::to_string(i), floats[i]);
    }

    PrefsStore& reopened = Reopen();
    for (std::size_t i = 0; i < ints.size(); ++i) {
        // The default is a number not in the list, so a lost value cannot pass for a stored 0.
        EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 12345), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(floats[i]);
        // Compared as bits because -0.0f == 0.0f is true, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reopened.GetFloat("float" + std::to_string(i), 9.f)),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
}

TEST_F(PrefsStoreTest, MissingKeysReadAsTheirDefaults) {
    // Reading a missing key needs no file, so an in-memory store will do. Its file() is an empty
    // path, which is also how the tests further down recognise a store that has fallen back to
    // memory.
    auto store = PrefsStore::OpenInMemory(log_);
    store->SetInt("present", 1);

    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    // Keys are case-sensitive: "present" was written, "Present" was not.
    EXPECT_FALSE(store->HasKey("Present"));
    EXPECT_TRUE(store->file().empty());
}

TEST_F(PrefsStoreTest, DeletedKeysAreGoneAlsoAfterReopening) {
    store_ = Open();
    store_->SetInt("tutorial.done", 1);
    store_->SetString("kept", "yes");
    ASSERT_TRUE(store_->HasKey("tutorial.done"));

    store_->DeleteKey("tutorial.done");
    // Deleting a key that was not there is allowed and logs no error, as the count below confirms.
    store_->DeleteKey("never.written");
    EXPECT_FALSE(store_->HasKey("tutorial.done"));
    EXPECT_EQ(store_->GetInt("tutorial.done", 9), 9);

    PrefsStore& reopened = Reopen();
    EXPECT_FALSE(reopened.HasKey("tutorial.done"));
    EXPECT_EQ(reopened.GetString("kept"), "yes");
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);

    // A deleted key is free to be used again, and the new value lasts like any other.
    reopened.SetInt("tutorial.done", 2);
    EXPECT_EQ(Reopen().GetInt("tutorial.done"), 2);
}

TEST_F(PrefsStoreTest, OddKeysAndTextsRoundTrip) {
    // Over 100000 bytes of text that mixes characters of one to four bytes, so a length counted in
    // characters or a cut at some buffer size would show.
    std::string longUtf8;
    while (longUtf8.size() < 100000) {
        longUtf8 += "Zielfernrohr ü 照準器 🎯 ";
    }
    // Quotes, SQL statements and parameter marks such as ?1 and :name must be stored as plain
    // text, not acted on. "Key" and "key" are two entries. All rows are written before any is
    // read, so keys that ran together would overwrite each other and fail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "the empty key"},
        {"it's", "say \"hi\" and 'bye'"},
        {"'); DROP TABLE prefs;--", "'); DROP TABLE prefs;--"},
        {"binds", "?1 ?2 :name @at $dollar %s %n \\ ;"},
        {" \tspaced key\n", "line one\nline two\r\n"},
        {"Key", "upper case key"},
        {"key", "lower case key"},
        {"ключ-キー-🎯", longUtf8},
    };
    store_ = Open();
    for (const auto& [key, text] : cases) {
        store_->SetString(key, text);
    }

    PrefsStore& reopened = Reopen();
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(reopened.GetString(key, "<missing>"), text);
    }
    // The texts could come back right from a store that complained on the way, so the log is
    // checked as well.
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    auto store = PrefsStore::OpenInMemory(log_);
    store->SetFloat("sensitivity", 1.5f);
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // Cleared each round, so that the line found below belongs to this value and not to the
        // one before.
        log_.Clear();
        store->SetFloat("sensitivity", bad);
        // A refused write must not create the key either. "sensitivity" shows that an old value
        // stays, "fresh" that no new one appears.
        store->SetFloat("fresh", bad);
        EXPECT_EQ(store->GetFloat("sensitivity"), 1.5f);
        EXPECT_FALSE(store->HasKey("fresh"));
        EXPECT_TRUE(LogHasLineWithAll(log_, {"non-finite", "\"sensitivity\""}));
    }
}

TEST_F(PrefsStoreTest, AnUnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    // spoil puts the unreadable files in place before the store opens. movedSuffixes lists the
    // endings of the files that must turn up under the moved name with their bytes unchanged.
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;
        std::vector<const char*> movedSuffixes;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const fs::path& f) { WriteBytes(f, Garbage("not a database. ")); },
         {""}},
        {"garbage with journal files",
         [](const fs::path& f) {
             WriteBytes(f, Garbage("main "));
             // SQLite keeps these companions beside a database and may apply them to it when it
             // opens. Left behind, they would be taken to belong to the fresh file, so they have
             // to move along with the main one.
             WriteBytes(f.string() + "-wal", Garbage("wal "));
             WriteBytes(f.string() + "-shm", Garbage("shm "));
             WriteBytes(f.string() + "-journal", Garbage("journal "));
         },
         {"", "-wal", "-shm", "-journal"}},
        {"another program's database",
         [](const fs::path& f) {
             // A sound SQLite file, but with a table of scores and none of the store's own. It is
             // moved aside like garbage, and the other program's data survives in the moved copy.
             const RawDb db = OpenRaw(f);
             ASSERT_EQ(Exec(db,
                            "CREATE TABLE scores (name TEXT, points INTEGER);"
                            "INSERT INTO scores VALUES ('ann', 3);"),
                       SQLITE_OK);
         },
         {""}},
        {"a store with a damaged table page",
         [](const fs::path& f) {
             {
                 // A log of its own keeps this preparation out of log_. The inner block closes the
                 // store, so its data is in the main file before the bytes are read.
                 Log log;
                 auto store = PrefsStore::OpenProfile(f.parent_path(), "player", log);
                 store->SetInt("coins", 5);
             }
             std::string bytes = ReadBytes(f);
             // The size check guards the offset in the next step: if the layout changed, 4096
             // might no longer be where the table's page begins.
             ASSERT_EQ(bytes.size(), 8192u);  // the header page, then the table's page
             // Page one stays whole, so the file still looks like a database at first sight, and
             // the damage shows when the table itself is read.
             std::fill(bytes.begin() + 4096, bytes.end(), '\xAB');
             WriteBytes(f, bytes);
         },
         {""}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store_.reset();
        log_.Clear();
        // The whole folder goes, with the files moved by the previous case. The clock stands
        // still, so a leftover would hold the expected name and push this case's file to another
        // one.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        c.spoil(ProfileFile());
        std::vector<std::string> before;
        for (const char* suffix : c.movedSuffixes) {
            // Read before Open, which moves the files away.
            before.push_back(ReadBytes(ProfileFile().string() + suffix));
        }

        store_ = Open();
        ASSERT_NE(store_, nullptr);
        EXPECT_EQ(store_->file(), ProfileFile());
        // One of the cases saved "coins" before the damage; the fresh store must not know it.
        EXPECT_FALSE(store_->HasKey("coins"));
        EXPECT_TRUE(LogHasLineWithAll(log_, {ProfileFile().string() + " could not be read",
                                             "moved it to " + CorruptFile().string()}));
        for (std::size_t i = 0; i < c.movedSuffixes.size(); ++i) {
            // Compared inside EXPECT_TRUE, so a failure does not print kilobytes of garbage.
            EXPECT_TRUE(ReadBytes(CorruptFile(c.movedSuffixes[i])) == before[i])
                << "moved " << c.movedSuffixes[i];
        }

        // The replacement has to be a working store: the value must last, and reopening must find
        // nothing more to complain about.
        store_->SetInt("coins", 12);
        log_.Clear();
        EXPECT_EQ(Reopen().GetInt("coins"), 12);
        EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
    }
}

TEST_F(PrefsStoreTest, ASecondCorruptionInTheSameSecondKeepsTheFirstMovedFile) {
    WriteBytes(ProfileFile(), Garbage("first "));
    store_ = Open();
    store_.reset();
    WriteBytes(ProfileFile(), Garbage("second "));
    // The clock has not moved, so the stamped name is already taken. The second file gets "-2"
    // after the stamp instead of overwriting the first.
    store_ = Open();

    EXPECT_TRUE(ReadBytes(CorruptFile()) == Garbage("first "));
    EXPECT_TRUE(ReadBytes(CorruptFile("-2")) == Garbage("second "));
    EXPECT_TRUE(LogHasLineWithAll(log_, {"moved it to " + CorruptFile("-2").string()}));
}

TEST_F(PrefsStoreTest, ValuesOfUnknownKindsInTheFileReadAsMissing) {
    store_ = Open();
    store_->SetInt("kept", 5);
    store_.reset();
    {
        const RawDb db = OpenRaw(ProfileFile());
        // None of these fits a kind the store reads: a blob is neither number nor text, 5000000000
        // is above the int maximum of 2147483647, and 1e300 is above the largest float, about
        // 3.4e38. They are skipped rather than cut down to fit, and the good value beside them
        // still loads.
        ASSERT_EQ(Exec(db,
                       "INSERT INTO prefs VALUES ('blob', x'00ff'), ('wide', 5000000000),"
                       " ('huge', 1e300)"),
                  SQLITE_OK);
    }

    PrefsStore& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("kept"), 5);
    EXPECT_FALSE(reopened.HasKey("blob"));
    EXPECT_EQ(reopened.GetInt("wide", -1), -1);
    EXPECT_EQ(reopened.GetFloat("huge", -1.0f), -1.0f);
    // One line sums up all three skipped values.
    EXPECT_TRUE(LogHasLineWithAll(log_, {"ignored 3 values", ProfileFile().string()}));

    // A skipped entry does not block its key: a new write replaces it in the file.
    reopened.SetFloat("huge", 3.0f);
    EXPECT_EQ(Reopen().GetFloat("huge"), 3.0f);
}

TEST_F(PrefsStoreTest, ARefusedWriteIsLoggedAndHoldsForThisRunOnly) {
    store_ = Open();
    store_->SetInt("coins", 1);
    store_->SetString("name", "ann");
    {
        // Another writer holding the file's write lock makes SQLite refuse ours.
        const RawDb other = OpenRaw(ProfileFile());
        // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for its first write and
        // leave the store free to save.
        ASSERT_EQ(Exec(other, "BEGIN IMMEDIATE"), SQLITE_OK);

        store_->SetInt("coins", 2);
        store_->DeleteKey("name");
        // The refused changes still hold in memory, so the running program sees what it wrote.
        EXPECT_EQ(store_->GetInt("coins"), 2);
        EXPECT_FALSE(store_->HasKey("name"));
        EXPECT_TRUE(
            LogHasLineWithAll(log_, {"could not save \"coins\" to " + ProfileFile().string()}));
        EXPECT_TRUE(
            LogHasLineWithAll(log_, {"could not delete \"name\" from " + ProfileFile().string()}));

        // Gives the lock back, and the end of the block closes the connection, so the next open
        // meets no rival.
        ASSERT_EQ(Exec(other, "ROLLBACK"), SQLITE_OK);
    }
    // The file still has what was saved before the lock: coins is 1 again, not 2, and the deleted
    // name is back. The next check reads the same reopened store.
    EXPECT_EQ(Reopen().GetInt("coins"), 1);
    EXPECT_EQ(store_->GetString("name"), "ann");

    // The refusal was not lasting; once the lock is gone, writes are saved again.
    store_->SetInt("coins", 3);
    EXPECT_EQ(Reopen().GetInt("coins"), 3);
}

TEST_F(PrefsStoreTest, BadProfileNamesFallBackToTheDefaultProfile) {
    // Separators, dots, spaces and letters outside ASCII are refused. The last name has 65
    // characters, one more than the longest that the next test accepts.
    const std::vector<std::string> names = {"../evil", "../../evil", "",
                                            "a/b",     "a\\b",       "two words",
                                            "naïve",   "dot.ted",    std::string(65, 'x')};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        log_.Clear();
        // Closed at the end of each round, so the names take turns with the one default file.
        const auto store = Open(name);
        EXPECT_EQ(store->file(), ProfileFile("default"));
        EXPECT_TRUE(LogHasLineWithAll(log_, {"profile name", "refused", "\"default\""}));
    }
    // Names with leading "../" must leave no file in the two folders above the data folder.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "profile-evil.db"));
    EXPECT_FALSE(fs::exists(dir_.parent_path().parent_path() / "profile-evil.db"));
}

TEST_F(PrefsStoreTest, GoodProfileNamesGetAFileEach) {
    // Letters of both cases, digits, underscore and hyphen are allowed, up to 64 characters.
    const std::vector<std::string> names = {"player_1", "A-Z-09", std::string(64, 'x')};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto store = Open(name);
        EXPECT_EQ(store->file(), ProfileFile(name));
        EXPECT_TRUE(fs::exists(ProfileFile(name)));
    }
    EXPECT_EQ(CountLines(log_, LogLevel::Warning), 0);
}

TEST_F(PrefsStoreTest, AMissingDataFolderIsCreated) {
    // Two levels are missing here, so creating just the last folder would not be enough.
    const fs::path nested = dir_ / "saves" / "longshot";
    const auto store = PrefsStore::OpenProfile(nested, "player", log_, clock_);
    EXPECT_EQ(store->file(), nested / "profile-player.db");
    EXPECT_TRUE(fs::is_regular_file(nested / "profile-player.db"));
}

TEST_F(PrefsStoreTest, AnUnusableDataFolderKeepsValuesInMemoryForTheRun) {
    // No folder can be made below a plain file, and that holds for root too, so this needs no
    // permissions.
    WriteBytes(dir_ / "blocker", "a file where a folder should be");
    const auto store = PrefsStore::OpenProfile(dir_ / "blocker" / "data", "player", log_, clock_);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->file().empty());
    EXPECT_TRUE(LogHasLineWithAll(log_, {(dir_ / "blocker" / "data").string(), "not saved"}));

    store->SetInt("coins", 4);
    EXPECT_EQ(store->GetInt("coins"), 4);
    // The file in the way must come through untouched: the store may not clear it to make room.
    EXPECT_EQ(fs::file_size(dir_ / "blocker"),
              std::string("a file where a folder should be").size());
}

TEST_F(PrefsStoreTest, AProfileFileThatCannotBeOpenedIsLeftAlone) {
    // Unlike garbage bytes, this is not moved aside. The store falls back to memory and leaves the
    // folder where it was.
    fs::create_directory(ProfileFile());  // a folder in the file's place
    store_ = Open();
    EXPECT_TRUE(store_->file().empty());
    EXPECT_TRUE(fs::is_directory(ProfileFile()));
    EXPECT_TRUE(LogHasLineWithAll(log_, {"cannot use " + ProfileFile().string(), "not saved"}));
    store_->SetString("name", "ann");
    EXPECT_EQ(store_->GetString("name"), "ann");
}

// Saves progress, blocks writes to the file the way `block` does, and checks that the next run
// shows the progress, keeps its changes in memory with one log line, and leaves the file as it
// was; then lifts the block and checks the store is writable again.
void PrefsStoreTest::ExpectSavedValuesShowWhileWritesAreBlocked(const std::function<void()>& block,
                                                                const std::function<void()>& lift) {
    store_ = Open();
    store_->SetInt("coins", 250);
    store_->SetString("name", "ann");
    store_.reset();
    // Read after the store is closed. SQLite copies the WAL into the main file when the last
    // connection closes, so these bytes hold both values.
    const std::string savedBytes = ReadBytes(ProfileFile());
    block();
    // Cleared after the block is in place, so the count below covers just the blocked run.
    log_.Clear();

    store_ = Open();
    EXPECT_EQ(store_->file(), ProfileFile());
    EXPECT_TRUE(store_->readOnly());
    EXPECT_EQ(store_->GetInt("coins"), 250);
    EXPECT_EQ(store_->GetString("name"), "ann");
    // Opening gives a single line that says nothing will be saved. The three changes below must
    // not add to it, which the second count checks.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(LogHasLineWithAll(log_, {ProfileFile().string(), "read-only", "not saved"}));

    store_->SetInt("coins", 300);
    store_->SetFloat("volume", 0.5f);
    store_->DeleteKey("name");
    EXPECT_EQ(store_->GetInt("coins"), 300);
    EXPECT_EQ(store_->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store_->HasKey("name"));
    EXPECT_EQ(log_.lines().size(), 1u);
    store_.reset();
    // The store is closed before this comparison, so a write held back until closing would show as
    // well.
    EXPECT_TRUE(ReadBytes(ProfileFile()) == savedBytes);

    // Lifted before Reopen, because a store finds out whether it can write when it opens.
    lift();
    log_.Clear();
    PrefsStore& writable = Reopen();
    EXPECT_FALSE(writable.readOnly());
    // The value is 250 and not 300, and the name is back: the changes of the blocked run ended
    // with it.
    EXPECT_EQ(writable.GetInt("coins"), 250);
    EXPECT_EQ(writable.GetString("name"), "ann");
    writable.SetInt("coins", 400);
    EXPECT_EQ(Reopen().GetInt("coins"), 400);
    EXPECT_EQ(CountLines(log_, LogLevel::Error), 0);
}

TEST_F(PrefsStoreTest, AFolderInThePlaceOfTheWalFileStillShowsSavedValues) {
    // SQLite cannot create its WAL file where a folder stands. This blocks writing for root as
    // well, which permissions do not.
    const fs::path blocker = ProfileFile().string() + "-wal";
    ExpectSavedValuesShowWhileWritesAreBlocked([&] { fs::create_directory(blocker); },
                                               [&] { fs::remove(blocker); });
}

TEST_F(PrefsStoreTest, AReadOnlyFolderOrFileStillShowsSavedValues) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root; the journal-folder test covers read-only "
                        "opening there";
    }
    using fs::perms;
    // The helper sets blocked on target before the second opening and usual afterwards.
    struct Case {
        const char* name;
        fs::path target;
        perms blocked;
        perms usual;
    };
    const std::vector<Case> cases = {
        {"read-only folder", dir_, perms::owner_read | perms::owner_exec, perms::owner_all},
        {"read-only file", ProfileFile(), perms::owner_read,
         perms::owner_read | perms::owner_write},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSavedValuesShowWhileWritesAreBlocked([&] { fs::permissions(c.target, c.blocked); },
                                                   [&] { fs::permissions(c.target, c.usual); });
        // The helper leaves a store open on a file that now holds coins 400. Both go, so the next
        // case starts from nothing; by then the folder is writable again, which removing a file
        // needs.
        store_.reset();
        fs::remove(ProfileFile());
    }
}

TEST_F(PrefsStoreTest, AReadOnlyFolderAfterACrashStillShowsTheLastWrites) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    // Killing the child skips the close that would copy the WAL into the main file, so the value
    // has to be found through the WAL.
    EXPECT_EXIT(
        {
            auto store = Open();
            store->SetInt("coins", 250);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The last writes are still in the WAL file; the folder and its files become read-only.
    const std::vector<fs::path> files = {ProfileFile(), ProfileFile().string() + "-wal",
                                         ProfileFile().string() + "-shm"};
    for (const auto& file : files) {
        // Without these files the test would not be about a crash at all, so it stops here if one
        // is missing.
        ASSERT_TRUE(fs::exists(file)) << file;
        fs::permissions(file, fs::perms::owner_read);
    }
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);

    store_ = Open();
    EXPECT_TRUE(store_->readOnly());
    EXPECT_EQ(store_->GetInt("coins"), 250);
    // Closed before the permissions come back, so that the next open is the one that finds the
    // folder writable. TearDown needs that as well, to remove the files.
    store_.reset();
    fs::permissions(dir_, fs::perms::owner_all);
    for (const auto& file : files) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    }
    // With writing allowed again, a normal open still finds the value left in the WAL.
    EXPECT_EQ(Reopen().GetInt("coins"), 250);
}

// DefaultDataDir reads the environment; each case sets it and the fixture puts it back.
class PrefsStoreDataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied into a string, because the pointer from getenv may go stale once
            // setenv runs. nullopt marks a variable that was not set, so TearDown unsets it
            // instead of giving it a value.
            saved_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            Set(name, value);
        }
    }
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            // The 1 makes setenv replace a value that is already there.
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PrefsStoreDataDirTest, FollowsTheDataHomeThenHomeThenTheWorkingFolder) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        fs::path expected;
    };
    // The data home is used if it is an absolute path, as in the first row. "relative/data" is
    // passed over for the home folder, which gets .local/share/longshot added. With no home
    // either, the folder is longshot-data under the working folder.
    const std::vector<Case> cases = {
        {"/xdg/data", "/home/ann", "/xdg/data/longshot"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/longshot"},
        {"", "/home/ann", "/home/ann/.local/share/longshot"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/longshot"},
        {std::nullopt, std::nullopt, "./longshot-data"},
        {std::nullopt, "", "./longshot-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("<unset>") + " / " + c.home.value_or("<unset>"));
        // Both variables are set or unset in each round, so nothing carries over from the row
        // before.
        Set("XDG_DATA_HOME", c.dataHome);
        Set("HOME", c.home);
        EXPECT_EQ(PrefsStore::DefaultDataDir(), c.expected);
    }
}

}  // namespace
}  // namespace longshot
