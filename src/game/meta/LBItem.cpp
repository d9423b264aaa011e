/*
 * Writes one row's widgets, in full through Init or piece by piece, so a place or score can change
 * without refilling the rest.
 */
#include "game/meta/LBItem.h"

#include "engine/ui/WidgetHandles.h"
#include "game/meta/ProfileControl.h"

namespace spanfall {

void LBItem::Init(int index, const std::string& name, int score, Color color) {
    if (SceneObject* bg = playerBg.Get())
        bg->SetActive(false);
    UpdateIndex(index);
    UpdateNAndC(name, color);
    UpdateStar(score);
}

void LBItem::UpdateIndex(int index) {
    SetText(indexTxt, std::to_string(index));
}

void LBItem::UpdateNAndC(const std::string& name, Color color) {
    SetText(nameFirstTxt, FirstLetterUpper(name));
    SetText(nameTxt, name);
    if (Image* circle = firstNBg.Get())
        circle->color = color;
}

void LBItem::UpdateStar(int score) {
    SetText(scoreTxt, std::to_string(score));
}

// Init switches this highlight off, so calling Init on the player's row afterwards would lose it.
void LBItem::SetPlayerInfo() {
    if (SceneObject* bg = playerBg.Get())
        bg->SetActive(true);
}

} // namespace spanfall
