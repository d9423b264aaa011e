/*
 * Builds a pool of ten hidden circles and, in each late update, pairs dot i with entry i of the
 * touch list, so a dot stands for a place in that list and not for a particular finger.
 */
#include "game/scenario/TouchDots.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace spanfall {

namespace {
/// Above the screens, the shop, the coin counter and the adverts.
constexpr int DOTS_SORT = 100;
} // namespace

TouchDots& TouchDots::Show() {
    SceneObject* root = SceneObject::Create("TouchDots");
    // Keeps the dots alive when the preload scene gives way to the main one.
    DontDestroyOnLoad(*root);
    root->AddComponent<Canvas>()->sortOrder = DOTS_SORT;
    auto* shown = root->AddComponent<TouchDots>();
    for (int i = 0; i < MAX_DOTS; ++i) {
        SceneObject* o = SceneObject::Create("touchDot" + std::to_string(i), &root->transform());
        RectTransform::Of(*o).Place({0, 0}, {}, {DOT_SIZE, DOT_SIZE});
        RectTransform::Of(*o).pivot = {0.5f, 0.5f};
        auto* dot = o->AddComponent<Image>();
        dot->sprite.icon = "circle";
        dot->color = {1, 0.25f, 0.2f, 0.8f};
        dot->raycastTarget = false;
        o->SetActive(false);
        shown->dots.emplace_back(dot);
    }
    return *shown;
}

void TouchDots::LateUpdate() {
    Canvas* canvas = GetComponent<Canvas>();
    // Touches come in screen units and anchored positions in canvas units, hence the division
    // below: at a scale of 2, a touch at x 300 puts its dot at 150.
    float scale = canvas ? canvas->ScaleFactor(Screen::width(), Screen::height()) : 1;
    const std::vector<Touch>& touches = Input::touches();
    for (size_t i = 0; i < dots.size(); ++i) {
        Image* dot = dots[i].Get();
        if (!dot)
            continue;
        bool down = i < touches.size();
        dot->gameObject().SetActive(down);
        if (down)
            RectTransform::Of(dot->gameObject()).anchoredPosition = touches[i].position / scale;
    }
}

} // namespace spanfall
