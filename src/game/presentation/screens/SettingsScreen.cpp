/*
 * Builds the settings panel and gives its controller the objects it shows and hides. The
 * controller is created first because every button's callback captures a handle to it, which is
 * tested at each press. Switch builds one row per setting and returns its off mark, which the
 * controller keeps. The buttons are gathered along the way and handed to SoundControl at the end,
 * so a SoundControl instance must exist before Build is called.
 */
#include "game/presentation/screens/SettingsScreen.h"

#include "game/presentation/SettingsMenuControl.h"
#include "game/presentation/SoundControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;
constexpr Vector2 ROW_SIZE{760, W::TOUCH};

/// One switch: a button with its label and an on pill, covered by the returned off mark
/// while the switch is off.
SceneObject* Switch(SceneObject& card, const std::string& name, float y, const std::string& label,
                    const std::string& icon, Handle<SettingsMenuControl> control,
                    void (SettingsMenuControl::*toggle)(), std::vector<Handle<Button>>& outButtons) {
    // The member pointer lets one function serve all three settings. Label and icon are left empty
    // because Btn would centre the text, while a row wants its caption left-aligned and the right
    // end free for the pill.
    Button* row = W::Btn(name, card, {0.5f, 1}, {0, y}, ROW_SIZE, W::BLUE, "", "", [control, toggle] {
        if (control)
            (control.Get()->*toggle)();
    });
    const Vector2 left{0, 0.5f};
    W::Icon(name + "Icon", row->gameObject(), left, {40, 0}, {82, 82}, icon);
    Text* caption = W::Label(name + "Txt", row->gameObject(), left, {150, 0}, {380, ROW_SIZE.y}, 54, label);
    caption->bold = true;
    caption->alignment = TextAnchor::MiddleLeft;
    outButtons.push_back(row);
    SceneObject& o = row->gameObject();
    const Vector2 pill{170, 90};
    const Vector2 right{1, 0.5f};
    // Both pills share one place and size, and the on pill is left showing. Hiding or showing the
    // off mark alone therefore flips the switch's look, provided the off mark is created second
    // and so lies on top.
    SceneObject* on = W::Place(name + "On", o, right, {-40, 0}, pill);
    auto* onImage = on->AddComponent<Image>();
    onImage->color = W::GREEN;
    onImage->cornerRadius = 45;
    // Presses on either pill have to reach the row, which is the actual button.
    onImage->raycastTarget = false;
    W::Label(name + "OnTxt", *on, {0.5f, 0.5f}, {}, pill, 46, "开");
    SceneObject* off = W::Place(name + "Off", o, right, {-40, 0}, pill);
    auto* offImage = off->AddComponent<Image>();
    offImage->color = W::GREY;
    offImage->cornerRadius = 45;
    offImage->raycastTarget = false;
    W::Label(name + "OffTxt", *off, {0.5f, 0.5f}, {}, pill, 46, "关");
    return off;
}
} // namespace

void SettingsScreen::Build(SceneObject& canvas, SceneObject& mainView, const std::string& version) {
    auto* control = SceneObject::Create("SettingsMenuControl")->AddComponent<SettingsMenuControl>();
    Handle<SettingsMenuControl> c(control);
    control->version = version;

    SceneObject* screen = W::Screen("settingsView", canvas, W::DIM);
    SceneObject* card = W::Card(*screen, {900, 1160}, "设置", "settingsCloseBtn", [c] {
        if (c)
            c->CloseSettings();
    });
    std::vector<Handle<Button>> buttons;
    // Rows are 180 apart and 150 high, which leaves gaps of 30; another row has to keep that step
    // and push the consent button down.
    control->m_SoundToggleObject = Switch(*card, "soundToggleBtn", -300, "音乐和环境音", "play", c,
                                          &SettingsMenuControl::ToggleSound, buttons);
    control->m_SoundFxToggleObject = Switch(*card, "soundFxToggleBtn", -480, "音效", "star", c,
                                            &SettingsMenuControl::ToggleSoundFx, buttons);
    control->m_VibrationToggleObject = Switch(*card, "vibrationToggleBtn", -660, "振动", "heart", c,
                                              &SettingsMenuControl::ToggleVibrations, buttons);
    Button* consent =
        W::Btn("consentBtn", *card, {0.5f, 1}, {0, -860}, ROW_SIZE, W::GREY, "隐私设置", "lock", [c] {
            if (c)
                c->GDPRConsent();
        });
    buttons.push_back(consent);
    // Our own publisher kit has no privacy settings screen to open: the entry is not offered.
    consent->gameObject().SetActive(false);
    control->versionTxt = W::Label("versionTxt", *card, {0.5f, 0}, {0, 70}, {600, 70}, 40, "", W::GREY);
    // The controller is given the whole dimmed screen, not just the card, so the dimming comes and
    // goes with the panel.
    control->panel = screen;
    screen->SetActive(false);

    // The gear is a child of the main menu, not of the panel, so it is visible while the panel is
    // closed and disappears with the menu.
    buttons.push_back(W::IconBtn("settingsBtn", mainView, {0, 1}, {85, -85}, {W::TOUCH, W::TOUCH}, W::GREY,
                                 "gear", "设置", [c] {
                                     if (c)
                                         c->OpenSettings();
                                 }));
    // Flipping a switch clicks, so a player turning effects on hears at once that they are.
    SoundControl* sound = SoundControl::Instance();
    // Appended, so buttons registered earlier by others stay in the list. The listeners are added
    // only afterwards, since the new buttons must be in the list by then.
    sound->buttons.insert(sound->buttons.end(), buttons.begin(), buttons.end());
    sound->AddListenerToAllBtn();
}

} // namespace spanfall
