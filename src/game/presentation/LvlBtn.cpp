/*
 * Maps a button's place in its section to a level number and shows its state. The number depends
 * on tabIndex, so LevelTab must set that before the number is used; SetState then decides both the
 * look and whether OnClick starts anything.
 */
#include "game/presentation/LvlBtn.h"

#include "engine/ui/Image.h"
#include "game/construction/ColorControl.h"
#include "game/flow/GameController.h"

namespace spanfall {

namespace {
void SetShown(const Handle<SceneObject>& o, bool value) {
    if (o)
        o->SetActive(value);
}
} // namespace

int LvlBtn::LevelNumber() const {
    // The first build button of section 4 gives 10 * 3 + 1 = 31; the third fall button of section
    // 2 gives 8 * 1 + 3 = 11.
    return (isMainBtn ? 10 : 8) * (tabIndex - 1) + index;
}

void LvlBtn::SetState(LvlBtnState state) {
    currentState = state;
    if (button)
        if (auto* image = button->gameObject().GetComponent<Image>())
            image->color = ColorControl::Instance()->GetLvlBtnColorByState(state);
    SetShown(lockObj, state == LvlBtnState::LOCK);
    SetShown(correctObj, state == LvlBtnState::CORRECT);
    SetShown(playObj, state == LvlBtnState::PLAY);
    SetShown(lvlTxtObj, state != LvlBtnState::LOCK);
}

void LvlBtn::Show() {
    // Activated first, since the check below fails for an inactive object.
    gameObject().SetActive(true);
    if (gameObject().activeInHierarchy() && _animator)
        _animator->Play("show");
}

void LvlBtn::Invisible() {
    if (gameObject().activeInHierarchy() && _animator)
        _animator->Play("invisible");
    gameObject().SetActive(false);
}

void LvlBtn::Hide() {
    if (gameObject().activeInHierarchy() && _animator)
        _animator->Play("hide");
}

void LvlBtn::OnClick() {
    if (currentState == LvlBtnState::LOCK)
        return;
    // Build levels and fall stages both count from 1, so the group is passed along with the
    // number.
    GameController::Instance()->InitLevelFromBtn(LevelNumber(), isMainBtn);
}

} // namespace spanfall
