/*
 * Simulates short bursts of particles on the CPU. Play cleans the settings and fills the live list
 * in one go, Update moves and ages the particles until the list is empty, and ColorOf gives each
 * one's colour from its age. Enabled effects sit in a shared list that Active exposes.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
std::vector<ParticleEffect*>& Effects() {
    static std::vector<ParticleEffect*> enabled;
    return enabled;
}
uint32_t nextSeed = 12345;
} // namespace

ParticleEffect::~ParticleEffect() {
    std::erase(Effects(), this);
}

// Cosmetic only: particles draw from their own generator so they never shift the game's
// seeded sequence.
float ParticleEffect::Random01() {
    // Xorshift steps: the state must not be zero, or it would stay zero for good.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    // The low 24 bits fit a float exactly; the result runs from 0 to 1, both included.
    return static_cast<float>(seed & 0xffffffu) / static_cast<float>(0xffffff);
}

void ParticleEffect::Play() {
    // Each burst moves the shared seed on, so effects differ from one another. Setting the lowest
    // bit keeps the state from being zero.
    seed = (nextSeed += 0x6d2b79f5u) | 1u;
    live.clear();
    Vector3 origin = transform().position();
    // Must come before count and lifetime are read below.
    SanitizeSettings();
    int count = settings.count;
    float lifetime = settings.lifetimeSeconds;
    for (int i = 0; i < count; ++i) {
        // A uniform direction, then a point within the emission radius along it.
        float z = Random01() * 2 - 1;
        float angle = Random01() * 6.2831853f;
        // A uniform height z with a uniform angle spreads directions evenly over the sphere; the
        // max guards the root against rounding below zero.
        float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        Vector3 dir{ring * std::cos(angle), z, ring * std::sin(angle)};
        // The cube root fills the ball evenly. Half the radius encloses an eighth of the volume,
        // and a draw of 0.125 lands exactly there.
        float radius = settings.emissionRadius * std::cbrt(Random01());
        float speed = Mathf::LerpUnclamped(settings.speedMin, settings.speedMax, Random01());
        // Lives vary from 70 to 100 percent of the setting, so a 2 second burst fades out between
        // 1.4 and 2 seconds.
        live.push_back({origin + dir * radius, dir * speed, 0, lifetime * (0.7f + 0.3f * Random01())});
    }
}

void ParticleEffect::SanitizeSettings() {
    ParticleSettings defaults;
    bool fixed = false;
    auto finite = [&](float& value, float fallback) {
        if (!std::isfinite(value)) {
            value = fallback;
            fixed = true;
        }
    };
    finite(settings.emissionRadius, defaults.emissionRadius);
    finite(settings.speedMin, defaults.speedMin);
    finite(settings.speedMax, defaults.speedMax);
    finite(settings.lifetimeSeconds, defaults.lifetimeSeconds);
    finite(settings.size, defaults.size);
    if (!settings.gravity.IsFinite()) {
        settings.gravity = defaults.gravity;
        fixed = true;
    }
    if (fixed)
        Log::Warning("ParticleEffect on '" + gameObject().name +
                     "': non-finite settings replaced by defaults");
    settings.count = std::clamp(settings.count, 0, 10000);
    // Keeps every particle's life above zero, since ColorOf divides by it.
    settings.lifetimeSeconds = std::max(0.01f, settings.lifetimeSeconds);
}

void ParticleEffect::Stop() {
    live.clear();
}

Color ParticleEffect::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, Mathf::Clamp01(p.ageSeconds / p.lifeSeconds));
}

const std::vector<ParticleEffect*>& ParticleEffect::Active() {
    return Effects();
}

void ParticleEffect::OnEnable() {
    if (std::find(Effects().begin(), Effects().end(), this) == Effects().end())
        Effects().push_back(this);
    if (settings.playOnEnable)
        Play();
}

void ParticleEffect::OnDisable() {
    std::erase(Effects(), this);
    live.clear();
}

void ParticleEffect::Update() {
    if (live.empty())
        return;
    float dt = Time::deltaTime();
    for (Particle& p : live) {
        // Velocity is updated before position. From rest with gravity -10 and a step of 0.1,
        // velocity becomes -1 and the particle drops 0.1 in that same step.
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.ageSeconds += dt;
    }
    std::erase_if(live, [](const Particle& p) { return p.ageSeconds >= p.lifeSeconds; });
    // Reached only in the update where the last particle expires; after Stop the early return
    // above skips it, so the object stays active.
    if (live.empty() && settings.deactivateWhenDone)
        gameObject().SetActive(false);
}

} // namespace spanfall
