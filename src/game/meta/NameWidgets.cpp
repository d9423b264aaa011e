/*
 * Builds the name label and the name input box that the profile and rank screens share, so that
 * names look alike on both; the box shows its typed text in such a label.
 */
#include "game/meta/NameWidgets.h"

#include "engine/ui/Image.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
constexpr float PADDING = 30;
constexpr Color PLACEHOLDER{0.55f, 0.58f, 0.65f, 1};
} // namespace

Text* NameWidgets::Label(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size,
                         float fontSize) {
    Text* label = ScreenWidgets::Label(name, parent, {0, 0.5f}, position, size, fontSize, "");
    label->alignment = TextAnchor::MiddleLeft;
    label->richText = false;
    label->fitWidth = true;
    return label;
}

InputField* NameWidgets::Field(const std::string& name, SceneObject& card, float top, Vector2 size,
                               float fontSize, const std::string& placeholder, int characterLimit) {
    SceneObject* box = ScreenWidgets::Place(name, card, {0.5f, 1}, {0, top}, size);
    auto* bg = box->AddComponent<Image>();
    bg->color = FIELD_BG;
    bg->cornerRadius = 30;
    auto* field = box->AddComponent<InputField>();
    field->characterLimit = characterLimit;
    // The text area keeps PADDING free on both sides: a box of 760 by 140 leaves 700 by 120.
    Vector2 inner{size.x - 2 * PADDING, size.y - 20};
    field->textComponent = Label(name + "Txt", *box, {PADDING, 0}, inner, fontSize);
    // The hint needs a colour of its own, so it does not go through Label above and sets the left
    // alignment itself, to start where the typed text starts.
    Text* hint = ScreenWidgets::Label(name + "Placeholder", *box, {0, 0.5f}, {PADDING, 0}, inner,
                                      fontSize * 0.85f, placeholder, PLACEHOLDER);
    hint->alignment = TextAnchor::MiddleLeft;
    field->placeholder = hint;
    return field;
}

} // namespace spanfall
