/*
 * Fills the card of the famous levels panel with two blocks of six entries, lays a lock cover over
 * them and builds the invitation popup beside the panel. Build creates the FamousControl first and
 * then stores the entries, cover, popup and panel in it, so that later calls find them there. The
 * view and the complete panel get callbacks that reach the control through a handle and do nothing
 * once it is gone. If the panel or its card is missing, the control and the callbacks still exist,
 * but the list stays empty.
 */
#include "game/modes/FamousScene.h"

#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FamousButton.h"
#include "game/modes/FamousControl.h"
#include "game/presentation/LevelCompletePanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

constexpr int BUILDINGS = 6;
constexpr Vector2 ENTRY{280, 220};
constexpr float COLUMN_X[] = {-300, 0, 300};

/// The building's name, as its level file calls it.
std::string BuildingName(int building) {
    // Titles are read while the scene is built, so the famous levels must be loaded before; an
    // empty list, a null level or a level with no definition gives an empty name.
    const auto& famous = LevelControl::Instance()->_famousLevels;
    if (famous.empty())
        return "";
    // The modulo keeps the index inside a shorter list: with 4 levels, building 5 takes the title
    // of the level at index 1.
    Level* level = famous[static_cast<size_t>(building) % famous.size()].Get();
    return level && level->definition ? level->definition->title : "";
}

FamousButton* Entry(SceneObject& card, int index, bool isBuild, float top) {
    // Both blocks number their buildings alike: index 10 gives building 4, so row 1, column 1 and
    // the number 5 on its face.
    const int building = index % BUILDINGS, row = building / 3;
    std::string name = "famousBtn" + std::to_string(index);
    // No handler is passed here because it needs the entry, which is added to the finished button
    // below.
    Button* button =
        W::Btn(name, card, {0.5f, 1}, {COLUMN_X[building % 3], top - static_cast<float>(row) * 240.0f}, ENTRY,
               W::GREY, "", "", nullptr);
    auto* entry = button->gameObject().AddComponent<FamousButton>();
    entry->isBuildBtn = isBuild;
    entry->btnBg = button->gameObject().GetComponent<Image>();
    Text* number = W::Label(name + "Number", button->gameObject(), {0.5f, 1}, {0, -20}, {240, 100}, 80,
                            std::to_string(building + 1));
    number->bold = true;
    entry->numberTxt = number;
    W::Label(name + "Name", button->gameObject(), {0.5f, 0}, {0, 25}, {260, 60}, 36, BuildingName(building));
    // The three marks share one corner, so showing more than one at a time would stack them.
    const Vector2 corner{1, 1};
    entry->correctObj =
        &W::Icon(name + "Correct", button->gameObject(), corner, {-12, -12}, {64, 64}, "check")->gameObject();
    entry->playObj =
        &W::Icon(name + "Play", button->gameObject(), corner, {-12, -12}, {64, 64}, "play")->gameObject();
    entry->lockObj =
        &W::Icon(name + "Lock", button->gameObject(), corner, {-12, -12}, {64, 64}, "lock")->gameObject();
    Handle<FamousButton> self(entry);
    button->onClick.AddListener([self] {
        if (self)
            self->OnClick();
    });
    return entry;
}

/// Covers the entries until the list opens; the card's close button stays free.
SceneObject* LockView(SceneObject& card) {
    SceneObject* cover = W::Place("famousLockView", card, {0.5f, 1}, {0, -260}, {940, 1200});
    auto* background = cover->AddComponent<Image>();
    background->color = W::CARD;
    background->cornerRadius = 40;
    W::Icon("famousLockIcon", *cover, {0.5f, 0.5f}, {0, 160}, {200, 200}, "lock", W::GOLD);
    // Names the last level to pass, one below the opening level: 13 - 1 = 12.
    W::Label("famousLockTxt", *cover, {0.5f, 0.5f}, {0, -80}, {860, 160}, 54,
             "在主模式下通过关卡" + std::to_string(FamousControl::OPEN_FROM_LEVEL - 1) + "后解锁。");
    return cover;
}

SceneObject* Popup(SceneObject& canvas, ViewControl& view) {
    SceneObject* popup = W::Screen("famousPopup", canvas, W::DIM);
    Handle<SceneObject> self(popup);
    SceneObject* card = W::Card(*popup, {900, 760}, "著名建筑", "famousPopupCloseBtn", [self] {
        if (self)
            self->SetActive(false);
    });
    W::Icon("famousPopupIcon", *card, {0.5f, 1}, {0, -260}, {130, 130}, "heart", W::RED);
    W::Label("famousPopupTxt", *card, {0.5f, 0.5f}, {0, -60}, {800, 140}, 50,
             "挑战世界著名的建筑!\n第一座已经为你打开。");
    Handle<ViewControl> v(&view);
    W::Btn("famousPopupGoBtn", *card, {0.5f, 0}, {0, 70}, {560, 170}, W::GREEN, "去看看", "arrow_right",
           [self, v] {
               if (self)
                   self->SetActive(false);
               if (v)
                   v->ShowFamousLevelsPanel();
           });
    popup->SetActive(false);
    return popup;
}
} // namespace

void FamousScene::Build(ViewControl& view, LevelCompletePanel* completePanel) {
    auto* famous = SceneObject::Create("FamousControl")->AddComponent<FamousControl>();
    SceneObject* panel = view.famousLevelsPanel.Get();
    Transform* cardTransform = panel ? panel->transform().Find(panel->name + "Card") : nullptr;
    SceneObject* card = cardTransform ? &cardTransform->gameObject() : nullptr;
    if (card) {
        W::Label("famousBuildTxt", *card, {0.5f, 1}, {0, -270}, {800, 70}, 48, "建造", W::GOLD);
        // The push order fixes the indices: 0 to 5 are the building levels and 6 to 11 the fall
        // stages, so the two loops must not be swapped.
        for (int i = 0; i < BUILDINGS; ++i)
            famous->famousButtons.push_back(Entry(*card, i, true, -360));
        SceneObject* fall = W::Place("famousFallSection", *card, {0.5f, 1}, {0, -850}, {940, 560});
        W::Label("famousFallTxt", *fall, {0.5f, 1}, {0, 0}, {800, 70}, 48, "倒塌", W::GOLD);
        for (int i = 0; i < BUILDINGS; ++i)
            famous->famousButtons.push_back(Entry(*fall, BUILDINGS + i, false, -90));
        famous->lockView = LockView(*card);
        famous->famousList = panel;
        // A child of the panel's parent, so the popup can show while the panel itself is inactive.
        famous->popup = Popup(panel->transform().parent()->gameObject(), view);
    }
    Handle<FamousControl> self(famous);
    view.famousShowPanel = [self] {
        if (self) {
            self->EnableCall();
            self->ShowPanel();
        }
    };
    view.famousTryToShowPopup = [self] {
        if (self)
            self->TryToShowPopup();
    };
    if (completePanel)
        completePanel->famousSaveComplete = [self](int index) {
            if (self)
                self->SaveComplete(index);
        };
}

} // namespace spanfall
