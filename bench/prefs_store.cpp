// PrefsStore against raw SQLite prepared statements with the same schema and the same
// durability settings (WAL, synchronous=NORMAL), measured side by side in one run.
// Prints, after the usual table, the PrefsStore / raw ratio of each operation (median over
// repetitions) and the median time of a single write with its ratio. Target: the store adds at most 20 %.

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

// Number of integer keys and, separately, of string keys. The benchmark loops walk them with i %
// KEY_COUNT, so key 0 comes round at i = 0, 64, 128; since 64 % 7 = 1, it then gets string values
// 0, 1, 2.
constexpr int KEY_COUNT = 64;
// SQLite skips writing a row whose bytes did not change, so successive writes of a key must
// differ: 7 values against 64 keys give every write a new value.
const std::vector<std::string> STRING_VALUES = {
    "2024-07-01 15:00:00|league:1|a", "2024-07-02 15:00:00|league:2|b", "2024-07-03 15:00:00|league:3|c",
    "2024-07-04 15:00:00|league:4|d", "2024-07-05 15:00:00|league:5|e", "2024-07-06 15:00:00|league:6|f",
    "2024-07-07 15:00:00|league:7|g"};

// The suffix keeps the two key sets apart ("bench_key_0_i", "bench_key_0_s"), so a row never
// switches between integer and string.
std::vector<std::string> MakeKeys(const char* suffix) {
    std::vector<std::string> keys;
    for (int i = 0; i < KEY_COUNT; ++i)
        keys.push_back("bench_key_" + std::to_string(i) + suffix);
    return keys;
}
const std::vector<std::string> INT_KEYS = MakeKeys("_i");
const std::vector<std::string> STRING_KEYS = MakeKeys("_s");

// The random number is drawn once, on the first call. Both sides and the clean-up in main
// therefore see the same folder, while another run gets its own.
const fs::path& BenchRoot() {
    static const fs::path root =
        fs::temp_directory_path() / ("spanfall-bench-" + std::to_string(std::random_device()()));
    return root;
}

fs::path BenchFolder(const char* side) {
    fs::path folder = BenchRoot() / side;
    fs::create_directories(folder);
    return folder;
}

// Through the game's store.
struct StoreSide {
    // Serves as folder name, as the second half of the benchmark names and as the lookup key in
    // PrintRatios.
    static constexpr const char* NAME = "PrefsStore";
    StoreSide() {
        Log::SetEchoToStderr(false);
        PrefsStore::Open(BenchFolder(NAME).string());
        // Writes every row before any timing, so that timed writes update existing rows and timed
        // reads find one.
        for (int i = 0; i < KEY_COUNT; ++i) {
            PrefsStore::SetInt(INT_KEYS[i], 1);
            PrefsStore::SetString(STRING_KEYS[i], STRING_VALUES[0]);
        }
    }
    // These wrappers have the same names and signatures as those of RawSide, which lets Write and
    // Read take either side as a template argument, with no virtual call in the timing.
    void SetInt(const std::string& key, int value) { PrefsStore::SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) { PrefsStore::SetString(key, value); }
    int GetInt(const std::string& key) { return PrefsStore::GetInt(key); }
    std::string GetString(const std::string& key) { return PrefsStore::GetString(key); }
};

// The same table and statements, called directly: the floor the store is measured against.
struct RawSide {
    static constexpr const char* NAME = "raw_sqlite";
    sqlite3* db = nullptr;
    // One upsert and one select, prepared once and shared by the integer and string calls. Each
    // call must leave its statement reset for the next one.
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* get = nullptr;

    RawSide() {
        std::string path = (BenchFolder(NAME) / "prefs.db").string();
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(
            db,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "value) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        // Preparing compiles against the schema, so the table has to exist by now. The persistent
        // flag tells SQLite that the statement will be kept and reused many times.
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &set, nullptr);
        sqlite3_prepare_v3(db, "SELECT type, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &get, nullptr);
        for (int i = 0; i < KEY_COUNT; ++i) {
            SetInt(INT_KEYS[i], 1);
            SetString(STRING_KEYS[i], STRING_VALUES[0]);
        }
    }
    void SetInt(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. That holds here
        // because the key outlives the step, and the next call binds all parameters again before
        // stepping.
        sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The type column tags the value: 0 for an integer here, 2 for a string in SetString. The
        // getters check the tag before they use the value.
        sqlite3_bind_int(set, 2, 0);
        sqlite3_bind_int(set, 3, value);
        sqlite3_step(set);
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(set);
    }
    void SetString(const std::string& key, const std::string& value) {
        sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(set, 2, 2);
        sqlite3_bind_text(set, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        sqlite3_step(set);
        sqlite3_reset(set);
    }
    int GetInt(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The && reads the columns only when there is a row. A missing key or a row of another
        // type gives 0.
        int value = sqlite3_step(get) == SQLITE_ROW && sqlite3_column_int(get, 0) == 0
                        ? sqlite3_column_int(get, 1)
                        : 0;
        sqlite3_reset(get);
        return value;
    }
    std::string GetString(const std::string& key) {
        sqlite3_bind_text(get, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string value;
        if (sqlite3_step(get) == SQLITE_ROW && sqlite3_column_int(get, 0) == 2)
            value.assign(reinterpret_cast<const char*>(sqlite3_column_text(get, 1)),
                         static_cast<size_t>(sqlite3_column_bytes(get, 1)));
        // Resetting invalidates the column's text pointer, so the copy into value has to come
        // first. It also ends the read, which would otherwise hold its WAL snapshot open.
        sqlite3_reset(get);
        return value;
    }
};

// One instance per side, built on first use and shared by all of that side's benchmarks and
// repetitions. Callers fetch it before their loop, which keeps opening and seeding out of the
// timing.
template <class Side> Side& TheSide() {
    static Side side;
    return side;
}

// Each write is timed on its own too, for the median single-write latency.
template <class Side, bool STRING> void Write(benchmark::State& state) {
    Side& side = TheSide<Side>();
    std::vector<double> micros;
    // Room for 1,048,576 samples, so that up to that count no reallocation falls inside the
    // measured loop.
    micros.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if constexpr (STRING)
            side.SetString(STRING_KEYS[i % KEY_COUNT], STRING_VALUES[i % STRING_VALUES.size()]);
        else
            side.SetInt(INT_KEYS[i % KEY_COUNT], i);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        ++i;
    }
    // Only the middle element is needed, so a partial ordering replaces a full sort. With an even
    // count this is the upper middle: index 2 of 4 samples.
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_write_us"] = micros[micros.size() / 2];
}

template <class Side, bool STRING> void Read(benchmark::State& state) {
    Side& side = TheSide<Side>();
    int i = 0;
    for (auto _ : state) {
        if constexpr (STRING)
            benchmark::DoNotOptimize(side.GetString(STRING_KEYS[i % KEY_COUNT]));
        else
            benchmark::DoNotOptimize(side.GetInt(INT_KEYS[i % KEY_COUNT]));
        ++i;
    }
}

// The names, such as "SetInt/PrefsStore", must match what PrintRatios puts together from operation
// and NAME.
template <class Side> void RegisterSide() {
    std::string side = Side::NAME;
    benchmark::RegisterBenchmark(("SetInt/" + side).c_str(), Write<Side, false>);
    benchmark::RegisterBenchmark(("SetString/" + side).c_str(), Write<Side, true>);
    benchmark::RegisterBenchmark(("GetInt/" + side).c_str(), Read<Side, false>);
    benchmark::RegisterBenchmark(("GetString/" + side).c_str(), Read<Side, true>);
}

// Prints the usual table and keeps every repetition's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Repetitions also produce aggregate rows (mean, median, deviation); counting them as
            // samples would distort the median.
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Sample& sample = samples[run.run_name.function_name];
            // Time per iteration in the benchmark's unit, which is nanoseconds because
            // RegisterSide sets no other.
            sample.nanos.push_back(run.GetAdjustedRealTime());
            // Only Write sets this counter, so writeMicros stays empty for the reads.
            auto latency = run.counters.find("median_write_us");
            if (latency != run.counters.end())
                sample.writeMicros.push_back(latency->second.value);
        }
    }

    void PrintRatios() {
        std::printf("\n%-10s %14s %14s %8s %16s %16s %8s\n", "operation", "PrefsStore ns", "raw ns", "ratio",
                    "PrefsStore p50", "raw p50", "ratio");
        for (const char* op : {"SetInt", "SetString", "GetInt", "GetString"}) {
            Sample& store = samples[std::string(op) + "/" + StoreSide::NAME];
            Sample& raw = samples[std::string(op) + "/" + RawSide::NAME];
            // A command-line filter can leave out one side or a whole operation; without both
            // sides there is no ratio.
            if (store.nanos.empty() || raw.nanos.empty())
                continue;
            // For example, 5500 ns against 5000 ns prints 1.100, a store overhead of 10 %.
            double s = Median(store.nanos);
            double r = Median(raw.nanos);
            std::printf("%-10s %14.1f %14.1f %8.3f", op, s, r, s / r);
            if (!store.writeMicros.empty() && !raw.writeMicros.empty()) {
                double sp = Median(store.writeMicros);
                double rp = Median(raw.writeMicros);
                std::printf(" %13.2f us %13.2f us %8.3f", sp, rp, sp / rp);
            }
            std::printf("\n");
        }
        std::printf("ns: mean time per call, median over repetitions (includes checkpoints);\n"
                    "p50: median single-write time; ratio: PrefsStore / raw SQLite, target <= 1.20\n");
    }

private:
    struct Sample {
        std::vector<double> nanos;
        std::vector<double> writeMicros;
    };
    // Takes a copy, so sorting leaves the recorded order alone. The list must not be empty; 15
    // repetitions give index 7, the eighth smallest.
    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    std::map<std::string, Sample> samples;
};

} // namespace
} // namespace spanfall

int main(int argc, char** argv) {
    using namespace spanfall;
    namespace fs = std::filesystem;
    // Repetitions interleaved at random keep drift (WAL growth, checkpoints, disk cache) from
    // favouring one side; flags given on the command line come later and win.
    std::vector<char*> args{argv[0]};
    // Named strings, because args holds bare pointers into them and they must outlive its use.
    std::string repetitions = "--benchmark_repetitions=15";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    RegisterSide<StoreSide>();
    RegisterSide<RawSide>();
    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    // The store's database is closed before its folder is deleted.
    PrefsStore::Close();
    std::error_code ec;
    // With the error code a failed removal does not throw, and the exit status stays 0.
    fs::remove_all(BenchRoot(), ec);
    benchmark::Shutdown();
    return 0;
}
