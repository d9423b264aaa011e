/*
 * Turns the proof section of a level's JSON text into a checked proof, or into a list of problems.
 * Load gets the level first, then hands it with the file's text to Parse, because indices, hint
 * beams and costs in the proof only make sense against that level. Parse reads the fields through
 * one reader, and their problems gather in a single intake, so one pass can report several
 * mistakes. A proof comes out only if that intake is empty at the end; Load passes on just the
 * first problem.
 */
#include "game/validation/LevelProofLoader.h"

#include "engine/platform/IO.h"
#include "engine/platform/JsonIntake.h"
#include "game/levels/LevelFileLoader.h"

#include <algorithm>

namespace spanfall {

namespace {
/// Far above any proof a level needs; a list longer than this is a broken file.
constexpr size_t MAX_DESIGNS = 100, MAX_BEAMS = 1000;

// Reads the nested parts of the section. An empty result means the part is unusable, and the
// reason belongs in the intake: Load shows the first problem when there is no proof, so a new
// failure path must report one too.
class ProofReader {
public:
    explicit ProofReader(const LevelFile& inLevel) : level(inLevel) {}

    std::optional<int> PointIndex(const JsonField& f) {
        if (!f.IsWhole()) {
            f.Problem(f.Exists() ? "must be a build point index" : "missing (required)");
            return std::nullopt;
        }
        // Read over the full 64-bit range so that the check below, which can name the point count,
        // is the one that judges the index. With 5 points, 0 to 4 pass and 5 or -1 is reported.
        std::optional<int64_t> index = f.Int64(INT64_MIN, INT64_MAX);
        if (!index)
            return std::nullopt;
        if (*index < 0 || *index >= static_cast<int64_t>(level.points.size())) {
            f.Problem(std::to_string(*index) + " is not a point index (the level has " +
                      std::to_string(level.points.size()) + " points)");
            return std::nullopt;
        }
        return static_cast<int>(*index);
    }

    // Direction counts, since a hint is stored at its start point: a hint listed at point 2 with
    // `to` 5 matches 2 to 5, not 5 to 2. `from` indexes the points unchecked, so it must have come
    // through PointIndex.
    bool IsHint(int from, int to) const {
        for (const BeamLinkDef& h : level.points[static_cast<size_t>(from)].hints)
            if (h.to == to)
                return true;
        return false;
    }

    bool HasIronHint() const {
        return std::any_of(level.points.begin(), level.points.end(), [](const PointDef& p) {
            return std::any_of(p.hints.begin(), p.hints.end(),
                               [](const BeamLinkDef& h) { return h.type == BeamType::IRON; });
        });
    }

    std::optional<ProofLink> Link(const JsonField& f) {
        if (!f.IsObject()) {
            f.Problem("must be an object {\"from\", \"to\"}");
            return std::nullopt;
        }
        // The result is kept instead of returned on, so that wrong end points are reported in the
        // same pass.
        bool keys = f.Object({}, {"from", "to"});
        auto from = PointIndex(f["from"]);
        auto to = PointIndex(f["to"]);
        if (!keys || !from || !to)
            return std::nullopt;
        if (!IsHint(*from, *to)) {
            f.Problem("no hint beam runs from point " + std::to_string(*from) + " to point " +
                      std::to_string(*to));
            return std::nullopt;
        }
        return ProofLink{*from, *to};
    }

    static std::optional<BeamType> Kind(const JsonField& f) {
        // A field that is not a string leaves `name` empty, which equals none of the names below
        // and so ends at the problem. The match is case-sensitive.
        std::optional<std::string> name = f.IsString() ? f.String() : std::nullopt;
        if (name == "WOOD")
            return BeamType::WOOD;
        if (name == "IRON")
            return BeamType::IRON;
        if (name == "SUPER")
            return BeamType::SUPER;
        f.Problem("must be \"WOOD\", \"IRON\" or \"SUPER\"");
        return std::nullopt;
    }

    // Unlike Link, this asks for no matching hint: a losing design may join any two different
    // points.
    std::optional<ProofBeam> Beam(const JsonField& f) {
        if (!f.IsObject()) {
            f.Problem("must be an object {\"from\", \"to\", \"type\"}");
            return std::nullopt;
        }
        bool keys = f.Object({}, {"from", "to", "type"});
        auto from = PointIndex(f["from"]);
        auto to = PointIndex(f["to"]);
        std::optional<BeamType> kind = Kind(f["type"]);
        if (!keys || !from || !to || !kind)
            return std::nullopt;
        if (*from == *to) {
            f.Problem("a beam cannot start and end at the same point");
            return std::nullopt;
        }
        return ProofBeam{*from, *to, *kind};
    }

    // Reads all elements even after one fails, so each bad one gets its report, but a single
    // failure discards the whole list. Whether an empty list is acceptable is left to the caller.
    template <class T, class F> std::optional<std::vector<T>> List(const JsonField& f, size_t max, F read) {
        if (!f.List(max))
            return std::nullopt;
        std::vector<T> out;
        bool ok = true;
        for (const JsonField& element : f.Elements()) {
            std::optional<T> v = read(element);
            ok = ok && v.has_value();
            if (v)
                out.push_back(*v);
        }
        if (!ok)
            return std::nullopt;
        return out;
    }

    std::optional<MustFailDesign> Design(const JsonField& f) {
        if (!f.IsObject()) {
            f.Problem("must be an object");
            return std::nullopt;
        }
        bool keys = f.Object({}, {"name", "beams", "hintsWithout"});
        MustFailDesign d;
        JsonField name = f["name"];
        if (!name.IsString() || name.String()->empty()) {
            name.Problem("must be a text naming the design");
            // Only marks the design as failed, so its beams are still read and checked before the
            // return at the end.
            keys = false;
        } else {
            d.name = *name.String();
        }
        bool hasBeams = f["beams"].Exists();
        // Equal flags mean both keys are there or both are missing, and either case is refused.
        if (hasBeams == f["hintsWithout"].Exists()) {
            f.Problem("needs exactly one of \"beams\" and \"hintsWithout\"");
            return std::nullopt;
        }
        if (hasBeams) {
            auto beams = List<ProofBeam>(f["beams"], MAX_BEAMS, [&](const JsonField& b) { return Beam(b); });
            if (!beams)
                return std::nullopt;
            d.beams = *beams;
        } else {
            auto without =
                List<ProofLink>(f["hintsWithout"], MAX_BEAMS, [&](const JsonField& l) { return Link(l); });
            if (!without)
                return std::nullopt;
            // Leaving out nothing would give the whole hint solution, which is meant to win, as a
            // design that must lose.
            if (without->empty()) {
                f["hintsWithout"].Problem("must leave out at least one hint beam");
                return std::nullopt;
            }
            d.fromHints = true;
            d.hintsWithout = *without;
        }
        if (!keys)
            return std::nullopt;
        return d;
    }

    /// `search`: the depth searched, the cost of the cheapest win it must find and the
    /// kinds it draws.
    std::optional<SearchProof> Search(const JsonField& f) {
        if (!f.IsObject()) {
            f.Problem("must be an object {\"depth\", \"cheapestCost\", \"kinds\"}");
            return std::nullopt;
        }
        bool keys = f.Object({}, {"depth", "cheapestCost", "kinds"});
        SearchProof search;
        // Without this key the default kinds of SearchProof stay in force.
        if (f["kinds"].Exists()) {
            auto kinds = List<BeamType>(f["kinds"], 3, [](const JsonField& k) { return Kind(k); });
            // A sorted copy finds repeats while `search.kinds` keeps the file's order. WOOD, IRON,
            // WOOD sorts the two WOODs side by side, so std::unique stops short of the end and the
            // list is refused.
            std::vector<BeamType> unique = kinds.value_or(std::vector<BeamType>{});
            std::sort(unique.begin(), unique.end());
            if (kinds && (kinds->empty() || std::unique(unique.begin(), unique.end()) != unique.end())) {
                f["kinds"].Problem("must name each kind a player can draw once");
                kinds.reset();
            }
            keys = keys && kinds.has_value();
            if (kinds)
                search.kinds = *kinds;
        }
        std::optional<int> depth, cheapest;
        if (f["depth"].IsWhole())
            depth = f["depth"].Int(SearchProof::MIN_DEPTH, SearchProof::MAX_DEPTH);
        else
            f["depth"].Problem("must be the most beams a searched design has, " +
                               std::to_string(SearchProof::MIN_DEPTH) + " to " +
                               std::to_string(SearchProof::MAX_DEPTH));
        // The upper bound is the level's total cost, so a recorded win cannot cost more than that.
        if (f["cheapestCost"].IsWhole())
            cheapest = f["cheapestCost"].Int(1, level.totalCost);
        else
            f["cheapestCost"].Problem("must be the cost of the cheapest winning design");
        if (!keys || !depth || !cheapest)
            return std::nullopt;
        // A recorded win below the three-star threshold is a shortcut the level admits to.
        if (*cheapest < level.star_2_cost) {
            // The threshold itself passes: with star_2_cost 300, a cheapest win of 299 is refused
            // and 300 is accepted.
            f["cheapestCost"].Problem(std::to_string(*cheapest) +
                                      " is below the three-star threshold star_2_cost (" +
                                      std::to_string(level.star_2_cost) + ")");
            return std::nullopt;
        }
        search.depth = *depth;
        search.cheapestCost = *cheapest;
        return search;
    }

private:
    // Held by reference, so the level must outlive the reader.
    const LevelFile& level;
};
} // namespace

// `text` must be the content of the file `level` was loaded from, or the point indices would be
// checked against the wrong points.
ProofLoad LevelProofLoader::Parse(const LevelFile& level, const std::string& text) {
    ProofLoad out;
    JsonIntake intake(level.path);
    if (!intake.Parse(text)) {
        out.problems = intake.TakeProblems();
        return out;
    }
    if (!intake.Root().IsObject()) {
        out.problems.push_back(level.path + ": the file is not a JSON object");
        return out;
    }
    JsonField j = intake.Root()["proof"];
    if (!j.IsObject()) {
        out.problems.push_back(level.path + ": proof: the level has no proof section");
        return out;
    }
    ProofReader r(level);
    bool keys = j.Object({}, {"hintStars", "mustFail", "fallRemoval", "search", "ironMargin"});
    LevelProof proof;
    JsonField stars = j["hintStars"];
    if (!stars.IsWhole())
        stars.Problem("must be the stars of the hint solution, 1 to 3");
    std::optional<int> hintStars = stars.IsWhole() ? stars.Int(1, 3) : std::nullopt;
    bool starsOk = hintStars.has_value();
    if (starsOk)
        proof.hintStars = *hintStars;
    auto mustFail =
        r.List<MustFailDesign>(j["mustFail"], MAX_DESIGNS, [&](const JsonField& d) { return r.Design(d); });
    auto fall = r.List<ProofLink>(j["fallRemoval"], MAX_BEAMS, [&](const JsonField& l) { return r.Link(l); });
    // With deleteCount 2, one or two links pass and three are reported. `fall` keeps its value
    // here; the reported problem is what fails the proof below.
    if (fall && (fall->empty() || static_cast<int>(fall->size()) > level.deleteCount))
        j["fallRemoval"].Problem("must remove 1 to deleteCount (" + std::to_string(level.deleteCount) +
                                 ") beams, not " + std::to_string(fall->size()));
    if (mustFail && mustFail->empty())
        j["mustFail"].Problem("must list at least one design that loses");
    std::optional<SearchProof> search;
    // Tells an absent search, which is allowed, from one that was given but could not be read.
    bool searchOk = true;
    if (j["search"].Exists()) {
        search = r.Search(j["search"]);
        searchOk = search.has_value();
    }
    // A problem here is one of the intake's: it fails the proof below.
    if (JsonField margin = j["ironMargin"]; margin.Exists()) {
        std::optional<bool> on = margin.Bool();
        if (on && *on && !r.HasIronHint())
            margin.Problem("the hint solution has no iron beam to weigh against wood");
        proof.ironMargin = on.value_or(false);
    }
    // Taken after the last field is read, since a problem reported later would be missed by the
    // check below.
    std::vector<std::string> problems = intake.TakeProblems();
    if (!keys || !starsOk || !mustFail || !fall || !searchOk || !problems.empty()) {
        out.problems = std::move(problems);
        return out;
    }
    proof.mustFail = std::move(*mustFail);
    proof.fallRemoval = std::move(*fall);
    proof.search = search;
    out.proof = std::move(proof);
    return out;
}

ProvenLevelLoad LevelProofLoader::Load(const std::string& path) {
    ProvenLevelLoad out;
    FileLoad<LevelFile> load = LevelFileLoader::LoadLevel(path);
    if (!load.value) {
        out.problem = load.problems.empty() ? "the level file does not load" : load.problems.front();
        return out;
    }
    // Stays set even when the proof fails, so the caller can have a level together with a problem.
    out.level = std::move(*load.value);
    ProofLoad proof = Parse(*out.level, IO::ReadFile(path));
    if (proof.proof)
        out.proof = std::move(proof.proof);
    else
        out.problem = proof.problems.front();
    return out;
}

} // namespace spanfall
