/*
 * Builds the profile panel and the avatar button, and stores their widgets in ProfileControl,
 * which fills and reads them from then on. Nothing here sets a name or a colour choice: the texts
 * start empty and ProfileControl::Init writes them. Button and input listeners hold handles to
 * ProfileControl and test them before each call, so a press after it is gone does nothing.
 */
#include "game/meta/ProfileScene.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/ColorBtn.h"
#include "game/meta/NameWidgets.h"
#include "game/meta/ProfileControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

constexpr Color HINT{0.8f, 0.82f, 0.88f, 1};
constexpr int COLUMNS = 4;
constexpr float SWATCH = 150;
// Leaves 40 between neighbouring swatches, both across and down.
constexpr float SWATCH_STEP = 190;

Handle<ProfileControl> Profile() {
    return Handle<ProfileControl>(ProfileControl::Instance());
}

InputField* NameField(SceneObject& card, ProfileControl& profile) {
    // The field takes more characters than a name may have, so that a name too long is seen
    // and refused with a word instead of being cut without one.
    InputField* field = NameWidgets::Field("profileNameInput", card, -630, {760, 140}, 60, "输入你的名字",
                                           ProfileControl::NAME_LIMIT * 2);
    // Lets a long name shrink from 60 to 36 at the least while it is fitted into the row.
    field->textComponent->minFitScale = 0.6f;
    Text* count = W::Label("profileNameCount", card, {0.5f, 1}, {290, -775}, {180, 60}, 40, "", HINT);
    count->alignment = TextAnchor::MiddleRight;
    profile.countTxt = count;
    Handle<ProfileControl> h = Profile();
    field->onValueChanged.AddListener([h](const std::string&) {
        if (h)
            h->RefreshCount();
    });
    return field;
}

// Lays the buttons out in rows of COLUMNS, centred on the card. For i = 5 the column is 1 and the
// row 1, so x is (1 - 1.5) * 190 = -95 and y is -990 - 190 = -1180.
ColorBtn* Swatch(SceneObject& card, int i) {
    int column = i % COLUMNS, row = i / COLUMNS;
    float x = (static_cast<float>(column) - (COLUMNS - 1) * 0.5f) * SWATCH_STEP;
    float y = -990 - static_cast<float>(row) * SWATCH_STEP;
    std::string name = "colorBtn" + std::to_string(i);
    SceneObject* slot = W::Place(name, card, {0.5f, 1}, {x, y}, {SWATCH, SWATCH});
    // With the pivot in the middle, x and y give the swatch's centre: the first row, at -990,
    // reaches up to -915.
    RectTransform::Of(*slot).pivot = {0.5f, 0.5f};
    auto* colorBtn = slot->AddComponent<ColorBtn>();
    Image* outline = W::Icon(name + "Outline", *slot, {0.5f, 0.5f}, {}, {SWATCH, SWATCH}, "ring", W::GOLD);
    colorBtn->outlineObj = &outline->gameObject();
    // The disc is 40 smaller than the ring around it, which leaves 20 free on each side for the
    // outline to show.
    Image* bg = W::Icon(name + "Bg", *slot, {0.5f, 0.5f}, {}, {SWATCH - 40, SWATCH - 40}, "circle");
    colorBtn->bg = bg;
    // The whole slot takes the press, a finger's size.
    auto* catcher = slot->AddComponent<Image>();
    // Fully transparent, so it takes presses without covering the ring and the disc.
    catcher->color = {0, 0, 0, 0};
    Handle<ColorBtn> h(colorBtn);
    slot->AddComponent<Button>()->onClick.AddListener([h] {
        if (h)
            h->OnClick();
    });
    return colorBtn;
}

void BuildPanel(ProfileControl& profile) {
    SceneObject* canvas = SceneObject::Create("ProfileCanvas");
    canvas->AddComponent<Canvas>()->sortOrder = ProfileScene::PROFILE_SORT;
    SceneObject* screen = W::Screen("profilePanel", *canvas, W::DIM);
    Handle<ProfileControl> h = Profile();
    SceneObject* card = W::Card(*screen, {940, 1500}, "个人资料", "profileCloseBtn", [h] {
        if (h)
            h->CloseProfile();
    });
    // The gap below the preview is where a refused name's toast reads.
    Image* preview = W::Icon("profilePreview", *card, {0.5f, 1}, {0, -240}, {160, 160}, "circle");
    profile.previewIcon = preview;
    profile.previewTxt =
        W::Label("profilePreviewTxt", preview->gameObject(), {0.5f, 0.5f}, {}, {160, 160}, 80, "");
    W::Label("profileNameLabel", *card, {0.5f, 1}, {0, -560}, {760, 70}, 44, "名字", HINT);
    profile.inputField = NameField(*card, profile);
    W::Label("profileColorLabel", *card, {0.5f, 1}, {0, -850}, {760, 70}, 44, "颜色", HINT);
    // The buttons are added in palette order, because ProfileControl pairs colorBtns[i] with
    // colors[i] and uses one index for both. The 8 colours fill two rows of four. Building the
    // panel twice would append a second set and break the pairing.
    for (int i = 0; i < static_cast<int>(profile.colors.size()); ++i)
        profile.colorBtns.push_back(Swatch(*card, i));
    W::Btn("profileSaveBtn", *card, {0.5f, 0}, {0, 50}, {520, 160}, W::GREEN, "保存", "check", [h] {
        if (h)
            h->Save();
    });
    profile.profilePanel = screen;
    // Hidden last, once its parts are in place; OpenProfile shows it.
    screen->SetActive(false);
}

// Needs the main view. Without one there is no avatar button, and the avatar handles in
// ProfileControl stay empty, which RefreshAvatar tests for the icon.
void BuildAvatar(ViewControl& view, ProfileControl& profile) {
    SceneObject* main = view.mainView.Get();
    if (!main)
        return;
    // Beside the settings button.
    SceneObject* avatar = W::Place("profileBtn", *main, {0, 1}, {260, -85}, {W::TOUCH, W::TOUCH});
    auto* circle = avatar->AddComponent<Image>();
    circle->sprite = Sprite::Icon("circle");
    profile.avatarIcon = circle;
    Handle<ProfileControl> h = Profile();
    avatar->AddComponent<Button>()->onClick.AddListener([h] {
        if (h)
            h->OpenProfile();
    });
    Text* initial = W::Label("profileBtnTxt", *avatar, {0.5f, 0.5f}, {}, {W::TOUCH, W::TOUCH}, 72, "");
    initial->bold = true;
    profile.avatarTxt = initial;
}
} // namespace

void ProfileScene::Build(ViewControl& view) {
    ProfileControl* profile = ProfileControl::Instance();
    BuildPanel(*profile);
    BuildAvatar(view, *profile);
}

} // namespace spanfall
