#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace spanfall {

/// The local kit's adverts in the window. An interstitial covers the game with a countdown
/// and can be closed once it has run out; a rewarded video counts down and pays only when
/// the player waits to the end (closing early earns nothing); the banner is a strip at the
/// bottom that stays once shown and keeps the game's screens above it. While an advert covers the game, game
/// time stands still. Countdowns run on real time. One advert at a time: a request while one shows is
/// dropped.
class AdOverlay : public Component {
public:
    static constexpr float INTERSTITIAL_SECONDS = 3;
    static constexpr float REWARDED_SECONDS = 5;
    /// Over every screen of the game.
    static constexpr int SORT_ORDER = 50;
    /// The banner strip's height in canvas units.
    static constexpr float BANNER_HEIGHT = 120;

    /// Builds its canvas and widgets under its own object.
    void Awake() override;
    void Update() override;

    bool IsShowing() const { return kind != Kind::NONE; }
    /// False when another advert is showing (the request is dropped). The placement stays
    /// with the kit: a player sees the advert, not which moment asked for it.
    bool ShowInterstitial();
    /// `onClosed(earned)` runs when the player closes it; false when another advert shows.
    bool PlayRewarded(std::function<void(bool)> onClosed);
    void ShowBanner();

    Handle<SceneObject> adView, bannerStrip;
    Handle<Text> adTitleTxt, adCountdownTxt;
    Handle<Button> adCloseBtn, adClaimBtn;

private:
    enum class Kind { NONE, INTERSTITIAL, REWARDED };
    void Open(Kind what);
    void ReserveBannerStrip();
    void Close(bool earned);

    Kind kind = Kind::NONE;
    double startedAt = 0;
    float timeScaleBefore = 1;
    std::function<void(bool)> onRewardedClosed;
};

} // namespace spanfall
