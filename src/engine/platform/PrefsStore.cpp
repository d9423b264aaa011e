/*
 * Keeps typed settings by key in one SQLite table, behind static calls that share a single
 * connection and its state. Open checks the file, moves a damaged one aside, tries for the write
 * lock and lists the rows once; until it succeeds, reads give defaults and writes are dropped. A
 * typed read goes through ReadyToRead, a StatementUse and Seek, a typed write through
 * ReadyToWrite, KeepsDamagedRow and StepWrite. Transactions nest as savepoints, and a refused
 * write inside one keeps the outermost from committing. BrowserStorage is told of a write only
 * once it is committed.
 */
#include "engine/platform/PrefsStore.h"

#include <type_traits>
#include <variant>

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/DamagedFile.h"
#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <set>

namespace spanfall {

namespace fs = std::filesystem;

namespace {

// These values index both STATEMENT_SQL and Connection::statements, so a new statement must take
// the same place in the enum and in the SQL list. STATEMENT_COUNT stays last because it sizes both
// arrays.
enum Statement { GET, SET, HAS, DELETE_KEY, DELETE_ALL, ALL, STATEMENT_COUNT };

constexpr std::array<const char*, STATEMENT_COUNT> STATEMENT_SQL = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "SELECT key, type, value FROM prefs ORDER BY key",
};

// The value column has no declared type, so SQLite keeps each value in the class it was bound with.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

constexpr const char SQLITE_HEADER[] = "SQLite format 3";

// Owns the database handle and its prepared statements. One that was only partly set up can be
// destroyed as well, as SQLite ignores a null statement and a null handle.
struct Connection {
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, STATEMENT_COUNT> statements{};

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones
        // and would leave it open.
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
};

struct StoreState {
    std::unique_ptr<Connection> connection;
    std::string path;
    bool closedReadLogged = false;
    // Read-only or locked at Open: writes are dropped without a word each (said once at Open).
    bool readOnly = false;
    // Keys whose row cannot be read; they are logged once and never written over.
    std::set<std::string, std::less<>> damagedKeys;
    // Every open and close starts a new generation, so that a transaction can tell that its
    // store went away under it.
    uint64_t generation = 0;
    // How many transactions are open inside each other; at 0 each write commits by itself.
    int transactionDepth = 0;
    // A write inside an open transaction was refused: the whole transaction must not land.
    bool transactionFailed = false;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Resets a statement and drops its bindings when the call ends, so that no bound key or value
// pointer outlives the call that bound it.
class StatementUse {
public:
    // Needs an open connection, which callers make sure of with ReadyToRead or ReadyToWrite. The
    // prepared statement is shared, so two uses of the same one must not overlap.
    explicit StatementUse(Statement which) : stmt(State().connection->statements[which]) {}
    ~StatementUse() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* operator*() const { return stmt; }

private:
    sqlite3_stmt* stmt;
};

// A null pointer would bind SQL NULL, so an empty view without storage still binds "".
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // With SQLITE_STATIC SQLite keeps the pointer and does not copy the text, so the text must
    // stay alive until the StatementUse ends. The length is passed along, so a view needs no
    // terminator.
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

std::string ColumnString(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, because fetching may convert the value and change its
    // byte count. Building from the length keeps a NUL inside the text; SQL NULL gives an empty
    // string.
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

std::string Quoted(std::string_view key) {
    std::string quoted(1, '"');
    quoted.append(key);
    quoted += '"';
    return quoted;
}

// Why an open attempt failed; `damaged` says the file itself is at fault and may be moved aside.
struct OpenFailure {
    std::string reason;
    bool damaged = false;
};

bool IsDamageCode(int code) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX is 779, or 3 *
    // 256 + 11, and 11 is SQLITE_CORRUPT. Any other code, such as that of a locked file, does not
    // count as damage and leaves the file where it is.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

OpenFailure SqliteFailure(sqlite3* db, int code, const char* during) {
    // The message is copied into a string here, as the handle it comes from is closed by the time
    // Open logs it.
    return {std::string(during) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
            IsDamageCode(code)};
}

// A non-empty file that does not start with SQLite's header is someone else's; opening it
// could make SQLite treat a short one as empty and write over it.
std::optional<OpenFailure> CheckFileKind(const std::string& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // A missing file passes, and so does an empty one below: SQLite makes a new database of
    // either.
    if (!fs::exists(status))
        return std::nullopt;
    if (!fs::is_regular_file(status))
        return OpenFailure{"not a regular file", true};
    if (fs::file_size(path, ec) == 0)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return OpenFailure{"cannot be read", false};
    char header[sizeof SQLITE_HEADER] = {};
    in.read(header, sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header))
        return OpenFailure{"too short to be an SQLite database", true};
    if (std::memcmp(header, SQLITE_HEADER, sizeof header) != 0)
        return OpenFailure{"not an SQLite database", true};
    return std::nullopt;
}

// Runs a pragma or statement whose rows are single texts; collects them into `outRows`.
int RunTextRows(sqlite3* db, const char* sql, std::vector<std::string>& outRows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // Each row sets the code back to SQLITE_OK to keep the loop going, so it ends only with
    // SQLITE_DONE or an error. A failed prepare skips the loop, and finalizing the null statement
    // does nothing.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        outRows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks the file's health and shape without writing to it, so that a file found wrong is
// moved aside exactly as it was. Sets `outNeedsTable` for an empty database.
std::optional<OpenFailure> Inspect(sqlite3* db, bool& outNeedsTable) {
    std::vector<std::string> check;
    int rc = RunTextRows(db, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK)
        return SqliteFailure(db, rc, "quick_check");
    // A sound database answers with the single row "ok"; otherwise the rows describe what is
    // wrong, and the first goes into the reason.
    if (check != std::vector<std::string>{"ok"})
        return OpenFailure{
            "quick_check failed: " + (check.empty() ? std::string("no result") : check.front()), true};

    std::vector<std::string> columns;
    rc = RunTextRows(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
    if (rc != SQLITE_OK)
        return SqliteFailure(db, rc, "reading the table shape");
    outNeedsTable = false;
    // Names and order must match exactly, so a table with a fourth column is refused as well. No
    // columns at all means that there is no such table.
    if (columns == std::vector<std::string>{"key", "type", "value"})
        return std::nullopt;
    if (!columns.empty())
        return OpenFailure{"the prefs table has the wrong shape", true};

    std::vector<std::string> tables;
    rc = RunTextRows(db, "SELECT name FROM sqlite_schema", tables);
    if (rc != SQLITE_OK)
        return SqliteFailure(db, rc, "reading the schema");
    // Only a database with nothing in its schema is given the table later; one that holds anything
    // else counts as damaged and is moved aside by Open.
    if (!tables.empty())
        return OpenFailure{"an SQLite database without a prefs table", true};
    outNeedsTable = true;
    return std::nullopt;
}

std::optional<OpenFailure> Configure(Connection& c) {
    // Set first, so that the inspection already waits up to a second for a lock held by another
    // process.
    sqlite3_busy_timeout(c.db, 1000);
    bool needsTable = false;
    if (auto failure = Inspect(c.db, needsTable))
        return failure;

    std::vector<std::string> mode;
    int rc = RunTextRows(c.db, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK)
        return SqliteFailure(c.db, rc, "switching to WAL");
    if (mode != std::vector<std::string>{"wal"})
        return OpenFailure{"SQLite refused WAL journal mode", false};
    rc = sqlite3_exec(c.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return SqliteFailure(c.db, rc, "setting synchronous");
    // The table must exist before the statements are prepared, since SQLite looks up table names
    // at that point.
    if (needsTable) {
        rc = sqlite3_exec(c.db, CREATE_TABLE, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return SqliteFailure(c.db, rc, "creating the prefs table");
    }
    for (int i = 0; i < STATEMENT_COUNT; ++i) {
        rc = sqlite3_prepare_v3(c.db, STATEMENT_SQL[i], -1, SQLITE_PREPARE_PERSISTENT, &c.statements[i],
                                nullptr);
        if (rc != SQLITE_OK)
            return SqliteFailure(c.db, rc, "preparing statements");
    }
    return std::nullopt;
}

/// Whether this process may write: a read-only file, or a write lock another process holds
/// (found once here, within one busy timeout, instead of once per write).
std::optional<std::string> WriteRefusal(Connection& c) {
    if (sqlite3_db_readonly(c.db, "main") == 1)
        return "the file is read-only";
    int rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // BEGIN IMMEDIATE takes the write lock at once without changing any data, and the rollback
    // gives it back.
    if (rc == SQLITE_OK) {
        sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return std::string("it cannot be written: ") + sqlite3_errmsg(c.db);
}

std::unique_ptr<Connection> TryOpen(const std::string& path, OpenFailure& outFailure) {
    if (auto failure = CheckFileKind(path)) {
        outFailure = *failure;
        return nullptr;
    }
    // The Connection owns the handle from the start, so each failed return below closes it, and
    // Open can then move the file.
    auto c = std::make_unique<Connection>();
    int rc = sqlite3_open_v2(path.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        outFailure = SqliteFailure(c->db, rc, "opening");
        return nullptr;
    }
    if (auto failure = Configure(*c)) {
        outFailure = *failure;
        return nullptr;
    }
    return c;
}

// Warns once per closed spell and not once per read: the flag is cleared by the next successful
// Open.
bool ReadyToRead(std::string_view key) {
    StoreState& s = State();
    if (s.connection)
        return true;
    if (!s.closedReadLogged) {
        Log::Warning("PrefsStore: read of " + Quoted(key) +
                     " before the store is open; defaults until it opens");
        s.closedReadLogged = true;
    }
    return false;
}

bool ReadyToWrite(std::string_view key, const char* what) {
    StoreState& s = State();
    if (s.connection)
        return !s.readOnly;
    Log::Error(std::string("PrefsStore: ") + what + " of " + Quoted(key) + " dropped: the store is not open");
    return false;
}

/// A write over a damaged row would destroy what a repair could recover.
bool KeepsDamagedRow(std::string_view key) {
    return State().damagedKeys.count(key) > 0;
}

/// Logs a damaged row the first time it is met; true when it had not been met yet.
void NoteDamaged(std::string_view key, const char* consequence) {
    if (State().damagedKeys.emplace(key).second)
        Log::Error("PrefsStore: " + Quoted(key) + " holds a damaged value; " + consequence +
                   "; the row is kept as it is and writes to it are dropped");
}

void StepWrite(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    int rc = sqlite3_step(stmt);
    StoreState& s = State();
    if (rc != SQLITE_DONE) {
        Log::Error(std::string("PrefsStore: ") + what + " of " + Quoted(key) +
                   " failed: " + sqlite3_errmsg(s.connection->db));
        // Inside a transaction the failure is remembered, and Finish turns the commit into a
        // rollback. A success there is not passed to BrowserStorage either, as only the outermost
        // RELEASE commits it.
        if (s.transactionDepth > 0)
            s.transactionFailed = true;
    } else if (s.transactionDepth == 0) {
        BrowserStorage::WriteLanded();
    }
}

bool Exec(const std::string& sql) {
    StoreState& s = State();
    if (sqlite3_exec(s.connection->db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    Log::Error("PrefsStore: " + sql + " failed: " + sqlite3_errmsg(s.connection->db));
    return false;
}

std::string SavepointName(int depth) {
    return "prefs_tx" + std::to_string(depth);
}

// Whether the stored type code and SQLite's storage class agree; false for any damaged row.
std::optional<PrefsType> RowType(sqlite3_stmt* stmt, int typeColumn, int valueColumn) {
    sqlite3_int64 code = sqlite3_column_int64(stmt, typeColumn);
    int storage = sqlite3_column_type(stmt, valueColumn);
    if (code == static_cast<int>(PrefsType::Int) && storage == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, valueColumn);
        // An integer that does not fit an int, such as 3000000000, falls through to the end and
        // counts as damaged, so GetInt never truncates one.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return PrefsType::Int;
    }
    if (code == static_cast<int>(PrefsType::Float) && storage == SQLITE_FLOAT)
        return PrefsType::Float;
    if (code == static_cast<int>(PrefsType::String) && storage == SQLITE_TEXT)
        return PrefsType::String;
    return std::nullopt;
}

// Steps the GET statement for `key`; true when the row holds a `wanted` value, ready to read
// as column 1. Every other outcome has been logged (except a missing key) and means "default".
bool Seek(sqlite3_stmt* stmt, std::string_view key, PrefsType wanted) {
    BindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW) {
        Log::Error("PrefsStore: read of " + Quoted(key) +
                   " failed: " + sqlite3_errmsg(State().connection->db));
        return false;
    }
    std::optional<PrefsType> stored = RowType(stmt, 0, 1);
    if (!stored) {
        NoteDamaged(key, "reading the default");
        return false;
    }
    // A value of another type is not damaged: this read gives the default, but a later write may
    // replace the value along with its type.
    if (*stored != wanted) {
        Log::Warning("PrefsStore: " + Quoted(key) + " holds " + PrefsTypeName(*stored) + ", read as " +
                     PrefsTypeName(wanted) + "; returning the default");
        return false;
    }
    return true;
}

} // namespace

const char* PrefsTypeName(PrefsType type) {
    switch (type) {
    case PrefsType::Int:
        return "int";
    case PrefsType::Float:
        return "float";
    case PrefsType::String:
        return "string";
    }
    return "unknown";
}

bool PrefsStore::Open(const std::string& folderPath) {
    // Closing first means that a failed Open leaves no store open, even when one was open before.
    Close();
    std::error_code ec;
    fs::create_directories(folderPath, ec);
    // For a folder that already exists the call returns false without an error, so only the error
    // code is looked at.
    if (ec) {
        Log::Error("PrefsStore: cannot create the folder " + folderPath + ": " + ec.message());
        return false;
    }
    std::string path = (fs::path(folderPath) / FILE_NAME).string();

    OpenFailure failure;
    std::unique_ptr<Connection> connection = TryOpen(path, failure);
    // Only a damaged file is moved aside and tried again, and only once. A locked or unreadable
    // one stays in place, and the run goes on without a store.
    if (!connection && failure.damaged) {
        std::string moveError;
        std::string movedTo = DamagedFile::MoveAside(path, moveError);
        if (movedTo.empty()) {
            Log::Error("PrefsStore: " + path + " is damaged (" + failure.reason + ") and " + moveError);
            return false;
        }
        Log::Error("PrefsStore: " + path + " is damaged (" + failure.reason + "); moved it to " + movedTo +
                   " and started a fresh store");
        connection = TryOpen(path, failure);
    }
    if (!connection) {
        Log::Error("PrefsStore: cannot open " + path + " (" + failure.reason +
                   "); running without saved prefs");
        return false;
    }
    StoreState& s = State();
    s.readOnly = false;
    // A refusal does not make Open fail: reads work as usual, and only writes are dropped.
    if (std::optional<std::string> refusal = WriteRefusal(*connection)) {
        Log::Error("PrefsStore: " + path + " opened read-only (" + *refusal +
                   "); progress of this run will not be kept");
        s.readOnly = true;
    }
    s.connection = std::move(connection);
    s.path = path;
    s.closedReadLogged = false;
    s.damagedKeys.clear();
    ++s.generation;
    // Finds (and logs) every damaged row now, before anything could write over one.
    AllEntries();
    return true;
}

void PrefsStore::Close() {
    StoreState& s = State();
    // SQLite rolls back a transaction still open on the connection it closes.
    s.connection.reset();
    s.path.clear();
    // Raised even when no store was open. A transaction that outlives the close sees that the
    // number has changed and leaves the savepoints of the next store alone.
    ++s.generation;
    s.transactionDepth = 0;
    s.transactionFailed = false;
}

bool PrefsStore::IsOpen() {
    return State().connection != nullptr;
}

bool PrefsStore::IsReadOnly() {
    return State().connection && State().readOnly;
}

std::string PrefsStore::Path() {
    return State().path;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) {
    if (!ReadyToRead(key))
        return defaultValue;
    StatementUse get(GET);
    return Seek(*get, key, PrefsType::Int) ? sqlite3_column_int(*get, 1) : defaultValue;
}

int PrefsStore::GetIntInRange(std::string_view key, int defaultValue, int lo, int hi) {
    // The default passes the same check: with a default of 5 and the range 0..3, a missing key
    // reads as 3. A stored -2 reads as 0, and the row itself is left as it is.
    int v = GetInt(key, defaultValue);
    if (v >= lo && v <= hi)
        return v;
    int clamped = v < lo ? lo : hi;
    Log::Warning("PrefsStore: " + Quoted(key) + " holds " + std::to_string(v) + ", outside " +
                 std::to_string(lo) + ".." + std::to_string(hi) + "; reading it as " +
                 std::to_string(clamped));
    return clamped;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    if (!ReadyToRead(key))
        return defaultValue;
    StatementUse get(GET);
    return Seek(*get, key, PrefsType::Float) ? static_cast<float>(sqlite3_column_double(*get, 1))
                                             : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    if (!ReadyToRead(key))
        return std::string(defaultValue);
    StatementUse get(GET);
    if (!Seek(*get, key, PrefsType::String))
        return std::string(defaultValue);
    return ColumnString(*get, 1);
}

void PrefsStore::SetInt(std::string_view key, int value) {
    if (!ReadyToWrite(key, "write") || KeepsDamagedRow(key))
        return;
    StatementUse set(SET);
    BindText(*set, 1, key);
    sqlite3_bind_int(*set, 2, static_cast<int>(PrefsType::Int));
    sqlite3_bind_int(*set, 3, value);
    StepWrite(*set, key, "write");
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores a NaN as NULL, which RowType would then count as a damaged row.
    if (std::isnan(value)) {
        Log::Error("PrefsStore: write of " + Quoted(key) + " dropped: NaN cannot be stored");
        return;
    }
    if (!ReadyToWrite(key, "write") || KeepsDamagedRow(key))
        return;
    StatementUse set(SET);
    BindText(*set, 1, key);
    sqlite3_bind_int(*set, 2, static_cast<int>(PrefsType::Float));
    // A float widens to a double exactly, so GetFloat narrows it back to the same value.
    sqlite3_bind_double(*set, 3, value);
    StepWrite(*set, key, "write");
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    if (!ReadyToWrite(key, "write") || KeepsDamagedRow(key))
        return;
    StatementUse set(SET);
    BindText(*set, 1, key);
    sqlite3_bind_int(*set, 2, static_cast<int>(PrefsType::String));
    BindText(*set, 3, value);
    StepWrite(*set, key, "write");
}

bool PrefsStore::HasKey(std::string_view key) {
    if (!ReadyToRead(key))
        return false;
    StatementUse has(HAS);
    BindText(*has, 1, key);
    // True for a damaged row or one of any type, since the value is not looked at. A step that
    // fails reads as no such key.
    return sqlite3_step(*has) == SQLITE_ROW;
}

void PrefsStore::DeleteKey(std::string_view key) {
    // KeepsDamagedRow is not asked here: deleting is the way to clear a damaged row, after which
    // the key takes writes again.
    if (!ReadyToWrite(key, "delete"))
        return;
    StatementUse del(DELETE_KEY);
    BindText(*del, 1, key);
    StepWrite(*del, key, "delete");
    State().damagedKeys.erase(std::string(key));
}

void PrefsStore::DeleteAll() {
    if (!ReadyToWrite("*", "delete"))
        return;
    StatementUse del(DELETE_ALL);
    StepWrite(*del, "*", "delete");
    State().damagedKeys.clear();
}

void PrefsStore::Set(const PrefsEntry& entry) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                SetInt(entry.key, v);
            else if constexpr (std::is_same_v<T, float>)
                SetFloat(entry.key, v);
            else
                SetString(entry.key, v);
        },
        entry.value);
}

PrefsStore::Transaction::Transaction() {
    StoreState& s = State();
    // Without a writable store no savepoint is made; ReadyToWrite drops the writes inside.
    if (!s.connection || s.readOnly)
        return;
    // The first transaction gets depth 1 and the savepoint prefs_tx1, one nested in it depth 2 and
    // prefs_tx2. The shared depth is raised only once the savepoint exists.
    depth = s.transactionDepth + 1;
    storeGeneration = s.generation;
    // SAVEPOINT outside a transaction begins one; RELEASE of the outermost commits it.
    if (!Exec("SAVEPOINT " + SavepointName(depth))) {
        answer = false;
        return;
    }
    s.transactionDepth = depth;
    open = true;
}

PrefsStore::Transaction::~Transaction() {
    if (open)
        Finish(false);
}

bool PrefsStore::Transaction::Commit() {
    // A second call finds `open` false and returns the answer of the first.
    if (open)
        answer = Finish(true);
    return answer;
}

bool PrefsStore::Transaction::Finish(bool commit) {
    // Cleared first, so that neither another Commit nor the destructor finishes the transaction
    // again.
    open = false;
    StoreState& s = State();
    // Closing has already rolled the writes back, and on a new connection the same savepoint name
    // could belong to another transaction, so no SQL is run here.
    if (!s.connection || s.generation != storeGeneration) {
        Log::Error("PrefsStore: the store closed under an open transaction; its writes are lost");
        return false;
    }
    if (s.transactionDepth != depth)
        Log::Error("PrefsStore: transactions finished out of order");
    s.transactionDepth = depth - 1;
    const std::string name = SavepointName(depth);
    bool failed = s.transactionFailed;
    // The flag outlives an inner transaction. If a write is refused at depth 2, that commit rolls
    // back, and the flag still stands when depth 1 commits, so that one rolls back too; only the
    // outermost clears it.
    if (s.transactionDepth == 0)
        s.transactionFailed = false;
    if (commit && failed)
        Log::Error("PrefsStore: a write of the transaction was refused; rolling all of it back");
    // A RELEASE that fails falls through to the rollback below.
    if (commit && !failed && Exec("RELEASE " + name)) {
        // An inner RELEASE only merges its writes into the enclosing transaction, which can still
        // roll them back, so nothing has landed before the outermost one.
        if (s.transactionDepth == 0)
            BrowserStorage::WriteLanded();
        return true;
    }
    // ROLLBACK TO keeps the savepoint open; RELEASE then closes it (and an outermost one ends
    // the transaction with nothing in it).
    Exec("ROLLBACK TO " + name);
    Exec("RELEASE " + name);
    // An inner Commit that failed must undo the outer transaction too, as its caller wanted those
    // writes in. An inner one given up without a refused write leaves the outer free to commit.
    if (s.transactionDepth > 0 && commit)
        s.transactionFailed = true;
    return false;
}

std::vector<PrefsEntry> PrefsStore::AllEntries() {
    std::vector<PrefsEntry> entries;
    if (!ReadyToRead("*"))
        return entries;
    StatementUse all(ALL);
    int rc;
    while ((rc = sqlite3_step(*all)) == SQLITE_ROW) {
        std::string key = ColumnString(*all, 0);
        // The listing returns key, type and value, so the type is column 1 and the value column 2,
        // each one further along than in the GET statement.
        std::optional<PrefsType> type = RowType(*all, 1, 2);
        if (!type) {
            NoteDamaged(key, "left out of the listing");
            continue;
        }
        PrefsEntry entry{key, 0};
        if (*type == PrefsType::Int)
            entry.value = sqlite3_column_int(*all, 2);
        else if (*type == PrefsType::Float)
            entry.value = static_cast<float>(sqlite3_column_double(*all, 2));
        else
            entry.value = ColumnString(*all, 2);
        entries.push_back(std::move(entry));
    }
    // After an error the entries read so far are still returned, so the listing may be incomplete.
    if (rc != SQLITE_DONE)
        Log::Error(std::string("PrefsStore: listing the keys failed: ") +
                   sqlite3_errmsg(State().connection->db));
    return entries;
}

} // namespace spanfall
