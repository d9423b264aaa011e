/*
 * Scatters a fixed set of images on each enable and moves them by hand every frame. OnEnable draws
 * a random start and rates for each piece, Update lowers it, and Place turns that state into a
 * position and a scale. Flakes and pieces share an index, so the piece list must not shrink while
 * the rain is showing.
 */
#include "game/presentation/ConfettiRain.h"

#include "engine/time/Clock.h"

#include <cmath>

namespace spanfall {

namespace {
constexpr float SWAY_UNITS = 40;
// In canvas units below the top. The slowest, highest flake needs (2600 + 80) / 380, about 7 s, to
// get there.
constexpr float BELOW_THE_SCREEN = 2600;
} // namespace

void ConfettiRain::OnEnable() {
    // A new pattern on every win: the show count and the moment mix into the seed.
    ++shows;
    // The unsigned product wraps round on overflow, which is well defined and harmless for a seed.
    generator.seed(shows * 2654435761u + static_cast<uint32_t>(Time::unscaledTime() * 1000.0f));
    elapsed = 0;
    flakes.assign(pieces.size(), {});
    for (size_t i = 0; i < pieces.size(); ++i) {
        auto pick = [this](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(generator);
        };
        Flake& f = flakes[i];
        f.x = pick(0.03f, 0.97f);
        // Negative values start above the top edge, so the pieces do not arrive in one row.
        f.y = pick(-80, 520);
        f.speed = pick(380, 720);
        f.swayPhase = pick(0, 6.2832f);
        f.swayRate = pick(1.5f, 3.5f);
        f.flipRate = pick(2, 6);
        if (Image* image = pieces[i].Get()) {
            if (!colours.empty())
                image->color = colours[generator() % colours.size()];
            if (!shapes.empty())
                image->sprite.icon = shapes[generator() % shapes.size()];
            // Place switched this piece off when it left the screen last time.
            image->gameObject().SetActive(true);
        }
        Place(i);
    }
}

void ConfettiRain::Update() {
    float dt = Time::deltaTime();
    elapsed += dt;
    for (size_t i = 0; i < flakes.size(); ++i) {
        flakes[i].y += flakes[i].speed * dt;
        Place(i);
    }
}

void ConfettiRain::Place(size_t i) {
    Image* image = pieces[i].Get();
    if (!image)
        return;
    const Flake& f = flakes[i];
    if (f.y > BELOW_THE_SCREEN) {
        image->gameObject().SetActive(false);
        return;
    }
    RectTransform& rect = RectTransform::Of(image->gameObject());
    rect.anchorMin = rect.anchorMax = {f.x, 1};
    rect.pivot = {0.5f, 0.5f};
    // The anchor sits on the top edge, where canvas y points up, so the fall distance is negated.
    rect.anchoredPosition = {SWAY_UNITS * std::sin(f.swayPhase + f.swayRate * elapsed), -f.y};
    // A flat piece turning over: its width shrinks and grows.
    float flip = std::cos(f.flipRate * elapsed);
    // The floor of 0.15 keeps a piece seen edge-on from vanishing.
    image->transform().SetLocalScale({std::max(0.15f, std::fabs(flip)), 1, 1});
}

} // namespace spanfall
