#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace spanfall {

/// What one burst looks like.
struct ParticleSettings {
    int count = 24;
    /// Particles start at random points within this distance of the object.
    float emissionRadius = 0.3f;
    float speedMin = 1, speedMax = 3;
    float lifetimeSeconds = 0.8f;
    /// Edge of the square billboard, in world units.
    float size = 0.12f;
    Color startColor{1, 0.9f, 0.6f, 1};
    /// The colour a particle fades to by the end of its life.
    Color endColor{1, 0.6f, 0.2f, 0};
    Vector3 gravity{0, -4, 0};
    bool playOnEnable = true;
    /// When the last particle dies the effect deactivates its own object (so pooled effects
    /// return to their pool).
    bool deactivateWhenDone = true;
};

/// A burst of small camera-facing squares, simulated on scaled time in Update.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vector3 position, velocity;
        float ageSeconds = 0;
        float lifeSeconds = 1;
    };

    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings s) : settings(s) {}
    ~ParticleEffect() override;

    ParticleSettings settings;

    /// Starts a new burst (particles of a running one are replaced).
    void Play();
    void Stop();
    bool isPlaying() const { return !live.empty(); }
    const std::vector<Particle>& particles() const { return live; }
    Color ColorOf(const Particle& p) const;

    static const std::vector<ParticleEffect*>& Active();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Random01();
    /// Non-finite settings fall back to the defaults with a log line; counts are capped.
    void SanitizeSettings();
    std::vector<Particle> live;
    uint32_t seed = 0x9e3779b9u;
};

} // namespace spanfall
