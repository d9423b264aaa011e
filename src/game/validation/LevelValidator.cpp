/*
 * Checks that a level can be won by its own hint beams and that its proof holds. Validate plays
 * the hint solution unchanged, then under altered conditions, then the designs that must lose, and
 * last the fall stage; it stops at the first failure, and an empty failure text means a pass.
 * ValidateAll spreads the files over worker processes, whose rows travel back as fixed-size
 * records. Main prints the table, runs the optional search for each level, looks for shared
 * layouts and turns the result into an exit code.
 */
#include "game/validation/LevelValidator.h"

#include "engine/platform/AssetFolder.h"
#include "game/economy/IncrementalSystem.h"
#include "game/levels/LevelFileLoader.h"
#include "game/levels/LevelLibrary.h"
#include "game/validation/ForkedRuns.h"
#include "game/validation/LevelLayouts.h"
#include "game/validation/LevelProofLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <tuple>

namespace spanfall {

namespace {
// The phrases are worded to follow "ended in" in the failure texts.
const char* StatusName(Status s) {
    switch (s) {
    case Status::COMPLETE:
        return "a win";
    case Status::GAMEOVER:
        return "a loss";
    case Status::RUNNING:
        return "no verdict";
    default:
        return "no run";
    }
}

// A hint is stored at the point it starts from, so the index of that point becomes `from`. The
// beams come out in point order, and that is the order they are passed to the runs in.
std::vector<ProofBeam> HintSolution(const LevelFile& level) {
    std::vector<ProofBeam> beams;
    for (size_t i = 0; i < level.points.size(); ++i)
        for (const BeamLinkDef& h : level.points[i].hints)
            beams.push_back({static_cast<int>(i), h.to, h.type});
    return beams;
}

// Gives the design's own list, or the hint solution minus the links in `hintsWithout`. Links match
// by direction and ignore the kind: 1-3 removes every hint beam from 1 to 3, but not one stored as
// 3-1.
std::vector<ProofBeam> DesignBeams(const LevelFile& level, const MustFailDesign& design) {
    if (!design.fromHints)
        return design.beams;
    std::vector<ProofBeam> beams = HintSolution(level);
    std::erase_if(beams, [&](const ProofBeam& b) {
        return std::any_of(design.hintsWithout.begin(), design.hintsWithout.end(),
                           [&](const ProofLink& l) { return l.from == b.from && l.to == b.to; });
    });
    return beams;
}

// Takes copies so that it can sort them: drawing order is ignored, while direction, kind and
// repeats count. 0-1, 1-2 equals 1-2, 0-1 in the same kinds, but not 1-0, 1-2.
bool SameBeams(std::vector<ProofBeam> a, std::vector<ProofBeam> b) {
    auto key = [](const ProofBeam& x) { return std::tuple(x.from, x.to, static_cast<int>(x.type)); };
    auto less = [&](const ProofBeam& x, const ProofBeam& y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    // Given both ends, std::equal also returns false for lists of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const ProofBeam& x, const ProofBeam& y) { return key(x) == key(y); });
}

/// Whether what the fall stage's removal leaves standing is a design the proof plays and
/// requires to lose: the stage's answer is then backed by a run, not only by its author.
bool FallRemovalIsProven(const LevelFile& level, const LevelProof& proof) {
    // Builds the remaining structure the same way as a must-fail design made from hints, so both
    // sides follow the same removal rules.
    MustFailDesign left;
    left.fromHints = true;
    left.hintsWithout = proof.fallRemoval;
    std::vector<ProofBeam> standing = DesignBeams(level, left);
    return std::any_of(proof.mustFail.begin(), proof.mustFail.end(),
                       [&](const MustFailDesign& d) { return SameBeams(DesignBeams(level, d), standing); });
}

/// The first reason the solution's outcome is not a win within the budget with `stars`.
std::string SolutionFailure(const DesignOutcome& o, int stars, const std::string& run) {
    // The problem comes first because it explains a run that could not be carried out as asked;
    // the verdict, cost and stars are judged only after it.
    if (!o.problem.empty())
        return run + ": " + o.problem;
    if (o.verdict != Status::COMPLETE)
        return run + " ended in " + StatusName(o.verdict) + " after " + std::to_string(o.secondsToVerdict) +
               " s";
    if (o.usedCost > o.totalCost)
        return run + " used " + std::to_string(o.usedCost) + " of " + std::to_string(o.totalCost);
    // The stars must match exactly; earning more than the proof claims fails too.
    if (o.stars != stars)
        return run + " earned " + std::to_string(o.stars) + " stars, the proof claims " +
               std::to_string(stars);
    return "";
}

/// The first reason the level does not work as a fall stage: its removal, by double taps,
/// must bring the load into a lose volume within the allowance, and without a removal the
/// structure must stand.
std::string FallStageFailure(const LevelFile& level, const std::vector<ProofLink>& removal) {
    DesignOutcome fall = DesignRunner::RunFall(level, removal);
    if (!fall.problem.empty())
        return "the fall stage: " + fall.problem;
    // In the fall stage COMPLETE stands for the load having been brought down, so here it is the
    // wanted verdict.
    if (fall.verdict != Status::COMPLETE)
        return "the fall stage's removal ended in " + std::string(StatusName(fall.verdict)) + " after " +
               std::to_string(fall.secondsToVerdict) + " s";
    DesignOutcome untouched = DesignRunner::RunFall(level, {});
    if (!untouched.problem.empty())
        return "the fall stage without a removal: " + untouched.problem;
    // A structure that stands gives no verdict at all, so RUNNING is the only pass. This keeps a
    // level from passing when its load would come down without the player's removal.
    if (untouched.verdict != Status::RUNNING)
        return "the fall stage without a removal ended in " + std::string(StatusName(untouched.verdict));
    return "";
}

/// The first reason the iron hint beams carry no margin over wood: the hint solution must
/// win with the loads IRON_HOLDS_AT times as heavy, and lose with every iron hint beam drawn
/// as wood and the loads WOOD_FAILS_AT times as heavy.
std::string IronMarginFailure(const LevelFile& level, const std::vector<ProofBeam>& solution, int stars) {
    char heavier[64], lighter[64];
    std::snprintf(heavier, sizeof heavier, "the hint solution with %gx the load", LevelProof::IRON_HOLDS_AT);
    std::snprintf(lighter, sizeof lighter, "the hint solution all in wood with %gx the load",
                  LevelProof::WOOD_FAILS_AT);
    DesignOutcome heavy = DesignRunner::RunScaledLoad(level, solution, LevelProof::IRON_HOLDS_AT);
    if (std::string f = SolutionFailure(heavy, stars, heavier); !f.empty())
        return f;
    // Works on a copy, as the caller goes on using `solution`. Beams of kinds other than iron stay
    // as they are.
    std::vector<ProofBeam> wood = solution;
    for (ProofBeam& beam : wood)
        if (beam.type == BeamType::IRON)
            beam.type = BeamType::WOOD;
    DesignOutcome light = DesignRunner::RunScaledLoad(level, wood, LevelProof::WOOD_FAILS_AT);
    // SolutionFailure cannot be used here because this run has to lose. A problem is reported by
    // itself, so that a run that went wrong is not taken for a loss.
    if (!light.problem.empty())
        return std::string(lighter) + ": " + light.problem;
    if (light.verdict != Status::GAMEOVER)
        return std::string(lighter) + " ended in " + StatusName(light.verdict);
    return "";
}

/// Whether the segment from `a` to `b` meets the box of half extents `half` around `centre`.
bool SegmentMeetsBox(Vector3 a, Vector3 b, Vector3 centre, Vector3 half) {
    // Narrows the stretch of the segment that lies inside the box, axis by axis, as fractions from
    // 0 at `a` to 1 at `b`. From x = -2 to x = 2 through a box of half extent 1 at the origin, the
    // x axis gives 0.25 to 0.75; the other axes do not move and lie inside, so the segment meets
    // the box.
    float enter = 0, leave = 1;
    const float from[] = {a.x - centre.x, a.y - centre.y, a.z - centre.z};
    const float d[] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float h[] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // The segment hardly moves along this axis, so dividing by d[i] would be meaningless. It
        // is either between the two faces all the way or misses the box.
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(from[i]) > h[i])
                return false;
            continue;
        }
        // With a negative d[i] the far face gives the smaller fraction, hence the min and max
        // below.
        float t1 = (-h[i] - from[i]) / d[i], t2 = (h[i] - from[i]) / d[i];
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
        // Equal fractions still pass, so touching an edge or a corner counts as meeting the box.
        if (enter > leave)
            return false;
    }
    return true;
}

/// "the hint beam I-J runs through the load" for the first beam of `beams` that meets a
/// load's bounds (the box around its shape as it is set down), or "" when none does.
std::string BeamThroughALoad(const LevelFile& level, const std::vector<ProofBeam>& beams) {
    for (const ProofBeam& beam : beams) {
        Vector3 a = level.points[static_cast<size_t>(beam.from)].position;
        Vector3 b = level.points[static_cast<size_t>(beam.to)].position;
        for (const BodyDef& load : level.loads) {
            // `size` holds full extents. A sphere takes its radius from x alone, and a capsule is
            // never lower than it is wide: a size of 1 by 0.6 gives half extents of 0.5 in x, y
            // and z. The box ignores any rotation of the load.
            Vector3 half = load.size * 0.5f;
            if (load.shape == ShapeKind::SPHERE)
                half = Vector3::One() * half.x;
            else if (load.shape == ShapeKind::CAPSULE)
                half = {half.x, std::max(half.x, half.y), half.x};
            if (SegmentMeetsBox(a, b, load.position, half))
                return "the hint beam " + std::to_string(beam.from) + "-" + std::to_string(beam.to) +
                       " runs through the load \"" + load.name + "\"";
        }
    }
    return "";
}

/// A row as it comes back from a worker process: plain data, its texts cut to fit.
struct RowRecord {
    // ToRecord leaves this false and FromRecord reads false as a dead worker, so it has to be set
    // where the forked run collects its results.
    bool played = false;
    char difficulty[16] = {};
    int budget = 0;
    int solutionCost = 0;
    int solutionStars = 0;
    double secondsToVerdict = 0;
    uint64_t hash = 0;
    double realSeconds = 0;
    char failure[480] = {};
};

// Cuts a text that is too long and always ends it with a zero byte. The "%s" keeps percent signs
// in a failure text from being read as formats.
template <size_t N> void CopyText(char (&to)[N], const std::string& from) {
    std::snprintf(to, N, "%s", from.c_str());
}

// The file name is left out; FromRecord takes it from the path again. A new field of LevelRow has
// to be added to RowRecord and to both conversions, or it is lost whenever workers are used.
RowRecord ToRecord(const LevelRow& row) {
    RowRecord r;
    CopyText(r.difficulty, row.difficulty);
    r.budget = row.budget;
    r.solutionCost = row.solutionCost;
    r.solutionStars = row.solutionStars;
    r.secondsToVerdict = row.secondsToVerdict;
    r.hash = row.hash;
    r.realSeconds = row.realSeconds;
    CopyText(r.failure, row.failure);
    return r;
}

LevelRow FromRecord(const std::string& path, const RowRecord& r) {
    LevelRow row;
    row.file = std::filesystem::path(path).filename().string();
    // Nothing else in the record can be used, so the row keeps its defaults apart from the file
    // name and the failure.
    if (!r.played) {
        row.failure = "its validation worker died";
        return row;
    }
    row.difficulty = r.difficulty;
    row.budget = r.budget;
    row.solutionCost = r.solutionCost;
    row.solutionStars = r.solutionStars;
    row.secondsToVerdict = r.secondsToVerdict;
    row.hash = r.hash;
    row.realSeconds = r.realSeconds;
    row.failure = r.failure;
    return row;
}

/// Prints a line for each pair of `files` that shares a layout; how many pairs do.
size_t ReportSharedLayouts(const std::vector<std::string>& files) {
    std::vector<LevelFile> levels;
    std::vector<std::string> names;
    for (const std::string& file : files) {
        FileLoad<LevelFile> load = LevelFileLoader::LoadLevel(file);
        if (!load.value)
            continue; // its row already failed
        // Both lists grow together, because the twins are indices into `levels` and not into
        // `files`. If the second of three files does not load, index 1 is the third file, and
        // `names` still matches it.
        levels.push_back(std::move(*load.value));
        names.push_back(std::filesystem::path(file).filename().string());
    }
    std::vector<LayoutTwin> twins = LevelLayouts::Twins(levels);
    for (const LayoutTwin& t : twins)
        std::printf("shared layout: %s and %s%s\n", names[t.first].c_str(), names[t.second].c_str(),
                    t.mirrored ? " (one is the other mirrored)" : "");
    return twins.size();
}

std::string Hex(uint64_t v) {
    // Sixteen hexadecimal digits hold 64 bits, and the last byte ends the text.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}
std::string Result(const LevelRow& r) {
    if (!r.Passed())
        return "FAIL: " + r.failure;
    return "PASS";
}
} // namespace

// Cheap checks on the proof come before any run. Each later step relies on the plain hint solution
// having won, so a failure there points to the changed condition and not to the solution itself.
LevelRow LevelValidator::Validate(const std::string& path) {
    auto started = std::chrono::steady_clock::now();
    LevelRow row;
    row.file = std::filesystem::path(path).filename().string();
    auto finish = [&](std::string failure) {
        row.failure = std::move(failure);
        row.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return row;
    };
    ProvenLevelLoad proof = LevelProofLoader::Load(path);
    // Filled in before the proof is looked at, so the table shows them for a level whose proof did
    // not load.
    if (proof.level) {
        row.difficulty = ToString(proof.level->difficult);
        row.budget = proof.level->totalCost;
    }
    if (!proof.proof)
        return finish(proof.problem);
    const LevelFile& level = *proof.level;
    std::vector<ProofBeam> solution = HintSolution(level);
    if (solution.empty())
        return finish("the level has no hint beams to prove it with");
    if (!FallRemovalIsProven(level, *proof.proof))
        return finish("the fall removal leaves a structure that no must-fail design plays");

    DesignOutcome first = DesignRunner::Run(level, solution);
    // Copied before the outcome is judged, so a failed row still shows what the first run did.
    row.solutionCost = first.usedCost;
    row.solutionStars = first.stars;
    row.secondsToVerdict = first.secondsToVerdict;
    row.hash = first.hash;
    if (std::string f = SolutionFailure(first, proof.proof->hintStars, "the hint solution"); !f.empty())
        return finish(f);
    DesignOutcome second = DesignRunner::Run(level, solution);
    if (std::string f = SolutionFailure(second, proof.proof->hintStars, "the second run"); !f.empty())
        return finish(f);
    // Both runs may win and still differ, so the hashes are compared as well. Without repeatable
    // runs, one win would prove little about the next.
    if (second.hash != first.hash)
        return finish("two runs of the hint solution end in different poses (" + Hex(first.hash) + ", " +
                      Hex(second.hash) + ")");

    // Changes a copy, leaving `level` as it is for the steps below. Only the first load moves, and
    // the level must have at least one.
    LevelFile nudged = level;
    nudged.loads.front().position.x += NUDGE_METRES;
    DesignOutcome side = DesignRunner::Run(nudged, solution);
    if (std::string f = SolutionFailure(side, proof.proof->hintStars, "the load 1 cm to the side");
        !f.empty())
        return finish(f);

    // Upgrades only make beams stronger: the solution must still win with the strongest.
    DesignOutcome strong = DesignRunner::Run(level, solution, IncrementalSystem::StrongestUpgrades());
    if (std::string f = SolutionFailure(strong, proof.proof->hintStars, "the strongest upgrades"); !f.empty())
        return finish(f);

    // Only proofs that claim an iron margin are held to it.
    if (proof.proof->ironMargin)
        if (std::string f = IronMarginFailure(level, solution, proof.proof->hintStars); !f.empty())
            return finish(f);

    // A beam laid through the load wins or loses by the way the load is thrown out of it,
    // which a stroke of another width throws another way: such a hint is named as the cause.
    DesignOutcome strokes = DesignRunner::RunFreeDrawing(level, solution);
    if (std::string f = SolutionFailure(strokes, proof.proof->hintStars, "the hint solution drawn freely");
        !f.empty()) {
        // The beam through the load is added as a likely cause only once the free drawing has
        // failed; on its own it fails no level.
        std::string through = BeamThroughALoad(level, solution);
        return finish(through.empty() ? f : f + " (" + through + ")");
    }

    for (const MustFailDesign& design : proof.proof->mustFail) {
        const std::string name = "must-fail design \"" + design.name + "\"";
        std::vector<ProofBeam> beams = DesignBeams(level, design);
        DesignOutcome o = DesignRunner::Run(level, beams);
        if (!o.problem.empty())
            return finish(name + ": " + o.problem);
        // Only a definite loss counts: a design that is still without a verdict when its run ends
        // does not show that it fails.
        if (o.verdict != Status::GAMEOVER)
            return finish(name + " ended in " + StatusName(o.verdict));
        // The same repeat check as for the hint solution: the loss must come with the same verdict
        // and the same hash.
        DesignOutcome again = DesignRunner::Run(level, beams);
        if (again.verdict != o.verdict || again.hash != o.hash)
            return finish("two runs of " + name + " end differently (" + Hex(o.hash) + ", " +
                          Hex(again.hash) + ")");
    }
    return finish(FallStageFailure(level, proof.proof->fallRemoval));
}

std::vector<std::string> LevelValidator::ShippedFiles() {
    std::vector<std::string> files;
    for (const char* list : {"main", "famous"}) {
        std::vector<std::string> found;
        std::error_code error;
        std::filesystem::path folder = std::filesystem::path(AssetFolder::Path("levels")) / list;
        // With the error code, a folder that cannot be opened yields no entries instead of
        // throwing, so the other list is still returned.
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().extension() == ".json")
                found.push_back(entry.path().string());
        // Directory order is unspecified; sorting within each folder keeps the table in the same
        // order everywhere, with "main" ahead of "famous".
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

std::vector<LevelRow> LevelValidator::ValidateAll(const std::vector<std::string>& files, int jobs) {
    std::vector<LevelRow> rows;
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is used.
    if (jobs <= 0)
        jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Runs in this process without the trip through RowRecord, so failure texts are not cut here.
    if (jobs == 1 || files.size() <= 1) {
        for (const std::string& file : files)
            rows.push_back(Validate(file));
        return rows;
    }
    // Record i belongs to file i, so the rows follow the order of `files`, whichever worker
    // finishes first.
    std::vector<RowRecord> records =
        RunForked<RowRecord>(files.size(), jobs, [&](size_t i) { return ToRecord(Validate(files[i])); });
    for (size_t i = 0; i < files.size(); ++i)
        rows.push_back(FromRecord(files[i], records[i]));
    return rows;
}

int LevelValidator::Main(const std::vector<std::string>& requested, const SearchOptions& search) {
    std::vector<std::string> files = requested.empty() ? ShippedFiles() : requested;
    if (files.empty()) {
        std::fprintf(stderr, "no level files to validate\n");
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    std::printf("%-18s %-7s %6s %6s %5s %7s %7s %-16s %s\n", "file", "diff", "budget", "cost", "stars",
                "verdict", "real", "hash", "result");
    int failed = 0;
    // All levels are validated before the first row is printed. The searches then follow one level
    // at a time, each spreading its own designs over the jobs.
    std::vector<LevelRow> rows = ValidateAll(files, search.jobs);
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        const LevelRow& r = rows[i];
        std::printf("%-18s %-7s %6d %6d %5d %6.2fs %6.2fs %-16s %s\n", r.file.c_str(), r.difficulty.c_str(),
                    r.budget, r.solutionCost, r.solutionStars, r.secondsToVerdict, r.realSeconds,
                    Hex(r.hash).c_str(), Result(r).c_str());
        // Shows the row before a search that may run for long.
        std::fflush(stdout);
        bool passed = r.Passed();
        if (search.enabled) {
            // The search also runs for a level that has just failed validation, so its findings
            // are printed in either case.
            SearchRow s = LevelSearch::Search(file, search);
            std::fputs(LevelSearch::Describe(s).c_str(), stdout);
            std::fflush(stdout);
            passed = passed && s.Passed();
        }
        // A level counts once, even when both its validation and its search fail.
        failed += passed ? 0 : 1;
    }
    // Two levels of one layout are one puzzle twice, whatever their titles and loads.
    size_t shared = ReportSharedLayouts(files);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%zu levels, %d failed, %zu pairs share a layout, %.1f s\n", files.size(), failed, shared,
                seconds);
    // A shared layout makes the exit code 1 even when every level passed by itself.
    return failed == 0 && shared == 0 ? 0 : 1;
}

} // namespace spanfall
