/*
 * Turns the command line into a LaunchOptions and a list of complaints, and holds the usage text.
 * Arguments are first normalised so that "--flag=value" and "--flag value" look alike, then one
 * loop walks them from left to right, and checks between flags run last, when the order they came
 * in no longer matters. A problem adds a line to the errors and parsing goes on, so one run can
 * report several mistakes. Numbers are read into locals first, so a refused number leaves its
 * option as it was.
 */
#include "game/scene/LaunchOptions.h"

#include "engine/platform/DateTimeText.h"

#include <charconv>
#include <cmath>

namespace spanfall {

// The pieces join into one string literal, so the pointer stays valid for the whole run and is not
// to be freed. The limits in the text (86400 seconds, 1 to 6 beams) are typed by hand and must be
// changed together with MAX_RUN_SECONDS and MAX_SEARCH_DEPTH.
const char* LaunchUsage() {
    return "usage: spanfall [--help] [--version] [--headless] [--seconds S] [--data-dir DIR] [--seed N] "
           "[--cohort NAME]\n"
           "                [--ads reward|close|unavailable] [--offline] [--screenshot FILE.png]\n"
           "                [--clock \"yyyy-MM-dd HH:mm:ss\"]\n"
           "                [--script FILE [--report FILE]] [--record FILE] [--level-file FILE]\n"
           "                [--validate-levels [--jobs N] [--search [--depth N]] [FILE...]]\n"
           "  --version      print the version and exit\n"
           "  --headless     run without a window or sound, with a fixed frame time, as fast as possible\n"
           "  --seconds S    run S seconds of game time (at most 86400), then exit\n"
           "  --data-dir DIR keep the store, logs and saved drawing in DIR\n"
           "                 (default: the store and drawing in $XDG_DATA_HOME/spanfall or\n"
           "                 ~/.local/share/spanfall, the logs in $XDG_STATE_HOME/spanfall or\n"
           "                 ~/.local/state/spanfall)\n"
           "  --seed N       seed of the game's random generator\n"
           "  --cohort NAME  the publisher cohort (otherwise drawn once per install)\n"
           "  --ads OUTCOME  how rewarded videos end in headless runs\n"
           "  --offline      the start gate holds play back as if there were no connection\n"
           "  --screenshot F write the last frame to F on exit\n"
           "  --clock T      start the game's local date and time at T (\"2026-03-01 14:59:59\");\n"
           "                 it runs on with real time (with game time when headless)\n"
           "  --script FILE  play the scenario FILE: with --headless as fast as possible, else in the\n"
           "                 window at real speed (touches drawn as dots, each snapshot also written\n"
           "                 as NAME.png beside the report); exit 0 when every expectation held,\n"
           "                 1 when one failed, 2 when the file is bad\n"
           "  --report FILE  write the scenario's JSON report to FILE instead of standard output\n"
           "  --record FILE  play in the window and write the session to FILE as a scenario that\n"
           "                 replays it headless (the window runs at a fixed frame time)\n"
           "  --level-file F play the level file F outside the level list, leaving progress untouched\n"
           "  --validate-levels [FILE...]\n"
           "                 prove each level file (every shipped level when none is named) by\n"
           "                 replaying its solution and its must-fail designs; exit 1 when one fails\n"
           "  --search       with --validate-levels: also play every design of up to the depth the\n"
           "                 level's proof states and report the cheapest wins and the shortcuts\n"
           "  --jobs N       with --validate-levels: worker processes that prove the levels and run the\n"
           "                 searches (default: one per core)\n"
           "  --depth N      search designs of up to N beams instead (1 to 6)\n"
           "A flag's value may also follow an equals sign: --seconds=3.\n";
}

namespace {
// Used only to decide whether "--flag=value" may be split. A new flag with a value needs an entry
// here as well as a branch in ParseLaunchOptions; without the entry "--flag value" works but
// "--flag=value" is refused. "--search" is not listed, so its files cannot follow an equals sign.
bool TakesValue(const std::string& flag) {
    for (const char* f :
         {"--seconds", "--data-dir", "--seed", "--cohort", "--ads", "--clock", "--screenshot", "--script",
          "--report", "--record", "--level-file", "--validate-levels", "--jobs", "--depth"})
        if (flag == f)
            return true;
    // The match is exact and case-sensitive, so "--Seed=7" is not split.
    return false;
}

// "--flag=value" becomes "--flag" "value" for the flags that take one; anything else with an
// equals sign stays whole and is refused as an unknown argument.
std::vector<std::string> SplitEquals(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (const std::string& a : args) {
        // The first equals sign divides flag from value, so "--data-dir=a=b" gives the value
        // "a=b".
        size_t eq = a.find('=');
        // The npos test matters: for a bare "--seed", substr(0, npos) is the whole flag and npos +
        // 1 wraps to 0, so without it the flag would be pushed twice.
        if (a.rfind("--", 0) == 0 && eq != std::string::npos && TakesValue(a.substr(0, eq))) {
            out.push_back(a.substr(0, eq));
            // May be empty, as in "--seed="; the flag's own branch then decides whether an empty
            // value is acceptable.
            out.push_back(a.substr(eq + 1));
        } else {
            out.push_back(a);
        }
    }
    return out;
}
} // namespace

// Each branch either sets a switch or fetches a value through the lambda below and checks it. When
// a flag is repeated, the last accepted value wins, while level files add up.
LaunchParse ParseLaunchOptions(const std::vector<std::string>& rawArgs) {
    LaunchParse result;
    const std::vector<std::string> args = SplitEquals(rawArgs);
    LaunchOptions& o = result.options;
    // Fetches the argument after a flag. It takes the index by reference and moves it onto the
    // value, so the loop's own step then passes over it and the value is not read as a flag. The
    // next argument is taken as it stands, even when it begins with dashes.
    auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
        // Only a flag at the very end of the line has nothing after it.
        if (i + 1 >= args.size()) {
            result.errors.push_back(flag + " needs a value");
            return std::nullopt;
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the flag's own element, so it still names the flag after the lambda has moved
        // the index on; the vector is const and cannot reallocate under it.
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--seconds") {
            if (auto v = value(i, a)) {
                char* end = nullptr;
                double s = std::strtod(v->c_str(), &end);
                // An end pointer still at the start means no number was read, and one short of the
                // terminator means trailing text, as in "3x". The finite test is needed for "nan",
                // which strtod accepts and which passes both range comparisons. Zero and 86400
                // themselves are allowed.
                if (end == v->c_str() || *end != '\0' || !std::isfinite(s) || s < 0 || s > MAX_RUN_SECONDS)
                    result.errors.push_back("--seconds wants a number of seconds 0..86400, not \"" + *v +
                                            "\"");
                else
                    o.seconds = s;
            }
        } else if (a == "--data-dir") {
            if (auto v = value(i, a)) {
                if (v->empty())
                    result.errors.push_back("--data-dir wants a folder");
                o.dataDir = *v;
            }
        } else if (a == "--seed") {
            if (auto v = value(i, a)) {
                uint32_t seed = 0;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                // Both tests are needed: 4294967296 sets the error code because it overflows 32
                // bits, while "12x" reads 12 without an error but stops before the end. A minus
                // sign is refused because the target is unsigned.
                if (ec != std::errc() || ptr != v->data() + v->size())
                    result.errors.push_back("--seed wants a whole number 0..4294967295, not \"" + *v + "\"");
                else
                    o.seed = seed;
            }
        } else if (a == "--cohort") {
            if (auto v = value(i, a))
                o.cohort = *v;
        } else if (a == "--ads") {
            if (auto v = value(i, a)) {
                if (*v == "reward")
                    o.ads = AdsOutcome::REWARD;
                else if (*v == "close")
                    o.ads = AdsOutcome::CLOSE;
                else if (*v == "unavailable")
                    o.ads = AdsOutcome::UNAVAILABLE;
                else
                    result.errors.push_back("--ads wants reward, close or unavailable, not \"" + *v + "\"");
            }
        } else if (a == "--clock") {
            if (auto v = value(i, a)) {
                // The optional doubles as the success flag: it is empty after text that could not
                // be read.
                o.clock = DateTimeText::Parse(*v);
                if (!o.clock)
                    result.errors.push_back(
                        "--clock wants a local date and time \"yyyy-MM-dd HH:mm:ss\", not \"" + *v + "\"");
            }
        } else if (a == "--screenshot") {
            if (auto v = value(i, a))
                o.screenshot = *v;
        } else if (a == "--script" || a == "--report" || a == "--level-file" || a == "--record") {
            // Four flags share this branch. The flag's text names it in the error, and the
            // conditional chain below picks the field that receives the path.
            if (auto v = value(i, a)) {
                if (v->empty())
                    result.errors.push_back(a + " wants a file");
                (a == "--script"   ? o.script
                 : a == "--report" ? o.report
                 : a == "--record" ? o.record
                                   : o.levelFile) = *v;
            }
        } else if (a == "--validate-levels" || a == "--search") {
            (a == "--search" ? o.search : o.validateLevels) = true;
            // Takes names up to the next argument that begins with two dashes. With
            // "--validate-levels a.json b.json --jobs 4" both files are taken here and the loop
            // goes on at "--jobs". No names at all is fine and leaves the list empty.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.validateFiles.push_back(args[++i]);
        } else if (a == "--jobs" || a == "--depth") {
            if (auto v = value(i, a)) {
                int n = 0;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                // The limit also goes into the error text, so "--depth 7" is told 1..6 and "--jobs
                // 300" is told 1..256.
                int most = a == "--jobs" ? MAX_SEARCH_JOBS : MAX_SEARCH_DEPTH;
                // The lower bound of 1 keeps 0 free to mean that the flag was not given, which the
                // checks after the loop rely on.
                if (ec != std::errc() || ptr != v->data() + v->size() || n < 1 || n > most)
                    result.errors.push_back(a + " wants a whole number 1.." + std::to_string(most) +
                                            ", not \"" + *v + "\"");
                else
                    (a == "--jobs" ? o.validateJobs : o.searchDepth) = n;
            }
        } else if (o.validateLevels && a.rfind("--", 0) != 0) {
            // Files may also follow the search's options: --validate-levels --search --jobs 4 a.json
            o.validateFiles.push_back(a);
        } else {
            // A bare name ends up here unless "--validate-levels" was read before it:
            // "--validate-levels --jobs 4 a.json" is accepted, "a.json --validate-levels" is not.
            result.errors.push_back("unknown argument \"" + a + "\"");
        }
    }
    // Checked after the loop because "--search" may come before "--validate-levels". The else
    // keeps a lone "--depth 3" to one complaint, and a refused "--jobs 300" leaves its field at 0,
    // so it adds no second error here.
    if ((o.search || o.validateJobs > 0 || o.searchDepth > 0) && !o.validateLevels)
        result.errors.push_back("--search, --jobs and --depth need --validate-levels");
    else if (o.searchDepth > 0 && !o.search)
        result.errors.push_back("--depth needs --search");
    // An empty string stands for a flag that was not given, here and in the next check.
    if (!o.report.empty() && o.script.empty())
        result.errors.push_back("--report needs --script: only a scenario writes a report");
    if (!o.record.empty() && (o.headless || !o.script.empty()))
        result.errors.push_back("--record records a player in the window: not with --headless or --script");
    return result;
}

} // namespace spanfall
