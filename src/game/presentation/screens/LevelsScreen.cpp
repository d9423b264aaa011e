/*
 * Fills the card of the level selection view with a paged scroll view, two arrows and a popup, and
 * connects them to a LevelsPanel through its public fields. Build runs the wiring once; section
 * pages come later, when the panel calls the sectionTemplate function it was given. Showing the
 * view fires an enable event, which defers the panel's own preparation through Invoke. Callbacks
 * keep a Handle to their target and test it on use, because they can be called long after Build
 * has returned.
 */
#include "game/presentation/screens/LevelsScreen.h"

#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/EnableEvent.h"
#include "game/presentation/LevelsPanel.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using W = ScreenWidgets;
const Vector2 TOP{0.5f, 1};
const Vector2 MIDDLE{0.5f, 0.5f};
constexpr float BTN = 150;
// Distance between the centres of neighbouring buttons: 172 - 150 leaves a gap of 22.
constexpr float STEP = 172;

Animator* ButtonAnimations(SceneObject& o) {
    auto* animator = o.AddComponent<Animator>();
    AnimationClip show{"show", {Tween::Scale({0, 0, 1}, {1, 1, 1}, 0.18f, Ease::OutBack)}, {}};
    AnimationClip hide{"hide", {Tween::Scale({1, 1, 1}, {0, 0, 1}, 0.12f)}, {}};
    // Start and end are both zero and so is the duration, so this state puts the button at no size
    // at once, without a visible shrink.
    AnimationClip invisible{"invisible", {Tween::Scale({0, 0, 1}, {0, 0, 1}, 0)}, {}};
    for (AnimationClip* clip : {&show, &hide, &invisible})
        animator->AddState(*clip);
    return animator;
}

LvlBtn* LevelButton(SceneObject& parent, const std::string& name, Vector2 at, int index, bool isMain) {
    // No click callback yet: the handler needs the LvlBtn, which can only be added once the
    // button's object exists.
    Button* button = W::Btn(name, parent, TOP, at, {BTN, BTN}, W::GREY, "", "", nullptr);
    SceneObject& o = button->gameObject();
    auto* btn = o.AddComponent<LvlBtn>();
    btn->index = index;
    btn->isMainBtn = isMain;
    btn->button = button;
    btn->_animator = ButtonAnimations(o);
    btn->lockObj = &W::Icon(name + "Lock", o, MIDDLE, {}, {70, 70}, "lock")->gameObject();
    Text* number = W::Label(name + "Txt", o, MIDDLE, {0, 8}, {BTN, 90}, 64, std::to_string(index));
    number->bold = true;
    btn->lvlTxtObj = &number->gameObject();
    // The check and the play mark share one corner and offset, so they would overlap if both were
    // shown.
    btn->correctObj = &W::Icon(name + "Correct", o, {1, 0}, {-8, 8}, {48, 48}, "check")->gameObject();
    btn->playObj = &W::Icon(name + "Play", o, {1, 0}, {-8, 8}, {44, 44}, "play")->gameObject();
    Handle<LvlBtn> handle(btn);
    button->onClick.AddListener([handle] {
        if (handle)
            handle->OnClick();
    });
    // Set last, once the lock, number and mark objects are assigned; a button stays locked until
    // the panel side gives it another state.
    btn->SetState(LvlBtnState::LOCK);
    return btn;
}

/// One section page, as the panel copies it once per section.
LevelTab* SectionPage(Transform& parent) {
    SceneObject* page = SceneObject::Create("levelTab", &parent);
    RectTransform::Of(*page);
    auto* tab = page->AddComponent<LevelTab>();

    SceneObject* title = W::Place("tabTitle", *page, TOP, {0, -10}, {900, 110});
    tab->titleBg = title->AddComponent<Image>();
    tab->titleBg->cornerRadius = 30;
    tab->tabNameTxt = W::Label("tabNameTxt", *title, MIDDLE, {}, {880, 100}, 56, "");
    tab->tabNameTxt->bold = true;

    // Parent of both button groups, so switching this one object hides or shows them together.
    SceneObject* content = W::Place("lockedSection", *page, TOP, {0, -150}, {940, 1000});
    tab->lockedSection = content;
    for (int p = 0; p < LevelTab::MAIN_BUTTONS; ++p) {
        const int column = p % 5, row = p / 5;
        // Five columns centred on column 2, rows growing downwards. For p = 7: column 2, row 1, so
        // x = 0 and y = -20 - 172 = -192.
        Vector2 at{(static_cast<float>(column) - 2) * STEP, -20 - static_cast<float>(row) * STEP};
        tab->lvlBtns.push_back(LevelButton(*content, "lvlBtn" + std::to_string(p + 1), at, p + 1, true));
    }
    SceneObject* fall = W::Place("fallGroup", *content, TOP, {0, -390}, {900, 470});
    tab->fallBg = fall->AddComponent<Image>();
    tab->fallBg->color = W::GREY;
    tab->fallBg->cornerRadius = 36;
    W::Label("fallGroupTxt", *fall, TOP, {0, -15}, {860, 70}, 48, "倒塌模式");
    for (int p = 0; p < LevelTab::FALL_BUTTONS; ++p) {
        const int column = p % 4, row = p / 4;
        // Four columns have their centre between two buttons, hence 1.5. For p = 5: column 1, row
        // 1, so x = -0.5 * 172 = -86 and y = -95 - 172 = -267.
        Vector2 at{(static_cast<float>(column) - 1.5f) * STEP, -95 - static_cast<float>(row) * STEP};
        // Appended after the main buttons, so the first fall button sits at lvlBtns[MAIN_BUTTONS].
        // Its index starts again at 1; only isMain = false tells it from the main button with the
        // same number.
        tab->lvlBtns.push_back(LevelButton(*fall, "fallBtn" + std::to_string(p + 1), at, p + 1, false));
    }
    tab->fallLockTxt = &W::Label("fallLockTxt", *fall, {0.5f, 0}, {0, 10}, {860, 50}, 36,
                                 "打开下一章节后开放", {1, 1, 1, 0.8f})
                            ->gameObject();

    // The condition text and the unlock button are children of the page, not of lockedSection, so
    // they can stay visible over the same area while that section is hidden.
    tab->unlockConditionTxt = W::Label("unlockConditionTxt", *page, TOP, {0, -380}, {900, 100}, 58, "");
    Handle<LevelTab> handle(tab);
    tab->unlockBtn =
        &W::Btn("unlockBtn", *page, TOP, {0, -560}, {620, W::TOUCH}, W::ORANGE, "看视频解锁", "play",
                [handle] {
                    if (handle)
                        handle->OnClickUnlock();
                })
             ->gameObject();
    return tab;
}

// Builds the popup inside the panel view, so it is hidden along with it. The title and both
// section texts start empty and are handed to the component to fill: the earlier section goes left
// of the arrow, the current one right.
SectionUnlockPopup* Popup(SceneObject& panelView) {
    SceneObject* screen = W::Screen("sectionUnlockPopup", panelView, W::DIM);
    auto* popup = screen->AddComponent<SectionUnlockPopup>();
    Handle<SectionUnlockPopup> handle(popup);
    auto close = [handle] {
        if (handle)
            handle->Close();
    };
    SceneObject* card = W::Card(*screen, {860, 640}, "", "", nullptr);
    popup->titleTxt = W::Label("sectionUnlockTitle", *card, TOP, {0, -110}, {800, 110}, 64, "", W::GOLD);
    popup->titleTxt->bold = true;
    popup->beforeSectionTxt = W::Label("beforeSectionTxt", *card, MIDDLE, {-200, 20}, {160, 160}, 110, "");
    W::Icon("sectionArrow", *card, MIDDLE, {0, 20}, {110, 110}, "arrow_right", W::GOLD);
    popup->currentSectionTxt = W::Label("currentSectionTxt", *card, MIDDLE, {200, 20}, {160, 160}, 110, "");
    W::Btn("sectionUnlockOkBtn", *card, {0.5f, 0}, {0, 70}, {420, W::TOUCH}, W::GREEN, "好的", "check",
           close);
    screen->SetActive(false);
    return popup;
}
} // namespace

void LevelsScreen::Build(SceneObject& panelView) {
    SceneObject* card = nullptr;
    // The card is found by name among the direct children: a view called "levelsPanelView" needs a
    // child "levelsPanelViewCard". Without it Build returns before creating anything.
    for (Transform* child : panelView.transform().children())
        if (child->gameObject().name == panelView.name + "Card")
            card = &child->gameObject();
    if (!card)
        return;
    // Created without a parent, so hiding panelView does not deactivate the panel with it.
    auto* panel = SceneObject::Create("LevelsPanel")->AddComponent<LevelsPanel>();

    SceneObject* book = W::Place("levelsScroll", *card, TOP, {0, -220}, {940, 1080});
    auto* touchArea = book->AddComponent<Image>();
    // Fully transparent: the image draws nothing and only gives the whole book area a surface to
    // touch, gaps between buttons included.
    touchArea->color = {0, 0, 0, 0};
    auto* view = book->AddComponent<PagedScrollView>();
    SceneObject* pages = SceneObject::Create("tabParent", &book->transform());
    RectTransform::Of(*pages);
    view->content = &RectTransform::Of(*pages);
    panel->scrollSnapRect = view;
    panel->tabParent = pages;
    // Captures nothing, so the panel can keep calling it after Build returns.
    panel->sectionTemplate = [](Transform& parent) { return SectionPage(parent); };
    panel->tabColors = {W::GREEN, W::BLUE, W::ORANGE, {0.1f, 0.62f, 0.66f, 1}, {0.6f, 0.35f, 0.85f, 1},
                        W::RED};

    Handle<PagedScrollView> v(view);
    W::IconBtn("levelsPrevBtn", *card, {0, 0}, {110, 40}, {W::TOUCH, W::TOUCH}, W::GREY, "arrow_left", "上页",
               [v] {
                   if (v)
                       v->Previous();
               });
    W::IconBtn("levelsNextBtn", *card, {1, 0}, {-110, 40}, {W::TOUCH, W::TOUCH}, W::GREY, "arrow_right",
               "下页", [v] {
                   if (v)
                       v->Next();
               });

    // Made after the card, as a later child of the view, so it is drawn over it.
    panel->sectionUnlockPopup = Popup(panelView);
    Handle<LevelsPanel> p(panel);
    // Later in the same frame: while the panel's own activation runs, its pages are not
    // active yet, and their buttons could neither pop in nor be revealed.
    panelView.AddComponent<EnableEvent>()->enableEvent.AddListener([p] {
        // Tested here and again inside the deferred call, since the panel may be gone by the time
        // that runs.
        if (p)
            p->Invoke("PanelOnEnable", 0, [p] {
                if (p)
                    p->PanelOnEnable();
            });
    });
}

} // namespace spanfall
