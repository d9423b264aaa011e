/*
 * Sends touches, typed text and keys through the engine's input and checks how a scrolling list
 * and a text field respond. The tests use the shared scene directly as their fixture: they build
 * widgets on its canvas, inject an event, and run a frame so that the widgets handle it before the
 * result is read. Touches are given in pixels and scroll positions in canvas units, two to a
 * pixel, so the expected distances are twice the finger's.
 */
#include "UiTestScene.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace spanfall {
namespace {

using test::UiTestScene;

TEST_F(UiTestScene, ScrollRectKeepsItsContentPositionInRangeAndFollowsTheFinger) {
    SceneObject* list = Widget("List", {0.5f, 0.5f}, {0, 0}, {800, 1000});
    auto* scroll = list->AddComponent<ScrollRect>();
    SceneObject* content = SceneObject::Create("Content", &list->transform());
    RectTransform& rt = RectTransform::Of(*content);
    // Both anchors lie on the list's top edge and span its width, so the size delta adds nothing
    // to the width and gives the full height. With the pivot at the top, the content hangs down
    // from that edge.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 3000};
    engine.RunFrames(1);
    // The content's 3000 units less the 1000 visible ones.
    EXPECT_FLOAT_EQ(scroll->maxScroll(), 2000);
    scroll->SetContentPosition(5000);
    EXPECT_FLOAT_EQ(scroll->contentPosition(), 2000);
    // The normalized position runs the other way from the content position: 1 is the top, where
    // the content position is 0.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(scroll->contentPosition(), 0);

    // A finger moving up by 100 pixels (200 units) scrolls 200 units down the list.
    scroll->inertia = false;
    Vector2 at = CenterOf(list);
    Touch(TouchEvent::Type::Down, at);
    engine.RunFrames(1);
    Touch(TouchEvent::Type::Move, at + Vector2{0, 100});
    engine.RunFrames(1);
    Touch(TouchEvent::Type::Up, at + Vector2{0, 100});
    engine.RunFrames(1);
    EXPECT_NEAR(scroll->contentPosition(), 200, 1e-3f);
    UISystem::Current().Layout();
    // Scrolling down by 200 units lifts the content's top edge 100 pixels above the list's.
    EXPECT_NEAR(rt.screenRect().yMax(), list->GetComponent<RectTransform>()->screenRect().yMax() + 100,
                1e-3f);

    rt.sizeDelta = {0, 500};
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->contentPosition(), 0) << "short content cannot stay scrolled";
}

TEST_F(UiTestScene, ScrollRectPulledPastItsTopReadsAboveOneAndGoesBackWhenLetGo) {
    SceneObject* list = Widget("List", {0.5f, 0.5f}, {0, 0}, {800, 1000});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->inertia = false;
    scroll->pullPastTop = 150;
    SceneObject* content = SceneObject::Create("Content", &list->transform());
    RectTransform& rt = RectTransform::Of(*content);
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, 3000};
    std::vector<float> seen;
    // Reads the position back from the scroll rect instead of using the argument, so `seen` holds
    // what a listener would find at the moment of the event.
    scroll->onValueChanged.AddListener([&](float) { seen.push_back(scroll->verticalNormalizedPosition()); });
    engine.RunFrames(1);
    scroll->SetContentPosition(-100);
    EXPECT_FLOAT_EQ(scroll->contentPosition(), 0) << "no finger, no pull";

    // A finger moving down by 200 pixels (400 units) pulls only 150 units past the top.
    Vector2 at = CenterOf(list);
    Touch(TouchEvent::Type::Down, at);
    engine.RunFrames(1);
    Touch(TouchEvent::Type::Move, at - Vector2{0, 200});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->contentPosition(), -150);
    // The pull continues the same scale past 1: 150 of the 2000 scrollable units add 0.075.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1 + 150.0f / 2000);
    // With inertia off, a single frame after the lift is enough to bring the list back to its top.
    Touch(TouchEvent::Type::Up, at - Vector2{0, 200});
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->contentPosition(), 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 1) << "the listeners hear it come back";
}

TEST_F(UiTestScene, InputFieldTakesTypedTextWhileFocused) {
    SceneObject* field = Widget("Name", {0.5f, 0.5f}, {0, 0}, {600, 120});
    auto* input = field->AddComponent<InputField>();
    SceneObject* label = SceneObject::Create("Text", &field->transform());
    RectTransform::Of(*label).Stretch();
    input->textComponent = label->AddComponent<Text>();
    input->characterLimit = 4;
    std::vector<std::string> changes;
    input->onValueChanged.AddListener([&](const std::string& v) { changes.push_back(v); });

    Input::InjectText("ignored");
    engine.RunFrames(1);
    EXPECT_EQ(input->text(), "") << "unfocused fields ignore typing";

    Tap(CenterOf(field));
    EXPECT_TRUE(input->isFocused());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), field);
    Input::InjectText("关卡");
    engine.RunFrames(1);
    // Two characters are already there, so only "12" of these five fits the limit of 4. The limit
    // counts characters, not bytes: each Chinese character takes three bytes in UTF-8.
    Input::InjectText("12345");
    engine.RunFrames(1);
    EXPECT_EQ(input->text(), "关卡12") << "cut to the character limit";
    Input::InjectKey(Key::Backspace, true);
    engine.RunFrames(1);
    Input::InjectKey(Key::Backspace, false);
    EXPECT_EQ(input->text(), "关卡1");
    // One event for each edit that changed the text. The typing before the focus left none, and
    // was not kept for later either.
    EXPECT_EQ(changes, (std::vector<std::string>{"关卡", "关卡12", "关卡1"}));

    std::string ended;
    input->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    Input::InjectKey(Key::Return, true);
    engine.RunFrames(1);
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ended, "关卡1");
    EXPECT_EQ(input->textComponent->text(), "关卡1") << "no caret once the edit ends";
}

TEST_F(UiTestScene, AFocusedFieldHiddenLetsTheFocusAndTheInputMethodGo) {
    SceneObject* panel = Widget("Panel", {0.5f, 0.5f}, {0, 0}, {800, 400});
    SceneObject* field = Widget("Name", {0.5f, 0.5f}, {0, 0}, {600, 120}, panel);
    auto* input = field->AddComponent<InputField>();
    // A start value that differs from the empty text, so the check below can tell an edit that
    // ended empty from one that never ended.
    std::string ended = "-";
    input->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    Tap(CenterOf(field));
    ASSERT_TRUE(input->isFocused());
    EXPECT_TRUE(Input::textInputRequested());
    Input::InjectComposition("ni");
    engine.RunFrames(1);
    EXPECT_EQ(Input::compositionString(), "ni");

    // Focus, selection and the text input request are checked without running a frame, so hiding a
    // parent must release them at once. Only the composition string is given a frame to clear.
    panel->SetActive(false);
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "nothing holds the touches";
    EXPECT_FALSE(Input::textInputRequested());
    EXPECT_EQ(ended, "");
    engine.RunFrames(1);
    EXPECT_EQ(Input::compositionString(), "") << "the composition went with the field";
}

} // namespace
} // namespace spanfall
