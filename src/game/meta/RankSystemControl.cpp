/*
 * Fills the rank screen and stores the score and the typed name in PrefsStore. Showing the screen
 * runs OnEnable and so Init, which adds the level-complete panel's score to the stored total,
 * saves the result, then derives the place and title from the level number and the competitors
 * from place and score. Init thus changes stored state and is no mere redraw: an extra run can add
 * the panel's score again. Competitors are drawn afresh on each run and not stored.
 */
#include "game/meta/RankSystemControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/ui/WidgetHandles.h"
#include "game/core/Constants.h"
#include "game/levels/LevelControl.h"
#include "game/meta/ProfileControl.h"
#include "game/presentation/LevelCompletePanel.h"

#include <algorithm>
#include <cstdint>

namespace spanfall {

RankSystemControl::RankSystemControl() {
    randomNames = {
        "Akira", "Lars",    "Pierre", "Giulia",  "Mateus", "Ingrid",  "Kenji",  "Aleksander", "Priya",
        "Diego", "Freya",   "Tomas",  "Aiko",    "Bjorn",  "Camille", "Dmitri", "Elif",       "Farid",
        "Greta", "Hamid",   "Ines",   "Jonas",   "Kaito",  "Leila",   "Marco",  "Nadia",      "Omar",
        "Paula", "Quentin", "Rania",  "Stefan",  "Tariq",  "Ulla",    "Viktor", "Wanda",      "Xavier",
        "Yuki",  "Zofia",   "Anders", "Beatriz", "Cyril",  "Dalia",   "Emil",   "Fatima",     "Goran",
        "Hana",  "Igor",    "Jana",   "Karim",   "Lena",   "Milan",   "Nils",   "Olga",       "Pablo",
        "Rosa",  "Sami",    "Tanja",  "Umar",    "Vera",   "Wim",     "Yara",   "Zeno",       "Arjun",
        "Bruno", "Chiara",  "Daan",   "Esra",    "Filip",  "Gustav",  "Helga",  "Ivan",       "Jorge",
        "Katja", "Luca",    "Mei",    "Nikos",   "Oskar",  "Petra",   "Rafael", "Sofia",      "Timo",
        "Ugo",   "Vanja",   "Willem", "Yusuf",   "Zara",   "Alvaro",  "Birgit", "Carlos",     "Daria",
        "Enzo",  "Flora",   "Hugo",   "Ilse",    "Joao",   "Kasper",  "Lucia",  "Mikko",      "Noor"};
}

int RankSystemControl::WorldPlace(int n) {
    // The gain of level i (from 0) is START_DEC - PER_LVL_DEC * i until it reaches MIN_DECREASE;
    // summed in closed form, so that any stored level number costs the same.
    int64_t levels = std::max(0, n);
    // Counts the levels whose gain still follows the falling formula, including the one that lands
    // exactly on MIN_DECREASE: (100 - 5) / 1 + 1 = 96.
    int64_t shrinking = (START_DEC - MIN_DECREASE) / PER_LVL_DEC + 1;
    int64_t first = std::min(levels, shrinking);
    // For n = 10 this gives 10 * 100 - 10 * 9 / 2 = 955, so the place is 24045. After 96 levels
    // the sum is 5040; each further level adds 5, and the place reaches 30 at level 4082.
    int64_t gained = first * START_DEC - PER_LVL_DEC * first * (first - 1) / 2;
    gained += (levels - first) * MIN_DECREASE;
    int64_t place = RATING_START - gained;
    return static_cast<int>(std::max<int64_t>(MIN_RATING, place));
}

std::string RankSystemControl::RankName(int n) const {
    // Integer division puts 9 in the first title and 10 in the second; the clamp keeps negative
    // and very high level numbers inside the array.
    return c_rankNames[static_cast<size_t>(std::clamp(n / 10, 0, 9))];
}

int RankSystemControl::GetScore() {
    return PrefsStore::GetInt(SCORE, 0);
}

void RankSystemControl::SaveScore(int score) {
    PrefsStore::SetInt(SCORE, score);
}

std::string RankSystemControl::GetNameTxt() {
    return PrefsStore::GetString(NAME, "");
}

void RankSystemControl::SaveNameTxt(const std::string& nameTxt) {
    PrefsStore::SetString(NAME, nameTxt);
}

void RankSystemControl::OnNameTxtChanged(const std::string& nameTxt) {
    // A blank or overlong entry leaves the last stored name in place, while a cleared field is
    // stored as an empty name.
    switch (ProfileControl::CheckName(nameTxt)) {
    case NameCheck::Ok:
        SaveNameTxt(ProfileControl::Trimmed(nameTxt));
        break;
    case NameCheck::Empty:
        SaveNameTxt("");
        break;
    case NameCheck::Blank:
    case NameCheck::TooLong:
        break;
    }
}

Sprite RankSystemControl::GetRandomSprite() const {
    if (nationalFlags.empty())
        return {};
    return nationalFlags[static_cast<size_t>(Random::Range(0, static_cast<int>(nationalFlags.size())))];
}

std::string RankSystemControl::GetRandomName() const {
    if (randomNames.empty())
        return "";
    return randomNames[static_cast<size_t>(Random::Range(0, static_cast<int>(randomNames.size())))];
}

void RankSystemControl::Start() {
    // Filled without a change notice, so that loading the stored name does not count as typing.
    if (InputField* field = inputField.Get())
        field->SetTextWithoutNotify(GetNameTxt());
}

void RankSystemControl::OnEnable() {
    Init();
}

void RankSystemControl::Init() {
    // Summed in 64 bits, so that a stored score near the int limit cannot wrap before the range
    // check below.
    int64_t sum = GetScore();
    if (LevelCompletePanel* panel = levelCompletePanel.Get())
        sum += panel->GetScore();
    if (sum < 0 || sum > MAX_SCORE) {
        Log::Warning("RankSystemControl: the score " + std::to_string(sum) +
                     " is out of range; it is kept within 0.." + std::to_string(MAX_SCORE));
        sum = std::clamp<int64_t>(sum, 0, MAX_SCORE);
    }
    int score = static_cast<int>(sum);
    // The fixed score is saved as well as shown, so it replaces whatever total this cohort had
    // stored.
    if (Constants::ABTest::Is5MAIN_5FALL())
        score = INTERLEAVING_SCORE;
    SaveScore(score);
    SetText(totalKillTxt, std::to_string(score));

    int n = LevelControl::GetLevelNumber();
    int place = WorldPlace(n);
    SetText(placeTxt, "#" + std::to_string(place));
    // Rows start 50 above the player and fall by 10: a score of 200 gives rows around 250, 240,
    // 230 and so on. The jitter of at most 2 either way is too small to swap neighbours.
    int s = score + 50;
    for (size_t i = 0; i < items.size(); ++i) {
        if (IncItem* item = items[i].Get())
            item->Init(place + static_cast<int>(i), GetRandomSprite(), GetRandomName(),
                       s + Random::Range(-2, 2));
        // Taken for an unset row too, so that a row's score, like its place, depends only on its
        // index.
        s -= 10;
    }
    SetText(rankNameTxt, RankName(n));
}

} // namespace spanfall
