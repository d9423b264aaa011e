/*
 * Fills the rank card with the name input, the place, score and title texts and the rows of nearby
 * players, and draws the flags for those rows. Build adds RankSystemControl to the rank screen and
 * hands it each widget it has to update; the captions are fixed and are not kept. The texts for
 * values start empty, since this code only lays them out. Positions are measured down from the
 * card's top, so moving one block means checking the ones below it.
 */
#include "game/meta/RankScene.h"

#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/NameWidgets.h"
#include "game/meta/ProfileControl.h"
#include "game/meta/RankSystemControl.h"
#include "game/presentation/LevelCompletePanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <array>
#include <memory>
#include <string>

namespace spanfall {

namespace {
using W = ScreenWidgets;

constexpr Color HINT{0.8f, 0.82f, 0.88f, 1};
constexpr float ROW_WIDTH = 840;
constexpr float ROW_HEIGHT = 120;
// Row height plus a gap of 15.
constexpr float ROW_STEP = 135;

/// Three-stripe flags drawn by our own code, so the rows need no image files.
std::vector<Sprite> Flags() {
    using Stripes = std::array<Color, 3>;
    // One entry per flag, with its three stripes in drawing order; adding an entry adds a flag, as
    // the loop below runs over the whole table.
    const std::array<Stripes, 8> looks{{
        {{{0.85f, 0.2f, 0.2f, 1}, {1, 1, 1, 1}, {0.2f, 0.35f, 0.8f, 1}}},
        {{{0.2f, 0.6f, 0.3f, 1}, {1, 1, 1, 1}, {0.9f, 0.3f, 0.2f, 1}}},
        {{{0.1f, 0.1f, 0.1f, 1}, {0.85f, 0.15f, 0.15f, 1}, {1, 0.8f, 0.1f, 1}}},
        {{{0.2f, 0.4f, 0.85f, 1}, {1, 0.85f, 0.2f, 1}, {0.2f, 0.4f, 0.85f, 1}}},
        {{{1, 0.6f, 0.15f, 1}, {1, 1, 1, 1}, {0.2f, 0.6f, 0.3f, 1}}},
        {{{1, 1, 1, 1}, {0.2f, 0.5f, 0.85f, 1}, {0.85f, 0.2f, 0.2f, 1}}},
        {{{0.55f, 0.2f, 0.6f, 1}, {1, 1, 1, 1}, {0.55f, 0.2f, 0.6f, 1}}},
        {{{0.2f, 0.65f, 0.7f, 1}, {1, 0.85f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}}},
    }};
    constexpr int WIDTH = 12, HEIGHT = 8;
    std::vector<Sprite> flags;
    for (size_t i = 0; i < looks.size(); ++i) {
        auto texture = std::make_shared<Texture>("rankFlag" + std::to_string(i), WIDTH, HEIGHT);
        // Flags with an even index get upright stripes, those with an odd index lying ones, so two
        // flags in similar colours still differ.
        bool vertical = i % 2 == 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                // Maps a pixel to stripe 0, 1 or 2. Upright stripes are 4 pixels wide each: x = 5
                // gives 15 / 12 = 1. The 8 lines do not divide by three, so lying stripes are 3, 3
                // and 2 lines high. There y is turned round, which puts the first colour at the
                // highest y.
                int stripe = vertical ? x * 3 / WIDTH : (HEIGHT - 1 - y) * 3 / HEIGHT;
                texture->SetPixel(x, y, looks[i][static_cast<size_t>(stripe)]);
            }
        flags.push_back(Sprite::FromTexture(texture));
    }
    return flags;
}

IncItem* Row(SceneObject& card, int i) {
    std::string name = "rankItem" + std::to_string(i);
    // The first row's top is at -705 and each further one is ROW_STEP lower, so the fifth starts
    // at -1245.
    SceneObject* row = W::Place(name, card, {0.5f, 1}, {0, -705 - ROW_STEP * static_cast<float>(i)},
                                {ROW_WIDTH, ROW_HEIGHT});
    auto* bg = row->AddComponent<Image>();
    bg->color = NameWidgets::FIELD_BG;
    bg->cornerRadius = 30;
    // The row is for display only and must not take presses meant for what lies behind it.
    bg->raycastTarget = false;
    auto* item = row->AddComponent<IncItem>();
    // The columns share the 840 of the row: number from 20 to 230, flag from 245 to 335, name from
    // 355 to 635, and score from 645 to 815, set from the right edge. Widening one means moving
    // its neighbours.
    item->numberTxt = W::Label(name + "NumberTxt", *row, {0, 0.5f}, {20, 0}, {210, 90}, 46, "");
    item->numberTxt->alignment = TextAnchor::MiddleLeft;
    item->numberTxt->fitWidth = true;
    item->icon = W::Icon(name + "Flag", *row, {0, 0.5f}, {245, 0}, {90, 60}, "");
    item->nameTxt = NameWidgets::Label(name + "NameTxt", *row, {355, 0}, {280, 90}, 48);
    item->scoreTxt = W::Label(name + "ScoreTxt", *row, {1, 0.5f}, {-25, 0}, {170, 90}, 46, "", W::GOLD);
    item->scoreTxt->alignment = TextAnchor::MiddleRight;
    item->scoreTxt->fitWidth = true;
    return item;
}

// The field stops at NAME_LIMIT itself, unlike the profile panel's, which lets a longer name in
// and refuses it on save. Here each change goes straight to RankSystemControl, with no save button
// between.
InputField* NameInput(SceneObject& card, RankSystemControl& rank) {
    InputField* field = NameWidgets::Field("rankNameInput", card, -250, {760, 120}, 56, "输入名字",
                                           ProfileControl::NAME_LIMIT);
    Handle<RankSystemControl> h(&rank);
    field->onValueChanged.AddListener([h](const std::string& typed) {
        if (h)
            h->OnNameTxtChanged(typed);
    });
    return field;
}
} // namespace

void RankScene::Build(ViewControl& view, LevelCompletePanel* completePanel) {
    SceneObject* screen = view.rankView.Get();
    // The card is found by its name, so renaming it where the screens are built would leave the
    // rank screen without this content: Build then returns before adding anything.
    Transform* cardTransform = screen ? screen->transform().Find("rankViewCard") : nullptr;
    if (!cardTransform)
        return;
    SceneObject& card = cardTransform->gameObject();
    // On the screen, so that it fills itself each time the screen is shown.
    auto* rank = screen->AddComponent<RankSystemControl>();
    rank->levelCompletePanel = completePanel;
    rank->nationalFlags = Flags();
    rank->inputField = NameInput(card, *rank);

    // Two columns, each 380 wide and centred 220 from the middle, which leaves 60 between place
    // and score.
    W::Label("rankPlaceLabel", card, {0.5f, 1}, {-220, -390}, {380, 50}, 38, "排名", HINT);
    rank->placeTxt = W::Label("rankPlaceTxt", card, {0.5f, 1}, {-220, -440}, {380, 100}, 76, "", W::GOLD);
    rank->placeTxt->bold = true;
    rank->placeTxt->fitWidth = true;
    W::Label("rankScoreLabel", card, {0.5f, 1}, {220, -390}, {380, 50}, 38, "分数", HINT);
    rank->totalKillTxt = W::Label("totalKillTxt", card, {0.5f, 1}, {220, -440}, {380, 100}, 76, "");
    rank->totalKillTxt->bold = true;
    rank->totalKillTxt->fitWidth = true;
    rank->rankNameTxt = W::Label("rankNameTxt", card, {0.5f, 1}, {0, -555}, {760, 80}, 56, "", W::GOLD);
    W::Label("rankRowsLabel", card, {0.5f, 1}, {0, -645}, {760, 50}, 38, "你身边的玩家", HINT);
    // Rows are added from top to bottom, so the order of items is the order on the screen.
    for (int i = 0; i < ROWS; ++i)
        rank->items.push_back(Row(card, i));
}

} // namespace spanfall
