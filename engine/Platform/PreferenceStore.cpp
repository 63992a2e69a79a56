#include "engine/Platform/PreferenceStore.h"

#include "engine/Core/Log.h"
#include "engine/Platform/DataFolder.h"
#include "engine/Platform/QuitRequest.h"
#include "engine/Platform/StorageHealth.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <system_error>

namespace ds {

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a cached statement ready for its next use, whatever path the caller returns by.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// One table; the value column has no declared type, so SQLite keeps integers as integers and
// text as text, and an upsert of the other kind replaces the value and its kind together.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
constexpr const char* kGet = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
    "value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kAll = "SELECT key, value FROM prefs ORDER BY key";

// Damage to the file itself, as opposed to a lock held by another process or a full disk.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file that opens but cannot serve as the store: damaged, or a database of another shape.
// Locks, a full disk or missing rights leave the file alone, since it may well be intact.
bool IsUnreadable(int code) {
    return IsDamage(code) || (code & 0xff) == SQLITE_ERROR;
}

// A file that cannot be written (full, read-only, missing rights, an I/O error) as opposed to
// one that is damaged: its content may well be intact.
bool IsStorageTrouble(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_IOERR ||
           primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

StorageProblem ProblemOf(int code, int systemError) {
    if (systemError != 0) {
        const StorageProblem problem = StorageHealth::FromErrno(systemError);
        if (problem != StorageProblem::Unwritable)
            return problem;
    }
    switch (code & 0xff) {
        case SQLITE_FULL:
            return StorageProblem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StorageProblem::ReadOnly;
        default:
            return StorageProblem::Unwritable;
    }
}

// A URI that opens the file as immutable: read without locks, a log or a shared-memory file,
// so nothing is created next to it.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string path = std::filesystem::absolute(file, ec).string();
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// Whether the write-ahead log next to the file holds commits not yet in the file.
bool HasLogContent(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path log = file.string() + "-wal";
    return std::filesystem::is_regular_file(log, ec) && std::filesystem::file_size(log, ec) > 0;
}

// Opens a store file for reading only, changing nothing on disk where it can: immutable when
// the log is empty, else read-only (which may need the shared-memory file). Null on failure.
sqlite3* OpenForReading(const std::filesystem::path& file) {
    for (const bool immutable : {!HasLogContent(file), true}) {
        sqlite3* source = nullptr;
        const std::string location = immutable ? ImmutableUri(file) : file.string();
        const int code = sqlite3_open_v2(location.c_str(), &source,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code == SQLITE_OK && sqlite3_exec(source, "SELECT count(*) FROM sqlite_schema", nullptr,
                                              nullptr, nullptr) == SQLITE_OK) {
            return source;
        }
        sqlite3_close_v2(source);
    }
    return nullptr;
}

std::string AsideSuffix() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(".corrupt-") + stamp;
}

}  // namespace

struct PreferenceStore::Impl {
    std::filesystem::path file;
    sqlite3* db = nullptr;
    Statement get, set, remove, removeAll, all;
    bool inMemory = false;  // no file could be used; nothing persists this run
    int batchFailure = 0;   // the result code that failed the open batch
    int stepErrno = 0;      // errno right after the last write step
    std::recursive_mutex mutex;
    int batchDepth = 0;        // open Batch() calls; the outermost owns the transaction
    bool batchFailed = false;  // a write inside the open batch failed

    explicit Impl(std::filesystem::path path) : file(std::move(path)) { OpenOrRecover(); }
    ~Impl() { Close(); }

    void Close() {
        get.reset();
        set.reset();
        remove.reset();
        removeAll.reset();
        all.reset();
        if (db != nullptr) {
            // A run that is ending leaves the log for the next open to fold in: the checkpoint
            // a close makes waits on two flushes, which take seconds on a busy disk.
            if (QuitRequest::Pending())
                sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    // Opens the file; on failure closes again and gives the SQLite result code.
    int Open(const std::string& location) {
        int code = sqlite3_open_v2(location.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
            code = Configure();
        }
        if (code != SQLITE_OK) {
            const bool detailed = db != nullptr && sqlite3_errcode(db) != SQLITE_OK;
            Log::Error("PreferenceStore: cannot open {}: {}", location,
                       detailed ? sqlite3_errmsg(db) : sqlite3_errstr(code));
            Close();
        }
        return code;
    }

    // Each write is its own committed transaction. With write-ahead logging and synchronous
    // NORMAL a commit is one append to the log, in the file system before the call returns, so
    // a killed process loses nothing; Save() checkpoints, which syncs the log and the database.
    // Where the log cannot be used, the rollback journal with synchronous FULL syncs each commit.
    int Configure() {
        // Look before writing anything, so a file that is not ours is moved aside untouched.
        int code = CheckIntegrity();
        if (code == SQLITE_OK) {
            code = CheckShape();
        }
        if (code != SQLITE_OK) {
            return code;
        }
        std::string mode;
        code = sqlite3_exec(
            db, "PRAGMA journal_mode=WAL",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] != nullptr ? values[0] : "";
                return 0;
            },
            &mode, nullptr);
        if (code != SQLITE_OK) {
            return code;
        }
        const bool wal = mode == "wal";
        code = sqlite3_exec(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL",
                            nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        }
        for (auto [statement, sql] : {std::pair{&get, kGet},
                                      {&set, kSet},
                                      {&remove, kDelete},
                                      {&removeAll, kDeleteAll},
                                      {&all, kAll}}) {
            if (code != SQLITE_OK) {
                break;
            }
            sqlite3_stmt* prepared = nullptr;
            code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
            statement->reset(prepared);
        }
        return code;
    }

    // A missing table is a new store; a table of that name with other columns is not ours.
    int CheckShape() {
        sqlite3_stmt* probe = nullptr;
        int code =
            sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (code == SQLITE_OK) {
            return code;
        }
        code = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", -1,
                                  &probe, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(probe) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            if (code != SQLITE_OK) {
                Log::Error("PreferenceStore: {} holds a prefs table of another shape",
                           file.string());
            }
        }
        sqlite3_finalize(probe);
        return code;
    }

    int CheckIntegrity() {
        std::string result;
        const int code = sqlite3_exec(
            db, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                if (text.empty() && values[0] != nullptr) {
                    text = values[0];
                }
                return 0;
            },
            &result, nullptr);
        if (code != SQLITE_OK) {
            return code;
        }
        if (result != "ok") {
            Log::Error("PreferenceStore: integrity check of {} failed: {}", file.string(), result);
            return SQLITE_CORRUPT;
        }
        return SQLITE_OK;
    }

    // Opens the store; an unreadable file is moved aside for an empty one, and where the file
    // cannot be used at all the store lives in memory for this run.
    void OpenOrRecover() {
        std::error_code ec;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        const int code = Open(file.string());
        if (code == SQLITE_OK) {
            if (sqlite3_db_readonly(db, "main") == 1) {
                // SQLite fell back to reading: play from a copy.
                KeepInMemory(SQLITE_READONLY, 0);
            }
            return;
        }
        if (IsUnreadable(code) && MoveAside() && Open(file.string()) == SQLITE_OK) {
            return;
        }
        // A full disk, a read-only folder or missing rights: the file may be intact, so the
        // game plays from a copy of it, and nothing it changes is kept.
        const int systemError = errno;
        if (std::filesystem::is_regular_file(file, ec)) {
            if (sqlite3* source = OpenForReading(file)) {
                const bool copied = CopyIntoMemory(source);
                sqlite3_close_v2(source);
                if (copied) {
                    StorageHealth::Report(ProblemOf(code, systemError),
                                          "preferences in " + file.string());
                    return;
                }
            }
        }
        StorageHealth::Report(ProblemOf(code, systemError), "preferences in " + file.string());
        UseMemory();
    }

    // Replaces the connection with an in-memory copy of `source`'s store; false (and an
    // empty store in memory) when the copy failed.
    bool CopyIntoMemory(sqlite3* source) {
        Close();
        inMemory = true;
        sqlite3* copy = nullptr;
        if (sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(copy);
            return false;
        }
        bool copied = false;
        if (sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
        db = copy;
        sqlite3_extended_result_codes(db, 1);
        if (Configure() != SQLITE_OK) {
            Close();
            Open(":memory:");
            return false;
        }
        if (copied) {
            Log::Error("PreferenceStore: playing from a copy of {}; changes are not kept",
                       file.string());
        }
        return copied;
    }

    // Why the last step failed, as the system said it (SQLite does not keep every errno).
    int SystemError() const {
        const int recorded = db != nullptr ? sqlite3_system_errno(db) : 0;
        return recorded != 0 ? recorded : stepErrno;
    }

    // The file cannot be written any more: report why and go on with a copy in memory, so
    // the session plays on with what it had.
    bool KeepInMemory(int code, int systemError) {
        StorageHealth::Report(ProblemOf(code, systemError), "preferences in " + file.string());
        sqlite3* source = db;
        db = nullptr;
        Statement* statements[] = {&get, &set, &remove, &removeAll, &all};
        for (Statement* statement : statements) {
            statement->reset();
        }
        const bool copied = CopyIntoMemory(source);
        sqlite3_close_v2(source);
        return copied || db != nullptr;
    }

    void UseMemory() {
        Log::Error("PreferenceStore: keeping preferences in memory for this run");
        inMemory = true;
        Open(":memory:");
    }

    // Renames the database and its log with a dated suffix, so the pair can still be opened and
    // examined; the shared-memory index is rebuilt by SQLite and simply removed.
    bool MoveAside() {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            return false;
        }
        std::string aside = file.string() + AsideSuffix();
        for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
            aside = file.string() + AsideSuffix() + "-" + std::to_string(n);
        }
        std::filesystem::rename(file, aside, ec);
        if (ec) {
            Log::Error("PreferenceStore: cannot move {} aside: {}", file.string(), ec.message());
            return false;
        }
        std::error_code ignored;
        const std::string wal = file.string() + "-wal";
        if (std::filesystem::exists(wal, ignored)) {
            std::filesystem::rename(wal, aside + "-wal", ignored);
        }
        std::filesystem::remove(file.string() + "-shm", ignored);
        Log::Error("PreferenceStore: {} was unreadable; moved it to {} and started empty",
                   file.string(), aside);
        return true;
    }

    // Logs a failed step; damage found during play is handled like damage found at start.
    // Gives true when the store was replaced, so a write can be repeated on the new one.
    bool Fail(int code, const char* what, const std::string& key) {
        Log::Error("PreferenceStore: {} \"{}\" failed: {}", what, key, sqlite3_errstr(code));
        if (batchDepth > 0) {
            // The batch is rolled back as a whole when it ends; nothing is replaced mid-way.
            batchFailed = true;
            batchFailure = code;
            return false;
        }
        if (inMemory) {
            return false;
        }
        if (IsStorageTrouble(code)) {
            return KeepInMemory(code, SystemError());
        }
        if (!IsDamage(code)) {
            return false;
        }
        Close();
        if (MoveAside() && Open(file.string()) == SQLITE_OK) {
            return true;
        }
        UseMemory();
        return db != nullptr;
    }

    // Runs a write statement to completion, retrying once if the file had to be replaced.
    template <typename Bind>
    void Write(Statement Impl::*statement, const char* what, const std::string& key, Bind bind) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_stmt* prepared = (this->*statement).get();
            if (prepared == nullptr) {
                return;
            }
            int code;
            {
                StatementUse use(prepared);
                bind(prepared);
                errno = 0;
                code = sqlite3_step(prepared);
                stepErrno = errno;
            }
            if (code == SQLITE_DONE || !Fail(code, what, key)) {
                return;
            }
        }
    }

    // Reads one value; calls `read` with the row, if the key exists.
    template <typename Read>
    void Get(const std::string& key, Read read) {
        if (!get) {
            return;
        }
        int code;
        {
            StatementUse use(get.get());
            BindKey(get.get(), key);
            code = sqlite3_step(get.get());
            if (code == SQLITE_ROW) {
                read(get.get());
            }
        }
        if (code != SQLITE_ROW && code != SQLITE_DONE) {
            Fail(code, "reading", key);
        }
    }

    // The text of a column; empty for NULL.
    static std::string Text(sqlite3_stmt* row, int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        if (text == nullptr) {
            return {};
        }
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
    }

    bool Exec(const char* sql) {
        if (db == nullptr) {
            return false;
        }
        const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            Log::Error("PreferenceStore: {} failed: {}", sql, sqlite3_errmsg(db));
            batchFailure = sqlite3_extended_errcode(db);
        }
        return code == SQLITE_OK;
    }

    // Ends the outermost batch: commits, or rolls back when a write failed or `commit` is
    // false. Gives whether the writes were kept.
    bool EndBatch(bool commit) {
        const bool failed = batchFailed || !commit;
        batchFailed = false;
        if (!failed && Exec("COMMIT")) {
            return true;
        }
        if (db != nullptr && !sqlite3_get_autocommit(db)) {
            Exec("ROLLBACK");
        }
        return false;
    }

    static void BindKey(sqlite3_stmt* statement, const std::string& key) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
};

namespace {

std::mutex gInstanceMutex;
std::unique_ptr<PreferenceStore> gInstance;

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) {
        gInstance = std::make_unique<PreferenceStore>(DataFolder::Path() / "prefs.sqlite");
    }
    return *gInstance;
}

void PreferenceStore::OpenInstance(const std::filesystem::path& file) {
    std::lock_guard lock(gInstanceMutex);
    if (!gInstance) {
        gInstance = std::make_unique<PreferenceStore>(file);
        return;
    }
    // The object stays, so references taken from Instance() remain valid.
    auto replacement = std::make_unique<Impl>(file);
    std::lock_guard storeLock(gInstance->impl->mutex);
    std::swap(gInstance->impl, replacement);
}

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : impl(std::make_unique<Impl>(file)) {}

PreferenceStore::~PreferenceStore() = default;

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(impl->mutex);
    int result = defaultValue;
    impl->Get(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 0);
            result = static_cast<int>(value < INT_MIN   ? INT_MIN
                                      : value > INT_MAX ? INT_MAX
                                                        : value);
        }
    });
    return result;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(impl->mutex);
    impl->Write(&Impl::set, "writing", key, [&](sqlite3_stmt* statement) {
        Impl::BindKey(statement, key);
        sqlite3_bind_int64(statement, 2, value);
    });
}

std::string PreferenceStore::GetString(const std::string& key,
                                       const std::string& defaultValue) const {
    std::lock_guard lock(impl->mutex);
    std::string result = defaultValue;
    impl->Get(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_TEXT) {
            result = Impl::Text(row, 0);
        }
    });
    return result;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(impl->mutex);
    impl->Write(&Impl::set, "writing", key, [&](sqlite3_stmt* statement) {
        Impl::BindKey(statement, key);
        sqlite3_bind_text(statement, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_STATIC);
    });
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(impl->mutex);
    bool found = false;
    impl->Get(key, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(impl->mutex);
    impl->Write(&Impl::remove, "deleting", key,
                [&](sqlite3_stmt* statement) { Impl::BindKey(statement, key); });
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(impl->mutex);
    impl->Write(&Impl::removeAll, "deleting", "every key", [](sqlite3_stmt*) {});
}

void PreferenceStore::Save() {
    std::lock_guard lock(impl->mutex);
    if (impl->db == nullptr) {
        return;
    }
    // In rollback-journal mode (and in memory) this reports nothing to do.
    const int code =
        sqlite3_wal_checkpoint_v2(impl->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        Log::Error("PreferenceStore: saving {} failed: {}", impl->file.string(),
                   sqlite3_errmsg(impl->db));
    }
}

bool PreferenceStore::Batch(const std::function<void()>& writes) {
    std::lock_guard lock(impl->mutex);
    if (impl->batchDepth > 0) {
        return RunBatch(writes);
    }
    impl->batchFailure = 0;
    if (RunBatch(writes)) {
        return true;
    }
    // The file could not take the batch: go on in memory, where the writes are made again on
    // the state from before the batch (the rollback restored it).
    const int failure = impl->batchFailure;
    if (impl->inMemory || !IsStorageTrouble(failure) ||
        !impl->KeepInMemory(failure, impl->SystemError())) {
        return false;
    }
    return RunBatch(writes);
}

bool PreferenceStore::RunBatch(const std::function<void()>& writes) {
    if (impl->batchDepth == 0 && !impl->Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    ++impl->batchDepth;
    try {
        writes();
    } catch (...) {
        if (--impl->batchDepth == 0) {
            impl->EndBatch(false);
        } else {
            impl->batchFailed = true;
        }
        throw;
    }
    if (--impl->batchDepth > 0) {
        return !impl->batchFailed;
    }
    return impl->EndBatch(true);
}

bool PreferenceStore::KeptOnDisk() const {
    std::lock_guard lock(impl->mutex);
    return !impl->inMemory;
}

std::optional<nlohmann::json> PreferenceStore::ReadFile(const std::filesystem::path& file,
                                                        std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no preference store at " + file.string();
        return std::nullopt;
    }
    sqlite3* source = OpenForReading(file);
    if (source == nullptr) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    nlohmann::json result = nlohmann::json::object();
    sqlite3_stmt* rows = nullptr;
    int code = sqlite3_prepare_v2(source, kAll, -1, &rows, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(rows)) == SQLITE_ROW) {
        const std::string key = Impl::Text(rows, 0);
        if (sqlite3_column_type(rows, 1) == SQLITE_INTEGER) {
            result[key] = sqlite3_column_int64(rows, 1);
        } else if (sqlite3_column_type(rows, 1) == SQLITE_TEXT) {
            result[key] = Impl::Text(rows, 1);
        }
        code = SQLITE_OK;
    }
    sqlite3_finalize(rows);
    if (code != SQLITE_DONE) {
        error = file.string() + " is not a readable preference store: " + sqlite3_errmsg(source);
        sqlite3_close_v2(source);
        return std::nullopt;
    }
    sqlite3_close_v2(source);
    return result;
}

nlohmann::json PreferenceStore::ToJson() const {
    std::lock_guard lock(impl->mutex);
    nlohmann::json result = nlohmann::json::object();
    sqlite3_stmt* all = impl->all.get();
    if (all == nullptr) {
        return result;
    }
    int code;
    {
        StatementUse use(all);
        while ((code = sqlite3_step(all)) == SQLITE_ROW) {
            const std::string key = Impl::Text(all, 0);
            switch (sqlite3_column_type(all, 1)) {
                case SQLITE_INTEGER:
                    result[key] = sqlite3_column_int64(all, 1);
                    break;
                case SQLITE_TEXT:
                    result[key] = Impl::Text(all, 1);
                    break;
                default:
                    break;  // only integers and strings are ever written
            }
        }
    }
    if (code != SQLITE_DONE) {
        impl->Fail(code, "listing", "every key");
    }
    return result;
}

}  // namespace ds
