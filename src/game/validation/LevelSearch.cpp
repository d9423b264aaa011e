/*
 * Tries sets of beams on a level and records which of them win. Search loads the level with its
 * proof, keeps the point pairs that a probe can draw, and hands those to Designs, which lists the
 * affordable combinations in order of cost. Worker processes play the designs, and each result
 * comes back as a plain record at the index of its design. The tally relies on that cost order:
 * the first win it meets is the cheapest. Failure then compares the tally with the recorded
 * search, and Describe turns the row into text.
 */
#include "game/validation/LevelSearch.h"

#include "engine/platform/AssetFolder.h"
#include "game/construction/BeamTemplates.h"
#include "game/core/BeamTypeName.h"
#include "game/validation/DesignRunner.h"
#include "game/validation/ForkedRuns.h"
#include "game/validation/LevelProofLoader.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

namespace spanfall {

namespace {
/// How many shortcuts the table lists one by one.
constexpr size_t LISTED_SHORTCUTS = 5;

// The price taken here is charged once per beam, whatever its length; Play reports a design whose
// run costs something else.
std::map<BeamType, int> Prices(const std::vector<BeamType>& kinds) {
    std::map<BeamType, int> prices;
    for (BeamType kind : kinds)
        prices[kind] = BeamTemplates::LoadKind(AssetFolder::Path("beams"), kind).costValuePer1unit;
    return prices;
}

/// Which way round a finger draws the beam of each pair: the probes draw every pair alone,
/// both ways; a pair neither way draws is left out.
std::vector<ProofLink> DrawablePairs(const LevelFile& level, const std::vector<ProofLink>& pairs, int jobs) {
    // Each pair takes two neighbouring probes: probe 2i draws pair i forward and probe 2i + 1
    // draws it backward, so k / 2 recovers the pair.
    std::vector<RunRecord> probes = RunForked<RunRecord>(pairs.size() * 2, jobs, [&](size_t k) {
        const ProofLink& p = pairs[k / 2];
        ProofBeam beam =
            k % 2 == 0 ? ProofBeam{p.from, p.to, BeamType::WOOD} : ProofBeam{p.to, p.from, BeamType::WOOD};
        RunRecord record;
        if (std::optional<ProofLink> drawn = DesignRunner::Drawn(level, beam)) {
            record.from = drawn->from;
            record.to = drawn->to;
        }
        return record;
    });
    std::vector<ProofLink> drawable;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const ProofLink& p = pairs[i];
        const RunRecord &forward = probes[2 * i], &backward = probes[2 * i + 1];
        // A probe counts only when the beam it drew joins exactly the two points asked for, in
        // that direction. For pair 0-3, a forward stroke that ends at point 2 is rejected, and 3-0
        // is kept if the backward stroke arrives. Forward wins when both work, so a pair is never
        // entered twice.
        if (forward.from == p.from && forward.to == p.to)
            drawable.push_back(p);
        else if (backward.from == p.to && backward.to == p.from)
            drawable.push_back({p.to, p.from});
    }
    return drawable;
}

// Runs in a worker process, so the outcome is flattened into a RunRecord. A non-empty problem
// makes Search count the design as unplayable, whatever its verdict.
RunRecord Play(const LevelFile& level, const SearchDesign& design) {
    DesignOutcome o = DesignRunner::Run(level, design.beams);
    RunRecord record;
    record.verdict = o.verdict;
    record.usedCost = o.usedCost;
    record.stars = o.stars;
    std::string problem = o.problem;
    // The designs were sorted and cut to the budget by the calculated cost, so a run that charged
    // another amount cannot be filed under it.
    if (problem.empty() && o.usedCost != design.cost)
        problem =
            "the beams drawn cost " + std::to_string(o.usedCost) + ", not " + std::to_string(design.cost);
    std::strncpy(record.problem, problem.c_str(), RunRecord::PROBLEM_BYTES - 1);
    return record;
}

// Expects rows filled in cost order, which makes the front shortcut the cheapest one. Shortcuts
// are reported first, then a search without a win, then a cheapest cost that differs from the
// proof in either direction.
std::string Failure(const SearchRow& row, const SearchProof& proof) {
    if (!row.shortcuts.empty())
        return std::to_string(row.shortcuts.size()) + " designs win below three stars (star_2_cost " +
               std::to_string(row.threeStarCost) + "), the cheapest " +
               std::to_string(row.shortcuts.front().cost) + ": " +
               LevelSearch::Describe(row.shortcuts.front().beams);
    if (row.cheapest.cost < 0)
        return "no design of up to " + std::to_string(row.depth) +
               " beams wins; the proof records a win at " + std::to_string(proof.cheapestCost);
    if (row.cheapest.cost != proof.cheapestCost)
        return "the cheapest win costs " + std::to_string(row.cheapest.cost) + " (" +
               LevelSearch::Describe(row.cheapest.beams) + "), the proof records " +
               std::to_string(proof.cheapestCost);
    return "";
}
} // namespace

std::vector<SearchDesign> LevelSearch::Designs(const std::vector<ProofLink>& pairs,
                                               const std::vector<BeamType>& kinds,
                                               const std::map<BeamType, int>& prices, int depth, int budget) {
    std::vector<SearchDesign> designs;
    SearchDesign current;
    // Adds the current design, then tries to extend it with each later pair in each kind.
    // Continuing at p + 1 uses a pair at most once and yields each set of beams in one order only.
    // With pairs A and B, one kind at 10, depth 2 and budget 20, it yields none, A, A+B, B;
    // sorting gives none, A, B, A+B. With budget 15, A+B is dropped.
    std::function<void(size_t)> extend = [&](size_t first) {
        designs.push_back(current);
        if (static_cast<int>(current.beams.size()) >= depth)
            return;
        for (size_t p = first; p < pairs.size(); ++p)
            for (BeamType kind : kinds) {
                int price = prices.at(kind);
                // Skips just this kind, because a later one may be cheaper and still fit.
                if (current.cost + price > budget)
                    continue;
                current.beams.push_back({pairs[p].from, pairs[p].to, kind});
                current.cost += price;
                extend(p + 1);
                // Undoes the addition, since all levels of the recursion share `current`.
                current.cost -= price;
                current.beams.pop_back();
            }
    };
    extend(0);
    // Stability keeps designs of equal cost and size in the order they were generated, so the
    // reported cheapest win does not change between searches.
    std::stable_sort(designs.begin(), designs.end(), [](const SearchDesign& a, const SearchDesign& b) {
        return a.cost != b.cost ? a.cost < b.cost : a.beams.size() < b.beams.size();
    });
    return designs;
}

SearchRow LevelSearch::Search(const std::string& path, const SearchOptions& options) {
    auto started = std::chrono::steady_clock::now();
    SearchRow row;
    row.file = std::filesystem::path(path).filename().string();
    row.jobs =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Every return goes through here, so that the time is also set on a failed row. An empty
    // failure means a pass.
    auto finish = [&](std::string failure) {
        row.failure = std::move(failure);
        row.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return row;
    };
    ProvenLevelLoad proof = LevelProofLoader::Load(path);
    if (!proof.proof)
        return finish(proof.problem);
    const LevelFile& level = *proof.level;
    const SearchProof recorded = proof.proof->search.value_or(SearchProof{});
    row.checked = proof.proof->search.has_value();
    // A depth given in the options overrides the recorded one, so the search may go deeper or
    // shallower than the proof's.
    row.depth = options.depth > 0 ? options.depth : recorded.depth;
    row.threeStarCost = level.star_2_cost;

    // Lists each unordered pair once, lower index first: 4 points give 6 pairs.
    std::vector<ProofLink> pairs;
    for (int i = 0; i < static_cast<int>(level.points.size()); ++i)
        for (int j = i + 1; j < static_cast<int>(level.points.size()); ++j)
            pairs.push_back({i, j});
    row.pairs = pairs.size();
    std::vector<ProofLink> drawable = DrawablePairs(level, pairs, row.jobs);
    row.drawablePairs = drawable.size();

    std::vector<SearchDesign> designs =
        Designs(drawable, recorded.kinds, Prices(recorded.kinds), row.depth, level.totalCost);
    row.designs = designs.size();
    std::vector<RunRecord> records =
        RunForked<RunRecord>(designs.size(), row.jobs, [&](size_t i) { return Play(level, designs[i]); });
    size_t lost = 0;
    for (size_t i = 0; i < designs.size(); ++i) {
        const RunRecord& r = records[i];
        if (!r.played) {
            ++lost;
            continue;
        }
        if (r.problem[0] != '\0') {
            ++row.unplayable;
            continue;
        }
        if (r.verdict != Status::COMPLETE)
            continue;
        ++row.winsByCost[designs[i].cost];
        ++row.winsByBeams[static_cast<int>(designs[i].beams.size())];
        // A cost of -1 marks that no win has been seen. Designs come cheapest first, so the first
        // win fixes the lowest cost and later wins can only match or exceed it.
        if (row.cheapest.cost < 0)
            row.cheapest = designs[i];
        if (designs[i].cost == row.cheapest.cost)
            row.cheapestWins.push_back(designs[i]);
        // Strictly below: a win at exactly star_2_cost is no shortcut.
        if (designs[i].cost < level.star_2_cost)
            row.shortcuts.push_back(designs[i]);
    }
    // An unplayed design might have been a cheaper win, so the search fails even when the level
    // has no recorded search to compare with.
    if (lost > 0)
        return finish(std::to_string(lost) + " designs were not played: a search worker died");
    return finish(row.checked ? Failure(row, recorded) : "");
}

std::string LevelSearch::Describe(const std::vector<ProofBeam>& beams) {
    if (beams.empty())
        return "no beams";
    std::string text;
    for (const ProofBeam& b : beams)
        text += (text.empty() ? "" : ", ") + std::to_string(b.from) + "-" + std::to_string(b.to) + " " +
                ToString(b.type);
    return text;
}

std::string LevelSearch::Describe(const SearchRow& row) {
    char head[200];
    std::snprintf(head, sizeof head,
                  "  search: depth %d, %zu of %zu pairs drawable, %zu designs in %.1f s (%d jobs)", row.depth,
                  row.drawablePairs, row.pairs, row.designs, row.realSeconds, row.jobs);
    std::string text = head;
    if (row.unplayable > 0)
        text += ", " + std::to_string(row.unplayable) + " not drawable";
    text += "\n  cheapest win: ";
    text += row.cheapest.cost < 0 ? "none"
                                  : std::to_string(row.cheapest.cost) + ": " + Describe(row.cheapest.beams);
    // Starts at 1 because entry 0 is the cheapest win printed above.
    for (size_t i = 1; i < row.cheapestWins.size() && i < LISTED_SHORTCUTS; ++i)
        text +=
            "\n  also at " + std::to_string(row.cheapest.cost) + ": " + Describe(row.cheapestWins[i].beams);
    text += "\n  wins by cost:";
    for (const auto& [cost, count] : row.winsByCost)
        text += " " + std::to_string(cost) + ":" + std::to_string(count);
    if (row.winsByCost.empty())
        text += " none";
    text += "\n  wins by beams:";
    for (const auto& [beams, count] : row.winsByBeams)
        text += " " + std::to_string(beams) + ":" + std::to_string(count);
    if (row.winsByBeams.empty())
        text += " none";
    text += "\n";
    for (size_t i = 0; i < row.shortcuts.size() && i < LISTED_SHORTCUTS; ++i)
        text += "  below three stars (" + std::to_string(row.threeStarCost) +
                "): " + std::to_string(row.shortcuts[i].cost) + ": " + Describe(row.shortcuts[i].beams) +
                "\n";
    if (row.shortcuts.size() > LISTED_SHORTCUTS)
        text += "  ... and " + std::to_string(row.shortcuts.size() - LISTED_SHORTCUTS) +
                " more below three stars\n";
    text += "  search result: ";
    text += !row.Passed() ? "FAIL: " + row.failure
            : row.checked ? "PASS"
                          : "not checked (the proof records no search)";
    return text + "\n";
}

} // namespace spanfall
