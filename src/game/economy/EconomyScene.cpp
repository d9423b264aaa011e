/*
 * Builds the economy's widgets in code and wires them to the components that drive them. Build
 * sets up the coin components and the pools' coin templates; UseCoinCounter then points both coin
 * singletons at the counter on screen. BuildCompletePanel lays out one card from the heading,
 * reward, multiplier bar and button helpers, storing the widgets the panel needs in its fields.
 * Clicks and multiplier changes come back to the panel through handles, so a callback that
 * outlives the panel does nothing.
 */
#include "game/economy/EconomyScene.h"

#include "engine/physics/RigidBody.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/construction/DrawControl.h"
#include "game/construction/Pooler.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/CoinCreator.h"
#include "game/economy/CoinImage.h"
#include "game/economy/CoinObj.h"
#include "game/flow/GameController.h"
#include "game/presentation/LevelCompletePanel.h"
#include "game/presentation/XRewardAnimEvent.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <array>
#include <string>

namespace spanfall {

namespace {
constexpr Color CARD{0.09f, 0.11f, 0.17f, 0.94f};
constexpr Color GOLD{1, 0.84f, 0.22f, 1};
constexpr Color GREEN{0.27f, 0.76f, 0.38f, 1};
constexpr Color GREY{0.36f, 0.39f, 0.46f, 1};
constexpr Vector2 MIDDLE{0.5f, 0.5f};
// Anchors are fractions of the parent's size with y counted upwards, so offsets from TOP are
// negative and offsets from BOTTOM positive to stay inside the parent.
constexpr Vector2 TOP{0.5f, 1};
constexpr Vector2 BOTTOM{0.5f, 0};

/// The multiplier bar's segments, left to right; the arrow sweeps across and back.
constexpr std::array<int, 5> MULTIPLIERS{2, 3, 4, 3, 2};
// Shared by the segments' layout and the arrow's path, which keeps the arrow over the segment
// whose multiplier is reported.
constexpr float BAR_WIDTH = 600;
// Time for one crossing; the looping clip lasts twice as long.
constexpr float SWEEP_SECONDS = 1;

SceneObject* Place(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform::Of(*o).Place(anchor, position, size);
    return o;
}

Text* Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
            float fontSize, const std::string& text, Color color = Color::White()) {
    auto* t = Place(name, parent, anchor, position, size)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->bold = true;
    t->SetText(text);
    return t;
}

Image* Icon(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& icon, Color color) {
    auto* image = Place(name, parent, anchor, position, size)->AddComponent<Image>();
    image->sprite = Sprite::Icon(icon);
    image->color = color;
    // Icons are decoration, often on top of a button, and must not catch the press meant for what
    // lies beneath.
    image->raycastTarget = false;
    return image;
}

/// A rounded button; `label` (may be null) receives its text widget.
Button* Btn(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size, Color color,
            const std::string& text, const std::string& icon, std::function<void()> onClick,
            Text** label = nullptr) {
    SceneObject* o = Place(name, parent, BOTTOM, position, size);
    auto* background = o->AddComponent<Image>();
    background->color = color;
    // The shorter side sets the rounding: a 640 by 190 button gets a radius of 57.
    background->cornerRadius = std::min(size.x, size.y) * 0.3f;
    auto* button = o->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    if (!icon.empty())
        Icon(name + "Icon", *o, MIDDLE, {}, {size.y * 0.55f, size.y * 0.55f}, icon, Color::White());
    // `label` is written only when there is a text; with an empty one the caller's pointer keeps
    // its old value, so callers start it at null.
    if (!text.empty()) {
        Text* t = Label(name + "Txt", *o, MIDDLE, {0, 0}, {size.x - 20, size.y}, size.y * 0.34f, text);
        if (label)
            *label = t;
    }
    return button;
}

// Adds a "play" state that shrinks the object from 1.8 times its size to normal in 0.35 seconds.
// No default state is set here, unlike for the arrow's sweep.
Animator* Pop(SceneObject& object) {
    auto* animator = object.AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    play.tweens.push_back(Tween::Scale({1.8f, 1.8f, 1}, {1, 1, 1}, 0.35f, Ease::OutBack));
    animator->AddState(std::move(play));
    return animator;
}

/// The arrow sweeps the bar and back; each time it crosses into a segment it reports that
/// segment's multiplier.
AnimationClip ArrowSweep() {
    AnimationClip clip;
    clip.name = "play";
    clip.loop = true;
    clip.lengthSeconds = 2 * SWEEP_SECONDS;
    // The path runs from -300 to 300 around the middle of the bar. The height of 70 matches the
    // arrow's starting position in BuildMultiplierBar; change both together.
    float half = BAR_WIDTH / 2;
    clip.tweens.push_back(Tween::Position({-half, 70, 0}, {half, 70, 0}, SWEEP_SECONDS, Ease::Linear));
    // The last argument delays the way back by one crossing, so it starts where the first tween
    // ends.
    clip.tweens.push_back(
        Tween::Position({half, 70, 0}, {-half, 70, 0}, SWEEP_SECONDS, Ease::Linear, SWEEP_SECONDS));
    const int segments = static_cast<int>(MULTIPLIERS.size());
    // Linear easing is what makes equal times mean equal distances: five segments in one second
    // give 0.2 seconds each. Another easing would make the events drift away from the arrow.
    const float perSegment = SWEEP_SECONDS / static_cast<float>(segments);
    // The first segment is reported at the start of the loop, as no border is crossed there.
    clip.events.push_back({0, XRewardAnimEvent::EVENT_NAME, 0, MULTIPLIERS[0]});
    for (int i = 1; i < segments; ++i) {
        // Border i is crossed twice. For i = 1 the arrow enters segment 1 at 0.2 seconds (3) and,
        // coming back, segment 0 at 1.8 seconds (2). Nothing is reported at the turn on the right,
        // since the arrow stays in the last segment. The events are not added in time order: 0.2,
        // 1.8, 0.4, 1.6 and so on.
        float at = perSegment * static_cast<float>(i);
        clip.events.push_back({at, XRewardAnimEvent::EVENT_NAME, 0, MULTIPLIERS[static_cast<size_t>(i)]});
        clip.events.push_back({2 * SWEEP_SECONDS - at, XRewardAnimEvent::EVENT_NAME, 0,
                               MULTIPLIERS[static_cast<size_t>(i - 1)]});
    }
    return clip;
}

// Builds two headings in the same rectangle, one for normal levels and one for the fall mode. Both
// are left active here and would overlap, so the panel gets a handle to each to show the one it
// needs.
void BuildHeader(SceneObject& card, LevelCompletePanel& panel) {
    SceneObject* normal = Place("indicatorNormalMode", card, TOP, {0, -50}, {900, 300});
    panel.lvlCompletedTxt = Label("lvlCompletedTxt", *normal, TOP, {0, -60}, {800, 110}, 80, "");
    SceneObject* strip = Place("lvlIndicator_lvlCmp", *normal, TOP, {0, -170}, {620, 100});
    for (int i = 0; i < 5; ++i) {
        // Slot centres lie 120 apart around the middle: -240, -120, 0, 120 and 240. Images and
        // texts are appended in the same order, so one index serves both lists.
        auto* slot = Place("lvlIndicatorImg_lvlCmp" + std::to_string(i), *strip, MIDDLE,
                           {-240.0f + 120.0f * static_cast<float>(i), 0}, {100, 84})
                         ->AddComponent<Image>();
        slot->cornerRadius = 18;
        slot->raycastTarget = false;
        panel.lvlIndicatorImgs_lvlCmp.push_back(slot);
        panel.lvlIndicatorTxts_lvlCmp.push_back(Label("lvlIndicatorTxt_lvlCmp" + std::to_string(i),
                                                      slot->gameObject(), MIDDLE, {}, {100, 84}, 44, ""));
    }
    panel.lvlIndicator = strip;
    panel.indicatorNormalMode = normal;
    SceneObject* fall = Place("indicatorFallMode", card, TOP, {0, -50}, {900, 300});
    panel.lvlFallCompletedTxt = Label("lvlFallCompletedTxt", *fall, TOP, {0, -60}, {800, 110}, 80, "");
    Label("fallCompletedSubTxt", *fall, TOP, {0, -180}, {800, 80}, 52, "倒塌模式", GOLD);
    panel.indicatorFallMode = fall;

    // The first star is not handed to the panel and so simply shows with the card; the other two
    // are stored for the panel to switch.
    Icon("completeStar0", card, TOP, {-200, -350}, {150, 150}, "star", GOLD);
    panel.star1 = &Icon("star1", card, TOP, {0, -330}, {170, 170}, "star", GOLD)->gameObject();
    panel.star2 = &Icon("star2", card, TOP, {200, -350}, {150, 150}, "star", GOLD)->gameObject();
}

void BuildReward(SceneObject& card, LevelCompletePanel& panel) {
    SceneObject* row = Place("rewardRow", card, TOP, {0, -530}, {600, 110});
    Icon("rewardCoinIcon", *row, {0, 0.5f}, {110, 0}, {90, 90}, "coin", GOLD);
    panel.coinTxt = Label("lvlCompCoinTxt", *row, MIDDLE, {40, 0}, {320, 110}, 80, "0", GOLD);
    Text* x = Label("xTxt", *row, {1, 0.5f}, {-40, 0}, {160, 110}, 72, "", {1, 0.45f, 0.2f, 1});
    panel.xTxt = x;
    panel.xTxtAnimator = Pop(x->gameObject());
    // The multiplier's text starts hidden and empty; its animator is already in place for when the
    // panel shows it.
    x->gameObject().SetActive(false);
    panel.x2RewardObj =
        &Label("x2RewardObj", *row, {0, 0.5f}, {-40, 0}, {110, 70}, 48, "x2", GREEN)->gameObject();
}

void BuildButtons(SceneObject& card, LevelCompletePanel& panel) {
    // The helper below turns a panel method into a click handler. It captures a handle and not the
    // raw pointer, so a click after the panel is gone is ignored.
    Handle<LevelCompletePanel> p(&panel);
    auto call = [p](void (LevelCompletePanel::*action)()) {
        return [p, action] {
            if (LevelCompletePanel* target = p.Get())
                (target->*action)();
        };
    };
    Text* claim = nullptr;
    Button* getX = Btn("getxButton", card, {0, 330}, {640, 190}, GREEN, "领取2倍", "",
                       call(&LevelCompletePanel::OnClickXButton), &claim);
    // Moves the caption up to leave room for the second line, getXTxt, on the same button. `claim`
    // is set here because the button was given a text.
    RectTransform::Of(claim->gameObject()).anchoredPosition = {0, 22};
    panel.claimXTxt = claim;
    panel.getXTxt = Label("getXTxt", getX->gameObject(), MIDDLE, {0, -50}, {600, 70}, 46, "", GOLD);
    panel.getxButton = getX;
    // Same place and size as getxButton, so only one of the two can be usable at a time.
    panel.nextBtn = Btn("nextBtn", card, {0, 330}, {640, 190}, GREEN, "下一关", "",
                        call(&LevelCompletePanel::OnClickNextButton));
    Text* decline = nullptr;
    panel.noTnxBtn = Btn("noTnxBtn", card, {0, 130}, {420, 150}, GREY, "领取", "",
                         call(&LevelCompletePanel::OnClickNoThanksButton), &decline);
    panel.noTnxBtnTxt = decline;
    ScreenWidgets::IconBtn("lvlCompRetryBtn", card, BOTTOM, {-350, 130}, {150, 150}, GREY, "ring", "重来",
                           call(&LevelCompletePanel::OnClickRetryButton));
    // The controller is looked up at the click, so it need not exist while the panel is being
    // built.
    ScreenWidgets::IconBtn("lvlCompHomeBtn", card, BOTTOM, {350, 130}, {150, 150}, GREY, "arrow_left", "主页",
                           [] { GameController::Instance()->MainMenu(); });
}

/// The rain's running count, large over the play field; empty outside a rain.
void BuildRainCount(CoinCreator& creator) {
    SceneObject* canvas = SceneObject::Create("CoinRainHud");
    canvas->AddComponent<Canvas>()->sortOrder = 4;
    // Below the budget bar and its cost, which stay shown during the rain.
    creator.coinCountTxt = Label("coinCountTxt", *canvas, TOP, {0, -640}, {600, 140}, 110, "", GOLD);
}
} // namespace

void EconomyScene::Build() {
    SceneObject::Create("CoinControl")->AddComponent<CoinControl>();
    auto* creator = SceneObject::Create("CoinCreator")->AddComponent<CoinCreator>();
    BuildRainCount(*creator);
    // The pools must already exist, as the manager is used without a check; a single pool that is
    // unset is skipped.
    PoolerManager* pools = PoolerManager::Instance();
    if (Pooler* coins = pools->coinObjectPooler.Get())
        coins->_template.With(
            [](SceneObject& o) { o.AddComponent<CoinObj>()->_rigidbody = o.GetComponent<RigidBody>(); });
    if (Pooler* images = pools->coinImagePooler.Get())
        images->_template.With([](SceneObject& o) { o.AddComponent<CoinImage>(); });
}

EconomyScene::MultiplierBar EconomyScene::BuildMultiplierBar(SceneObject& card, Vector2 position,
                                                             std::function<void(int)> changed) {
    SceneObject* bar = Place("xWithArrow", card, TOP, position, {BAR_WIDTH, 90});
    const float width = BAR_WIDTH / static_cast<float>(MULTIPLIERS.size());
    for (size_t i = 0; i < MULTIPLIERS.size(); ++i) {
        // Centre of segment i, measured from the bar's middle: with a width of 120 the first lies
        // at -300 + 60 = -240 and the third at 0. The drawn width is 6 less, which leaves gaps
        // between neighbours.
        float x = -BAR_WIDTH / 2 + width * (static_cast<float>(i) + 0.5f);
        auto* segment = Place("xSegment" + std::to_string(i), *bar, MIDDLE, {x, 0}, {width - 6, 90})
                            ->AddComponent<Image>();
        // Maps the multipliers 2, 3 and 4 to 0, 0.5 and 1, from blue to orange. A value outside 2
        // to 4 would need another scale here.
        float warmth = static_cast<float>(MULTIPLIERS[i] - 2) / 2;
        segment->color = Color::Lerp({0.3f, 0.55f, 0.95f, 1}, {1, 0.45f, 0.2f, 1}, warmth);
        segment->cornerRadius = 18;
        segment->raycastTarget = false;
        Label("xSegmentTxt" + std::to_string(i), segment->gameObject(), MIDDLE, {}, {width, 90}, 44,
              "x" + std::to_string(MULTIPLIERS[i]));
    }
    Image* arrow = Icon("xArrow", *bar, MIDDLE, {-BAR_WIDTH / 2, 70}, {70, 70}, "arrow_down", Color::White());
    auto* animator = arrow->gameObject().AddComponent<Animator>();
    animator->AddState(ArrowSweep());
    animator->defaultState = "play";
    // Sits on the same object as the animator whose clip names its event.
    arrow->gameObject().AddComponent<XRewardAnimEvent>()->changedEvent.AddListener(std::move(changed));
    return {bar, animator};
}

void EconomyScene::UseCoinCounter(Text& coinTxt, SceneObject& coinIcon) {
    // Both singletons are used without a check, so Build, which adds them, has to come first.
    CoinControl::Instance()->coinTxt = &coinTxt;
    CoinCreator::Instance()->coinRootImageTrans = &coinIcon;
}

LevelCompletePanel* EconomyScene::BuildCompletePanel(SceneObject& completeView, SceneObject* coinIcon) {
    SceneObject* root = SceneObject::Create("levelCompletePanel", &completeView.transform());
    RectTransform::Of(*root).Stretch();
    auto* panel = root->AddComponent<LevelCompletePanel>();
    SceneObject* card = Place("levelCompleteCard", *root, MIDDLE, {0, -40}, {940, 1400});
    auto* background = card->AddComponent<Image>();
    background->color = CARD;
    background->cornerRadius = 48;
    // Rows are placed by hand from the card's top: heading at 50, stars near 350, reward at 530,
    // multiplier bar at 720. Buttons count from the bottom, so 330 up is 1070 below the top of the
    // 1400 high card. A taller row means moving the ones after it.
    BuildHeader(*card, *panel);
    BuildReward(*card, *panel);
    Handle<LevelCompletePanel> target(panel);
    MultiplierBar multiplier = BuildMultiplierBar(*card, {0, -720}, [target](int value) {
        if (LevelCompletePanel* p = target.Get())
            p->XChanged(value);
    });
    panel->xWithArrow = multiplier.bar;
    panel->xRewardAnimator = multiplier.arrow;
    BuildButtons(*card, *panel);
    // The play field's two stars are read here once, so DrawControl must exist and have them set
    // before the panel is built.
    DrawControl* drawing = DrawControl::Instance();
    panel->star1GP = drawing->star1;
    panel->star2GP = drawing->star2;
    panel->coinRootImageTrans = coinIcon;
    return panel;
}

} // namespace spanfall
