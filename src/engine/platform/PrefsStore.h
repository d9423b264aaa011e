#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace spanfall {

enum class PrefsType { Int = 0, Float = 1, String = 2 };

const char* PrefsTypeName(PrefsType type);

/// One stored key with its value; the variant's alternative is the stored type.
struct PrefsEntry {
    std::string key;
    std::variant<int, float, std::string> value;

    PrefsType Type() const { return static_cast<PrefsType>(value.index()); }
};

/// The game's persistent key-value store: one SQLite file, `prefs.db`, in the data folder.
///
/// Every value is a 32-bit int, a float or a string, stored with its type. A read names a
/// default that is returned when the key is missing, when it holds another type (logged as a
/// warning naming the key and both types) or when the store is not open (logged once).
/// A row whose value cannot be read (a damaged type code, a value of the wrong class) gives
/// the default too, logged once per key, and is left as it is: writes to that key are
/// dropped for the rest of the session, so that a hand repair can still recover it.
///
/// Each Set is its own committed transaction before it returns, unless a Transaction is open:
/// then it joins that transaction and lands with it or not at all. The file runs in WAL journal
/// mode with synchronous=NORMAL: a commit is appended to the write-ahead log without an fsync,
/// so a crash or kill of the process at any moment loses nothing that a Set had returned, and
/// a power loss can only drop the last few commits, never tear a value or damage the file.
/// A full fsync per write would cost milliseconds per coin on a phone for little gain.
///
/// A damaged file is found on Open (not SQLite, unreadable, failing quick_check, or a table of
/// the wrong shape), moved aside as `prefs.db.damaged-<UTC time>` with its -wal/-shm files,
/// logged as an error, and replaced by a fresh store.
///
/// A store that can be read but not written (a read-only file, or one another process holds
/// locked for writing) is found on Open too and said once, "progress of this run will not be
/// kept"; it opens read-only, and writes are then dropped at once, without a wait or a line each.
///
/// Process-wide and main thread only. Keys and values reach SQLite only as bound parameters.
class PrefsStore {
public:
    static constexpr const char* FILE_NAME = "prefs.db";

    /// Opens (or creates) `folderPath`/prefs.db, creating the folder when missing. An open store
    /// is closed first. Returns false, with an error logged, when no store could be opened; the
    /// store then stays closed.
    static bool Open(const std::string& folderPath);
    /// Closes the store; later reads return defaults and writes are dropped.
    static void Close();
    static bool IsOpen();
    /// Open, but writes are dropped (read-only or locked at Open).
    static bool IsReadOnly();
    /// The open store's file path, empty when closed.
    static std::string Path();

    static int GetInt(std::string_view key, int defaultValue = 0);
    /// GetInt clamped into lo..hi, with a warning naming the key when the stored value lies
    /// outside (a counter a hand or a bug set to 2147483647 or -5); the row stays as it is.
    static int GetIntInRange(std::string_view key, int defaultValue, int lo, int hi);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    /// Stores `value` under `key` (replacing any value of any type) and commits. A write while
    /// closed, or one that SQLite refuses, is logged and dropped.
    static void SetInt(std::string_view key, int value);
    /// A NaN cannot be stored (SQLite keeps it as NULL): it is logged and dropped.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Every key with its type and value, ordered by key.
    static std::vector<PrefsEntry> AllEntries();
    /// Stores one entry with the type it carries (a copy of a store, a test's prefs).
    static void Set(const PrefsEntry& entry);

    /// Groups writes so that they land together or not at all, also when the process dies
    /// between them: every Set and Delete made while it is open joins it, Commit makes them
    /// durable as one, and one that ends without Commit (an early return, a refused write)
    /// takes them all back. Transactions nest; an inner one commits into the outer, whose
    /// Commit decides for both. Reads inside see the writes made so far.
    ///
    /// One begun while the store is closed or read-only holds nothing (its writes are dropped as any
    /// write while closed) and its Commit returns true. Closing the store rolls back the
    /// transactions open on it; their Commit returns false.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        /// Makes the writes durable (or hands them to the outer transaction). False, with
        /// everything rolled back and an error logged, when a write inside was refused or
        /// SQLite refused the commit. A second Commit returns the first one's answer.
        bool Commit();

    private:
        bool Finish(bool commit);
        uint64_t storeGeneration = 0;
        int depth = 0;
        bool open = false;
        bool answer = true;
    };
};

} // namespace spanfall
