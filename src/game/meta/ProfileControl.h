#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Singleton.h"

#include <string>
#include <vector>

namespace spanfall {

/// The player's display name and avatar colour, and the palette that also colours the
/// league's rivals. Only what the league reads lives here so far: there is no profile panel.
class ProfileControl : public Singleton<ProfileControl> {
public:
    static constexpr const char* P_SEL_COL = "P_SEL_COL";
    static constexpr const char* P_P_NAME = "P_P_NAME";
    static constexpr const char* DEFAULT_NAME = "你";

    /// The palette; never empty.
    std::vector<Color> colors{{0.95f, 0.33f, 0.3f, 1}, {1, 0.6f, 0.16f, 1},    {0.98f, 0.8f, 0.2f, 1},
                              {0.3f, 0.78f, 0.4f, 1},  {0.2f, 0.7f, 0.75f, 1}, {0.24f, 0.52f, 0.95f, 1},
                              {0.55f, 0.4f, 0.9f, 1},  {0.9f, 0.4f, 0.7f, 1}};

    /// "P_P_NAME", "你" when never saved.
    static std::string GetPlayerName();
    static void SaveName(const std::string& nameTxt);
    static int SelectedColorIndex();
    static void SetColorIndex(int index);
    /// The colour at "P_SEL_COL"; a stored index outside the palette reads as the first colour.
    Color GetColor() const;
    /// The palette colour at `index`, the first one outside the palette (logged).
    Color GetColorByIndex(int index) const;
    /// Uniform over the palette.
    int GetRandomColorIndex() const;
};

/// The first character of `name` (a whole UTF-8 character), upper-cased when it is a Latin letter.
std::string FirstLetterUpper(const std::string& name);

} // namespace spanfall
