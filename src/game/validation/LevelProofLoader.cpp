#include "game/validation/LevelProofLoader.h"

#include <nlohmann/json.hpp>

namespace spanfall {

namespace {
using json = nlohmann::json;

class ProofReader {
public:
    ProofReader(const LevelFile& inLevel, std::vector<std::string>& outProblems)
        : level(inLevel), problems(outProblems) {}

    void Problem(const std::string& field, const std::string& what) {
        problems.push_back(level.path + ": proof." + field + ": " + what);
    }

    bool OnlyKeys(const json& j, const std::string& field, std::initializer_list<const char*> allowed) {
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed)
                known = known || it.key() == a;
            if (!known) {
                Problem(field + "." + it.key(), "unknown field");
                ok = false;
            }
        }
        return ok;
    }

    std::optional<int> PointIndex(const json& j, const std::string& field, const char* key) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) {
            Problem(field + "." + key, "must be a build point index");
            return std::nullopt;
        }
        int index = it->get<int>();
        if (index < 0 || index >= static_cast<int>(level.points.size())) {
            Problem(field + "." + key, std::to_string(index) + " is not a point index (the level has " +
                                           std::to_string(level.points.size()) + " points)");
            return std::nullopt;
        }
        return index;
    }

    bool IsHint(int from, int to) const {
        for (const BeamLinkDef& h : level.points[static_cast<size_t>(from)].hints)
            if (h.to == to)
                return true;
        return false;
    }

    std::optional<ProofLink> Link(const json& j, const std::string& field) {
        if (!j.is_object()) {
            Problem(field, "must be an object {\"from\", \"to\"}");
            return std::nullopt;
        }
        bool keys = OnlyKeys(j, field, {"from", "to"});
        auto from = PointIndex(j, field, "from");
        auto to = PointIndex(j, field, "to");
        if (!keys || !from || !to)
            return std::nullopt;
        if (!IsHint(*from, *to)) {
            Problem(field, "no hint beam runs from point " + std::to_string(*from) + " to point " +
                               std::to_string(*to));
            return std::nullopt;
        }
        return ProofLink{*from, *to};
    }

    std::optional<ProofBeam> Beam(const json& j, const std::string& field) {
        if (!j.is_object()) {
            Problem(field, "must be an object {\"from\", \"to\", \"type\"}");
            return std::nullopt;
        }
        bool keys = OnlyKeys(j, field, {"from", "to", "type"});
        auto from = PointIndex(j, field, "from");
        auto to = PointIndex(j, field, "to");
        auto type = j.find("type");
        std::optional<BeamType> kind;
        if (type != j.end() && type->is_string()) {
            std::string name = type->get<std::string>();
            if (name == "WOOD")
                kind = BeamType::WOOD;
            else if (name == "IRON")
                kind = BeamType::IRON;
            else if (name == "SUPER")
                kind = BeamType::SUPER;
        }
        if (!kind)
            Problem(field + ".type", "must be \"WOOD\", \"IRON\" or \"SUPER\"");
        if (!keys || !from || !to || !kind)
            return std::nullopt;
        if (*from == *to) {
            Problem(field, "a beam cannot start and end at the same point");
            return std::nullopt;
        }
        return ProofBeam{*from, *to, *kind};
    }

    template <class T, class F>
    std::optional<std::vector<T>> List(const json& parent, const std::string& field, F read) {
        auto it = parent.find(field.substr(field.rfind('.') + 1));
        if (it == parent.end() || !it->is_array()) {
            Problem(field, "must be a list");
            return std::nullopt;
        }
        std::vector<T> out;
        bool ok = true;
        for (size_t i = 0; i < it->size(); ++i) {
            std::optional<T> v = read((*it)[i], field + "." + std::to_string(i));
            ok = ok && v.has_value();
            if (v)
                out.push_back(*v);
        }
        if (!ok)
            return std::nullopt;
        return out;
    }

    std::optional<MustFailDesign> Design(const json& j, const std::string& field) {
        if (!j.is_object()) {
            Problem(field, "must be an object");
            return std::nullopt;
        }
        bool keys = OnlyKeys(j, field, {"name", "beams", "hintsWithout"});
        MustFailDesign d;
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
            Problem(field + ".name", "must be a text naming the design");
            keys = false;
        } else {
            d.name = name->get<std::string>();
        }
        bool hasBeams = j.contains("beams");
        bool hasWithout = j.contains("hintsWithout");
        if (hasBeams == hasWithout) {
            Problem(field, "needs exactly one of \"beams\" and \"hintsWithout\"");
            return std::nullopt;
        }
        if (hasBeams) {
            auto beams = List<ProofBeam>(j, field + ".beams",
                                         [&](const json& b, const std::string& f) { return Beam(b, f); });
            if (!beams)
                return std::nullopt;
            d.beams = *beams;
        } else {
            auto without = List<ProofLink>(j, field + ".hintsWithout",
                                           [&](const json& l, const std::string& f) { return Link(l, f); });
            if (!without)
                return std::nullopt;
            if (without->empty()) {
                Problem(field + ".hintsWithout", "must leave out at least one hint beam");
                return std::nullopt;
            }
            d.fromHints = true;
            d.hintsWithout = *without;
        }
        if (!keys)
            return std::nullopt;
        return d;
    }

private:
    const LevelFile& level;
    std::vector<std::string>& problems;
};
} // namespace

ProofLoad LevelProofLoader::Parse(const LevelFile& level, const std::string& text) {
    ProofLoad out;
    ProofReader r(level, out.problems);
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.problems.push_back(level.path + ": the file is not a JSON object");
        return out;
    }
    auto section = doc.find("proof");
    if (section == doc.end() || !section->is_object()) {
        out.problems.push_back(level.path + ": proof: the level has no proof section");
        return out;
    }
    const json& j = *section;
    bool keys = r.OnlyKeys(j, "proof", {"hintStars", "mustFail", "fallRemoval"});
    LevelProof proof;
    auto stars = j.find("hintStars");
    bool starsOk =
        stars != j.end() && stars->is_number_integer() && stars->get<int>() >= 1 && stars->get<int>() <= 3;
    if (!starsOk)
        r.Problem("hintStars", "must be the stars of the hint solution, 1 to 3");
    else
        proof.hintStars = stars->get<int>();
    auto mustFail = r.List<MustFailDesign>(
        j, "mustFail", [&](const json& d, const std::string& f) { return r.Design(d, f); });
    auto fall = r.List<ProofLink>(j, "fallRemoval",
                                  [&](const json& l, const std::string& f) { return r.Link(l, f); });
    if (fall && (fall->empty() || static_cast<int>(fall->size()) > level.deleteCount))
        r.Problem("fallRemoval", "must remove 1 to deleteCount (" + std::to_string(level.deleteCount) +
                                     ") beams, not " + std::to_string(fall->size()));
    if (mustFail && mustFail->empty())
        r.Problem("mustFail", "must list at least one design that loses");
    if (!keys || !starsOk || !mustFail || !fall || !out.problems.empty())
        return out;
    proof.mustFail = std::move(*mustFail);
    proof.fallRemoval = std::move(*fall);
    out.proof = std::move(proof);
    return out;
}

} // namespace spanfall
