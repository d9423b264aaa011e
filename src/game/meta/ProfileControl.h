#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace spanfall {

class ColorBtn;

/// What a typed name is worth keeping as.
enum class NameCheck {
    Ok,
    /// Nothing typed: the stored name stays.
    Empty,
    /// Only spaces: refused.
    Blank,
    /// More than NAME_LIMIT characters: refused.
    TooLong
};

/// The player's display name and avatar colour, which the league and battles show, the
/// palette that also colours the league's rivals, and the profile panel that changes them.
/// The static readers work without a scene (battle and league call them any time).
class ProfileControl : public Singleton<ProfileControl> {
public:
    static constexpr const char* P_SEL_COL = "P_SEL_COL";
    static constexpr const char* P_P_NAME = "P_P_NAME";
    static constexpr const char* DEFAULT_NAME = "你";
    /// The most characters a name may have (whole characters: a Chinese one counts once).
    static constexpr int NAME_LIMIT = 12;
    static constexpr const char* TOO_LONG_TXT = "名字太长了,最多12个字";
    static constexpr const char* BLANK_TXT = "名字不能只有空格";

    /// The palette; never empty.
    std::vector<Color> colors{{0.95f, 0.33f, 0.3f, 1}, {1, 0.6f, 0.16f, 1},    {0.98f, 0.8f, 0.2f, 1},
                              {0.3f, 0.78f, 0.4f, 1},  {0.2f, 0.7f, 0.75f, 1}, {0.24f, 0.52f, 0.95f, 1},
                              {0.55f, 0.4f, 0.9f, 1},  {0.9f, 0.4f, 0.7f, 1}};
    /// One per palette colour, in its order (no more buttons than colours). Set in the scene.
    std::vector<Handle<ColorBtn>> colorBtns;
    Handle<InputField> inputField;
    Handle<SceneObject> profilePanel;
    /// The preview of the choice on the panel: the chosen colour and the name's first letter.
    Handle<Image> previewIcon;
    Handle<Text> previewTxt;
    /// "{0}/12": how many characters are typed, red past the limit.
    Handle<Text> countTxt;
    /// The main screen's button that opens the panel: the stored colour and initial.
    Handle<Image> avatarIcon;
    Handle<Text> avatarTxt;
    /// The colour chosen on the panel, not stored before Save.
    int lastSelectedIndex = 0;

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

    /// `nameTxt` without its leading and trailing spaces, judged by the rules above.
    static NameCheck CheckName(const std::string& nameTxt);
    static std::string Trimmed(const std::string& nameTxt);

    /// Shows the panel with the stored name and colour.
    void OpenProfile();
    /// The panel as stored: the input holds the name, the stored colour is selected.
    void Init();
    /// A colour button: moves the selection, stores nothing.
    void SelectColor(int index);
    /// The save button. A name made only of spaces or longer than NAME_LIMIT is refused with
    /// a toast and nothing is stored; otherwise the colour is stored, the name too unless the
    /// input is empty, the panel closes and the league takes the new look.
    void Save();
    /// Closes the panel without storing anything.
    void CloseProfile();
    void RefreshCount();

    void Start() override;

private:
    void RefreshPreview();
    void RefreshAvatar();
};

/// The first character of `name` (a whole UTF-8 character), upper-cased when it is a Latin letter.
std::string FirstLetterUpper(const std::string& name);

} // namespace spanfall
