/*
 * Builds the interface pieces in code. Place makes a named child with a rectangle, and Label,
 * Icon, Btn and Card start from it and add their components, while Screen fills its parent
 * instead. Btn combines an Icon and a Label, IconBtn takes a Btn and rearranges its picture, and
 * Card uses a Btn to close itself. Child names are built from the owner's name plus a suffix, and
 * IconBtn finds its picture by that name, so the suffixes must stay in step.
 */
#include "game/presentation/screens/ScreenWidgets.h"

#include "engine/ui/RectTransform.h"

namespace spanfall {

SceneObject* ScreenWidgets::Place(const std::string& name, SceneObject& parent, Vector2 anchor,
                                  Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform::Of(*o).Place(anchor, position, size);
    return o;
}

SceneObject* ScreenWidgets::Screen(const std::string& name, SceneObject& parent, Color background) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform::Of(*o).Stretch();
    // A fully transparent Image could still be a target for touches, so none is added at all.
    if (background.a > 0) {
        auto* image = o->AddComponent<Image>();
        image->color = background;
    }
    return o;
}

Text* ScreenWidgets::Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, float fontSize, const std::string& text, Color color) {
    auto* t = Place(name, parent, anchor, position, size)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->SetText(text);
    return t;
}

Image* ScreenWidgets::Icon(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, const std::string& icon, Color color) {
    auto* image = Place(name, parent, anchor, position, size)->AddComponent<Image>();
    image->sprite = Sprite::Icon(icon);
    image->color = color;
    // The picture must not take a touch meant for the button it lies on.
    image->raycastTarget = false;
    return image;
}

Button* ScreenWidgets::Btn(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, Color color, const std::string& label, const std::string& icon,
                           std::function<void()> onClick) {
    SceneObject* o = Place(name, parent, anchor, position, size);
    auto* background = o->AddComponent<Image>();
    background->color = color;
    // The shorter side decides the rounding: a 760 x 150 button gets a radius of 45.
    background->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = o->AddComponent<Button>();
    // Calling an empty std::function throws, so a button without an action gets no listener.
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    const Vector2 middle{0.5f, 0.5f};
    // Bounded by both sides so that the icon fits narrow buttons too: at 760 x 150 it is 82.5,
    // taken from the height.
    float iconSide = std::min(size.y * 0.55f, size.x * 0.55f);
    if (!icon.empty()) {
        // Beside a label the icon's left edge stands 30 units inside the button: at 760 wide its
        // centre is at -380 + 41.25 + 30 = -308.75.
        Vector2 at = label.empty() ? Vector2{} : Vector2{-size.x * 0.5f + iconSide * 0.5f + 30, 0};
        Icon(name + "Icon", *o, middle, at, {iconSide, iconSide}, icon);
    }
    if (!label.empty()) {
        // The label gives way to the icon by moving right half an icon and narrowing by a whole
        // one, which keeps its right edge 10 units inside the button. At 760 x 150 it is centred
        // at 41.25 and 657.5 wide.
        float shift = icon.empty() ? 0 : iconSide * 0.5f;
        Text* t = Label(name + "Txt", *o, middle, {shift, 0}, {size.x - 2 * shift - 20, size.y},
                        size.y * 0.36f, label);
        t->bold = true;
    }
    return button;
}

Button* ScreenWidgets::IconBtn(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                               Vector2 size, Color color, const std::string& icon, const std::string& caption,
                               std::function<void()> onClick) {
    // The empty label makes Btn centre the icon and create no text, leaving the caption to be
    // added below.
    Button* button = Btn(name, parent, anchor, position, size, color, "", icon, std::move(onClick));
    float side = std::min(size.x, size.y);
    // Found under the name Btn gave it; with an empty icon name there is no such child and only
    // the caption appears. A 150 x 150 button has its picture shrunk to 63 and raised by 19.5,
    // over a caption 45 high.
    if (Transform* picture = button->transform().Find(name + "Icon")) {
        RectTransform& rect = RectTransform::Of(picture->gameObject());
        rect.sizeDelta = {side * 0.42f, side * 0.42f};
        rect.anchoredPosition = {0, side * 0.13f};
    }
    Text* words = Label(name + "Caption", button->gameObject(), {0.5f, 0}, {0, side * 0.06f},
                        {size.x - 12, side * 0.3f}, side * 0.22f, caption);
    words->bold = true;
    return button;
}

Animator* ScreenWidgets::Popup(SceneObject& object, float holdSeconds) {
    auto* animator = object.AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    play.tweens.push_back(Tween::Scale({0.6f, 0.6f, 1}, {1, 1, 1}, 0.15f, Ease::OutBack));
    // The fade below ends at alpha 0, so each showing first restores full opacity; otherwise a
    // message shown again would stay invisible.
    play.tweens.push_back(Tween::Alpha(1, 1, 0.01f));
    // Waits for the 0.15 second pop and the hold. With a hold of 1 second the fade runs from 1.15
    // to 1.45, and the hide event falls exactly at its end.
    play.tweens.push_back(Tween::Alpha(1, 0, 0.3f, Ease::Linear, 0.15f + holdSeconds));
    play.events.push_back({0.45f + holdSeconds, "hide", 0, 0});
    animator->AddState(play);
    animator->defaultState = "play";
    // The listener keeps a handle and tests it before use, not a bare pointer.
    Handle<SceneObject> self(&object);
    animator->onEvent.AddListener([self](const AnimationEvent& e) {
        if (e.name == "hide" && self)
            self->SetActive(false);
    });
    object.SetActive(false);
    return animator;
}

SceneObject* ScreenWidgets::Card(SceneObject& screen, Vector2 size, const std::string& title,
                                 const std::string& closeName, std::function<void()> onClose) {
    SceneObject* card = Place(screen.name + "Card", screen, {0.5f, 0.5f}, {0, 0}, size);
    auto* background = card->AddComponent<Image>();
    background->color = CARD;
    background->cornerRadius = 48;
    // The title is 360 narrower than the card, 180 on each side: a 900 wide card leaves it 540.
    Text* heading = Label(screen.name + "Title", *card, {0.5f, 1}, {0, -110}, {size.x - 360, 120}, 76, title);
    heading->bold = true;
    // Without onClose the card has no close button and closeName goes unused.
    if (onClose)
        Btn(closeName, *card, {1, 1}, {-100, -100}, {TOUCH, TOUCH}, GREY, "", "cross", std::move(onClose));
    return card;
}

} // namespace spanfall
