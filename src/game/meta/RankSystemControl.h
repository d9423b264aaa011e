#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/meta/IncItem.h"

#include <array>
#include <string>
#include <vector>

namespace spanfall {

class LevelCompletePanel;

/// The rank screen between levels: the accumulated score, a world place that improves with
/// every level reached, a title every ten levels and generated competitors from that place
/// on. It fills itself each time it is shown. Widget fields may be unset (tests).
class RankSystemControl : public Component {
public:
    static constexpr int RATING_START = 25000;
    static constexpr int START_DEC = 100;
    static constexpr int PER_LVL_DEC = 1;
    static constexpr int MIN_DECREASE = 5;
    static constexpr int MIN_RATING = 30;
    static constexpr const char* SCORE = "SCORE";
    static constexpr const char* NAME = "NAME";
    /// The interleaving cohort's score on every showing.
    static constexpr int INTERLEAVING_SCORE = 50;
    /// A stored score past this (a damaged store) is kept at it, so the rows' sums stay whole numbers.
    static constexpr int MAX_SCORE = 1'000'000'000;

    std::vector<Handle<IncItem>> items;
    std::vector<Sprite> nationalFlags;
    /// The name typed on this screen ("NAME"), at most the profile's name limit.
    Handle<InputField> inputField;
    std::array<std::string, 10> c_rankNames{"Beginner", "Builder", "Amateur",      "Architector", "Expert",
                                            "Engineer", "Master",  "Grand master", "Constructor", ""};
    std::vector<std::string> randomNames;
    Handle<Text> totalKillTxt, rankNameTxt;
    /// "#{0}": the player's own place.
    Handle<Text> placeTxt;
    Handle<LevelCompletePanel> levelCompletePanel;

    RankSystemControl();

    /// The world place at level number `n`: never better than MIN_RATING.
    static int WorldPlace(int n);
    /// The title at level number `n`: one per ten levels, empty from 90 on.
    std::string RankName(int n) const;

    static int GetScore();
    static void SaveScore(int score);
    static std::string GetNameTxt();
    static void SaveNameTxt(const std::string& nameTxt);
    /// The name input's change: stored when it is a name the profile would keep (or empty).
    void OnNameTxtChanged(const std::string& nameTxt);
    Sprite GetRandomSprite() const;
    std::string GetRandomName() const;

    /// Score, place, competitors and title for the current level number.
    void Init();

    void Start() override;
    void OnEnable() override;
};

} // namespace spanfall
