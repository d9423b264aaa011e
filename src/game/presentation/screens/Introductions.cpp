#include "game/presentation/screens/Introductions.h"

#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Tutorial.h"
#include "game/presentation/TutorialPanel.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <array>

namespace spanfall {

namespace {
using W = ScreenWidgets;

/// A full-screen overlay with a message and an arrow pointing at `arrowAt`; any tap closes it.
SceneObject* Intro(SceneObject& canvas, const std::string& name, const std::string& message,
                   Vector2 arrowAt) {
    SceneObject* overlay = W::Screen(name, canvas, {0, 0, 0, 0});
    Handle<SceneObject> self(overlay);
    // The hand tapping the introduced button goes with the overlay.
    Button* close =
        W::Btn(name + "CloseBtn", *overlay, {0.5f, 0.5f}, {}, {1080, 1920}, W::DIM, "", "", [self] {
            if (self)
                self->SetActive(false);
            if (Tutorial* hand = ViewControl::Instance()->tutorialOnLevel.Get())
                hand->IronBeamSelected();
        });
    RectTransform::Of(close->gameObject()).Stretch();
    W::Label(name + "Txt", *overlay, {0.5f, 0.5f}, {0, 200}, {960, 260}, 64, message, W::GOLD)->bold = true;
    W::Icon(name + "Arrow", *overlay, {0, 0}, arrowAt, {130, 130}, "arrow_down", W::GOLD);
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
    const std::array<Color, 4> colours{W::GOLD, W::GREEN, W::BLUE, W::RED};
    for (int i = 0; i < 16; ++i) {
        float x = 60.0f + 64.0f * static_cast<float>(i);
        float y = -140.0f - static_cast<float>((i * 137) % 380);
        W::Icon("confettiPiece" + std::to_string(i), *confetti, {0, 1}, {x, y}, {44, 44},
                i % 2 ? "star" : "circle", colours[static_cast<size_t>(i) % colours.size()]);
    }
    auto* pop = confetti->AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    play.tweens.push_back(Tween::Scale({0.2f, 0.2f, 1}, {1, 1, 1}, 0.4f, Ease::OutBack));
    pop->AddState(std::move(play));
    pop->defaultState = "play";
    confetti->SetActive(false);
    return confetti;
}
} // namespace

void Introductions::Build(SceneObject& canvas, ViewControl& view) {
    view.tutorialView = TutorialPages(canvas);
    view.ironBeamIntro = Intro(canvas, "ironBeamIntro", "新横梁:钢铁!\n比木头更结实。", {395, 560});
    view.superBeamIntro = Intro(canvas, "superBeamIntro", "超级横梁!\n几乎不会断。", {865, 700});
    view.drawIntro = Intro(canvas, "drawIntro", "自由绘制:\n用手指画出任意形状的横梁。", {900, 550});
    view.confetti = Confetti(canvas);
}

} // namespace spanfall
