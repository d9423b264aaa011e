/*
 * A forked child writes numbered values to the preferences store and reports each one through a
 * pipe after the call has returned, until the parent kills it at a random moment. The parent then
 * opens the same store and compares what it holds with the last number reported for each key. The
 * folder and the reported numbers carry over from round to round, so the child first reads the
 * stored numbers and counts on from them. Strings carry their own length and checksum, which lets
 * the parent recognise a partly written value.
 */
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>

namespace spanfall {
namespace {

// A writer process is killed with SIGKILL at random moments while it keeps writing; after each
// kill the store must open clean, hold only whole values, and hold every write that returned.

constexpr int COUNTER_KEYS = 4;
constexpr int STRING_KEYS = 3;
constexpr int ROUNDS = 40;
// This bound is exclusive: body lengths come from a remainder, so they run from 0 to 19999.
constexpr int MAX_STRING_BYTES = 20000;

std::string CounterKey(int i) {
    return "counter_" + std::to_string(i);
}
std::string StringKey(int i) {
    return "text_" + std::to_string(i);
}

// What the writer reports after a Set has returned: which key (counters first) and its number.
struct Report {
    // Slots 0 to 3 are the counters and 4 to 6 are the strings, so string i has slot COUNTER_KEYS
    // + i.
    int32_t slot;
    int32_t value;
};

// The multiplication wraps modulo 2^64, which is well defined for unsigned types. Writer and
// reader both use this function, so a check needs only that the two results agree.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// "<seq>:<length>:<checksum>:<body>", so a reader can tell a whole value from a torn one.
std::string MakePayload(int seq, size_t length) {
    // The body depends only on seq and length. For seq 7 and length 3 the result is "7:3:", the
    // checksum, ":" and three letters.
    std::string body(length, '\0');
    std::mt19937 gen(static_cast<unsigned>(seq));
    for (char& c : body)
        c = static_cast<char>('a' + gen() % 26);
    return std::to_string(seq) + ":" + std::to_string(length) + ":" + std::to_string(Fnv1a(body)) + ":" +
           body;
}

// The sequence number of a whole payload; nullopt for anything torn or malformed.
std::optional<int> ParsePayload(const std::string& text) {
    // A failed search passes npos on to the next one, so a single test of c covers one, two or
    // three missing colons. An empty string takes this way out and gives nullopt.
    size_t a = text.find(':');
    size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    size_t c = b == std::string::npos ? b : text.find(':', b + 1);
    if (c == std::string::npos)
        return std::nullopt;
    std::string body = text.substr(c + 1);
    if (text.substr(a + 1, b - a - 1) != std::to_string(body.size()) ||
        text.substr(b + 1, c - b - 1) != std::to_string(Fnv1a(body)))
        return std::nullopt;
    return std::stoi(text.substr(0, a));
}

// This runs in the forked child and leaves only through _exit or a signal. _exit skips the exit
// handlers and stdio buffers copied from the parent, which would otherwise run or be flushed
// twice.
[[noreturn]] void RunWriter(const std::string& folder, int reportFd, unsigned seed) {
    Log::SetEchoToStderr(false);
    if (!PrefsStore::Open(folder))
        _exit(2);
    // Counting resumes from what the store holds. Starting again at 0 would put later values below
    // the numbers reported in earlier rounds.
    int values[COUNTER_KEYS + STRING_KEYS];
    for (int i = 0; i < COUNTER_KEYS; ++i)
        values[i] = PrefsStore::GetInt(CounterKey(i));
    for (int i = 0; i < STRING_KEYS; ++i)
        values[COUNTER_KEYS + i] = ParsePayload(PrefsStore::GetString(StringKey(i))).value_or(0);
    std::mt19937 gen(seed);
    for (;;) {
        int slot = static_cast<int>(gen() % (COUNTER_KEYS + STRING_KEYS));
        // The increment comes first, so the first value written is 1 and 0 means that a key was
        // never written.
        int value = ++values[slot];
        if (slot < COUNTER_KEYS)
            PrefsStore::SetInt(CounterKey(slot), value);
        else
            PrefsStore::SetString(StringKey(slot - COUNTER_KEYS),
                                  MakePayload(value, gen() % MAX_STRING_BYTES));
        // The report is sent only after the Set has returned, which makes a reported number a
        // promise that the value is kept. At 8 bytes it is below PIPE_BUF, so the pipe takes it
        // whole and a kill cannot leave half a record.
        Report report{slot, value};
        if (write(reportFd, &report, sizeof report) != static_cast<ssize_t>(sizeof report))
            _exit(3);
    }
}

// Reads until end of file, which comes only when every write end of the pipe is closed. It must
// therefore run after the child has ended.
void TakeReports(int fd, int* lastReported) {
    Report report;
    while (read(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report))
        if (report.slot >= 0 && report.slot < COUNTER_KEYS + STRING_KEYS)
            lastReported[report.slot] = std::max(lastReported[report.slot], report.value);
}

// Runs a writer for `runFor`, reading its reports meanwhile so it never blocks on a full pipe,
// then kills it and reads what it reported before it died.
void RunAndKillWriter(const std::string& folder, unsigned seed, std::chrono::microseconds runFor,
                      int* lastReported) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        RunWriter(folder, fds[1], seed);
    }
    // The parent gives up its copy of the write end. If it kept it, TakeReports would wait forever
    // for an end of file.
    close(fds[1]);
    auto deadline = std::chrono::steady_clock::now() + runFor;
    for (auto now = std::chrono::steady_clock::now(); now < deadline;
         now = std::chrono::steady_clock::now()) {
        pollfd p{fds[0], POLLIN, 0};
        // Rounding up matters for the last fraction: 300 microseconds become a wait of 1 ms, where
        // rounding down would give 0 and make the loop spin.
        int waitMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
        if (poll(&p, 1, waitMs) <= 0)
            continue;
        Report report;
        if (read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report) && report.slot >= 0 &&
            report.slot < COUNTER_KEYS + STRING_KEYS)
            lastReported[report.slot] = std::max(lastReported[report.slot], report.value);
    }
    kill(pid, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone, and its pipe end and file locks with it, before the
    // pipe is drained and the store is opened again.
    waitpid(pid, &status, 0);
    TakeReports(fds[0], lastReported);
    close(fds[0]);
    // A child that left through _exit(2) or _exit(3) was not ended by a signal. It fails here, as
    // that round did not test a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
}

// Uses its own read-only connection, so the check cannot alter the store. A sound database yields
// the single row "ok", while reported problems are joined into one string and fail the comparison.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result.empty() ? std::string("no result: ") + sqlite3_errstr(sqlite3_errcode(db)) : result;
}

TEST(PrefsStoreDurabilityTest, KilledWriterLosesNoReturnedWriteAndTearsNoValue) {
    test::TempDir dir;
    int lastReported[COUNTER_KEYS + STRING_KEYS] = {};
    std::mt19937 gen(20240611);
    // Runs last from 0.5 ms to 120 ms, so a kill can hit the child while it is still opening the
    // store as well as in the middle of writing.
    std::uniform_int_distribution<int> runMicros(500, 120000);

    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunAndKillWriter(dir.path, gen(), std::chrono::microseconds(runMicros(gen)), lastReported);
        // A fatal assertion inside the helper returns only from the helper, so the test has to
        // stop itself.
        if (HasFatalFailure())
            return;

        LogCapture log;
        ASSERT_TRUE(PrefsStore::Open(dir.path));
        // The message is evaluated only when the check fails, so front() is called only on a list
        // that has lines.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        EXPECT_EQ(IntegrityCheck(PrefsStore::Path()), "ok");

        // One write may have landed after the last report: each counter holds its last reported
        // number or the one after, never less and never anything else.
        for (int i = 0; i < COUNTER_KEYS; ++i) {
            int stored = PrefsStore::GetInt(CounterKey(i));
            EXPECT_GE(stored, lastReported[i]) << CounterKey(i);
            EXPECT_LE(stored, lastReported[i] + 1) << CounterKey(i);
        }
        for (int i = 0; i < STRING_KEYS; ++i) {
            int reported = lastReported[COUNTER_KEYS + i];
            // A string that was never reported may be missing. If it exists without a report, it
            // is still checked and may only be number 0 or 1.
            if (reported == 0 && !PrefsStore::HasKey(StringKey(i)))
                continue;
            std::optional<int> seq = ParsePayload(PrefsStore::GetString(StringKey(i)));
            ASSERT_TRUE(seq.has_value()) << StringKey(i) << " is torn";
            EXPECT_GE(*seq, reported) << StringKey(i);
            EXPECT_LE(*seq, reported + 1) << StringKey(i);
        }
        EXPECT_LE(PrefsStore::AllEntries().size(), static_cast<size_t>(COUNTER_KEYS + STRING_KEYS));
        PrefsStore::Close();
    }

    // Numbers rise by one per write, so the sum of the last numbers tells how much was written
    // over all rounds.
    int totalWrites = 0;
    for (int v : lastReported)
        totalWrites += v;
    EXPECT_GT(totalWrites, ROUNDS) << "the writer barely wrote: the kills tested little";
}

} // namespace
} // namespace spanfall
