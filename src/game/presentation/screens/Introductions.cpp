#include "game/presentation/screens/Introductions.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/presentation/ConfettiRain.h"
#include "game/presentation/Tutorial.h"
#include "game/presentation/TutorialPanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <array>

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// The introduced button: a tap that closes the introduction on it presses it too, so the
/// player does not have to tap the button the arrow shows twice.
void PressIfUnder(const std::string& buttonName) {
    Button* button = buttonName.empty() ? nullptr : UI::FindWidget<Button>(buttonName);
    if (!button || !button->gameObject().activeInHierarchy() || !button->interactable)
        return;
    const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
    if (rect && rect->screenRect().Contains(Input::pointerPosition()))
        button->Click();
}

/// A full-screen dimmed overlay with a message and an arrow pointing at `arrowAt` (from
/// `arrowAnchor`, the introduced widget's own anchor, so it points right on any window);
/// any tap closes it.
SceneObject* Intro(SceneObject& canvas, const std::string& name, const std::string& message,
                   Vector2 arrowAnchor, Vector2 arrowAt, const std::string& introduced) {
    SceneObject* overlay = W::Screen(name, canvas, W::DIM);
    Handle<SceneObject> self(overlay);
    // The hand tapping the introduced button goes with the overlay.
    Button* close = W::Btn(name + "CloseBtn", *overlay, {0.5f, 0.5f}, {}, {1080, 1920}, {0, 0, 0, 0}, "", "",
                           [self, introduced] {
                               if (self)
                                   self->SetActive(false);
                               if (Tutorial* hand = ViewControl::Instance()->tutorialOnLevel.Get())
                                   hand->IronBeamSelected();
                               PressIfUnder(introduced);
                           });
    RectTransform::Of(close->gameObject()).Stretch();
    W::Label(name + "Txt", *overlay, {0.5f, 0.5f}, {0, 200}, {960, 260}, 64, message, W::GOLD)->bold = true;
    W::Icon(name + "Arrow", *overlay, arrowAnchor, arrowAt, {130, 130}, "arrow_down", W::GOLD);
    overlay->SetActive(false);
    return overlay;
}

SceneObject* TutorialPages(SceneObject& canvas) {
    SceneObject* screen = W::Screen("tutorialView", canvas, W::DIM);
    auto* panel = screen->AddComponent<TutorialPanel>();
    const std::array<const char*, 3> pages{"从一个结点拖到另一个结点,搭一根横梁。",
                                           "每根横梁都要花钱。用得越少,星星越多!",
                                           "准备好了就按 GO,看看你的桥能不能撑住。"};
    Handle<TutorialPanel> self(panel);
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string name = "tutorialPage" + std::to_string(i);
        SceneObject* page = W::Card(*screen, {940, 900}, "教程", "", nullptr);
        page->name = name;
        W::Label(name + "Txt", *page, {0.5f, 0.5f}, {0, 40}, {800, 400}, 60, pages[i]);
        W::Btn(name + "NextBtn", *page, {0.5f, 0}, {0, 150}, {520, 170}, W::GREEN,
               i + 1 < pages.size() ? "下一步" : "开始建造", "arrow_right", [self] {
                   if (self)
                       self->Next();
               });
        panel->tutorials.push_back(page);
    }
    // Under the page, between it and the play buttons: the top right belongs to the coins.
    W::Btn("tutorialSkipBtn", *screen, {0.5f, 0.5f}, {0, -560}, {300, W::TOUCH}, W::GREY, "跳过", "", [self] {
        if (self)
            self->Skip();
    });
    screen->SetActive(false);
    return screen;
}

SceneObject* Confetti(SceneObject& canvas) {
    SceneObject* confetti = W::Screen("confetti", canvas, {0, 0, 0, 0});
    auto* rain = confetti->AddComponent<ConfettiRain>();
    rain->colours = {W::GOLD, W::GREEN, W::BLUE, W::RED, {1, 1, 1, 1}};
    rain->shapes = {"star", "circle", "heart"};
    for (int i = 0; i < 28; ++i)
        rain->pieces.push_back(
            W::Icon("confettiPiece" + std::to_string(i), *confetti, {0, 1}, {}, {44, 44}, "star"));
    confetti->SetActive(false);
    return confetti;
}
} // namespace

void Introductions::Build(SceneObject& canvas, ViewControl& view) {
    view.tutorialView = TutorialPages(canvas);
    // Above the iron button (bottom centre), the super beam counter (bottom right) and the
    // free-drawing toggle (bottom centre).
    view.ironBeamIntro =
        Intro(canvas, "ironBeamIntro", "新横梁:钢铁!\n比木头更结实。", {0.5f, 0}, {-80, 560}, "ironBeamBtn");
    view.superBeamIntro = Intro(canvas, "superBeamIntro", "超级横梁!\n几乎不会断。", {1, 0}, {-85, 700}, "");
    view.drawIntro = Intro(canvas, "drawIntro", "自由绘制:\n用手指画出任意形状的横梁。", {0.5f, 0},
                           {425, 550}, "drawToggle");
    view.confetti = Confetti(canvas);
}

} // namespace spanfall
