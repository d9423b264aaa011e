/*
 * Builds the advert widgets once in Awake, hidden, and then runs one advert at a time on them.
 * Both kinds go through Open, which freezes game time and notes the start; Update counts down and
 * swaps the buttons; Close thaws the game and, for a rewarded video, reports whether it was
 * earned. The private kind is the state that ties these together: anything but NONE means an
 * advert is up. The banner is separate and does not stop the game.
 */
#include "game/services/AdOverlay.h"

#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace spanfall {

namespace {
SceneObject* Child(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform::Of(*o).Place(anchor, position, size);
    return o;
}

Text* Label(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size, float fontSize) {
    auto* t = Child(name, parent, {0.5f, 0.5f}, position, size)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->bold = true;
    return t;
}

Button* RoundButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color color, const std::string& label, std::function<void()> onClick) {
    SceneObject* o = Child(name, parent, anchor, position, size);
    auto* background = o->AddComponent<Image>();
    background->color = color;
    // Radius and text follow the height: a button 150 high gets corners of 45 and a font size of
    // 60.
    background->cornerRadius = size.y * 0.3f;
    auto* button = o->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(name + "Txt", *o, {}, size, size.y * 0.4f)->SetText(label);
    return button;
}
} // namespace

void AdOverlay::Awake() {
    SceneObject& root = gameObject();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortOrder = SORT_ORDER;
    canvas->coversReservedStrip = true;

    // Under the adverts' own screen, which covers it; the game's canvases lay out above it,
    // and it takes the touches that land on it, so nothing of the game is played through it.
    SceneObject* banner = Child("bannerStrip", root, {0.5f, 0}, {}, {0, BANNER_HEIGHT});
    // Child sets a single anchor point; spreading the anchors from the left edge to the right lets
    // the strip follow the canvas's width, which is why its own width is given as 0.
    RectTransform::Of(*banner).anchorMax = {1, 0};
    RectTransform::Of(*banner).anchorMin = {0, 0};
    auto* strip = banner->AddComponent<Image>();
    strip->color = {0.95f, 0.95f, 0.97f, 1};
    auto* bannerText = Label("bannerTxt", *banner, {}, {1000, 110}, 48);
    bannerText->color = {0.15f, 0.15f, 0.2f, 1};
    bannerText->SetText("广告 · Spanfall 本地测试横幅");
    banner->SetActive(false);
    bannerStrip = banner;

    SceneObject* view = SceneObject::Create("adView", &root.transform());
    RectTransform::Of(*view).Stretch();
    view->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 0.97f};
    SceneObject* poster = Child("adPoster", *view, {0.5f, 0.5f}, {0, 120}, {900, 900});
    auto* posterImage = poster->AddComponent<Image>();
    posterImage->color = {0.2f, 0.45f, 0.9f, 1};
    posterImage->cornerRadius = 60;
    posterImage->raycastTarget = false;
    adTitleTxt = Label("adTitleTxt", *poster, {0, 250}, {820, 140}, 72);
    adCountdownTxt = Label("adCountdownTxt", *poster, {0, -120}, {600, 240}, 180);
    // This button reports false and the claim button true. For an interstitial Close ignores the
    // value.
    adCloseBtn = RoundButton("adCloseBtn", *view, {1, 1}, {-110, -110}, {150, 150}, {0.35f, 0.37f, 0.42f, 1},
                             "X", [this] { Close(false); });
    adClaimBtn = RoundButton("adClaimBtn", *view, {0.5f, 0}, {0, 300}, {640, 190}, {0.27f, 0.76f, 0.38f, 1},
                             "领取奖励", [this] { Close(true); });
    view->SetActive(false);
    adView = view;
}

bool AdOverlay::ShowInterstitial() {
    if (IsShowing())
        return false;
    Open(Kind::INTERSTITIAL);
    return true;
}

bool AdOverlay::PlayRewarded(std::function<void(bool)> onClosed) {
    // Refused before the callback is stored, so the video already running keeps its own.
    if (IsShowing())
        return false;
    onRewardedClosed = std::move(onClosed);
    Open(Kind::REWARDED);
    return true;
}

void AdOverlay::ShowBanner() {
    bannerStrip->SetActive(true);
    ReserveBannerStrip();
}

void AdOverlay::ReserveBannerStrip() {
    // In pixels, so it follows the window's size on every frame.
    Canvas* canvas = GetComponent<Canvas>();
    // The banner height is in canvas units: at a scale of 1.5 its 120 units reserve 180 pixels. A
    // hidden strip reserves nothing.
    if (canvas && bannerStrip)
        UISystem::Current().SetReservedBottom(bannerStrip->activeSelf() ? BANNER_HEIGHT * canvas->Scale()
                                                                        : 0);
}

void AdOverlay::Open(Kind what) {
    kind = what;
    startedAt = Time::unscaledTime();
    // Callers make sure that no advert is showing. Opening over another one would save its 0 here,
    // and Close would then leave the game frozen.
    timeScaleBefore = Time::timeScale();
    Time::SetTimeScale(0);
    adTitleTxt->SetText(what == Kind::REWARDED ? "视频广告" : "广告");
    // A rewarded video can be abandoned from the start, while an interstitial gets its close
    // button only when the countdown ends.
    adCloseBtn->gameObject().SetActive(what == Kind::REWARDED);
    adClaimBtn->gameObject().SetActive(false);
    adView->SetActive(true);
    // Sets the countdown at once; otherwise the text left by the last advert could show until the
    // next update.
    Update();
}

void AdOverlay::Update() {
    ReserveBannerStrip();
    if (!IsShowing())
        return;
    float length = kind == Kind::REWARDED ? REWARDED_SECONDS : INTERSTITIAL_SECONDS;
    // Measured in unscaled time because the time scale is 0 meanwhile. Rounding up shows "2" with
    // 1.8 seconds left, and the text goes blank at the end instead of showing 0.
    double left = length - (Time::unscaledTime() - startedAt);
    bool over = left <= 0;
    adCountdownTxt->SetText(over ? "" : std::to_string(static_cast<int>(std::ceil(left))));
    if (!over)
        return;
    if (kind == Kind::REWARDED) {
        // Once the video has run out, claiming replaces closing, so the player can no longer lose
        // the reward with the X.
        adCloseBtn->gameObject().SetActive(false);
        adClaimBtn->gameObject().SetActive(true);
    } else {
        adCloseBtn->gameObject().SetActive(true);
    }
}

void AdOverlay::Close(bool earned) {
    if (!IsShowing())
        return;
    // Read before the state is reset on the next line.
    bool rewarded = kind == Kind::REWARDED;
    kind = Kind::NONE;
    adView->SetActive(false);
    Time::SetTimeScale(timeScaleBefore);
    if (!rewarded)
        return;
    // The state is cleared, time restored and the callback moved out before it runs, so it may
    // itself start another video without being refused or having its new callback wiped.
    auto callback = std::move(onRewardedClosed);
    onRewardedClosed = nullptr;
    if (callback)
        callback(earned);
}

} // namespace spanfall
