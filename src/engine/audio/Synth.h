#pragma once

#include <cstdint>
#include <vector>

namespace spanfall {

/// A tiny additive synthesiser that writes layered tones and noise into one buffer; the
/// sound bank composes every game sound from it. Deterministic: the noise comes from a
/// seeded generator, so a clip is the same on every run.
class Synth {
public:
    /// Square and saw are band-limited (only harmonics below half the sample rate), so high
    /// notes do not alias.
    enum class Wave { Sine, Triangle, Square, Saw };

    /// How a layer's loudness moves: a linear rise over `attackSeconds`, then an
    /// exponential fall with the given rate per second (0 holds the level).
    struct Envelope {
        float attackSeconds = 0.002f;
        float decayPerSecond = 8;
    };

    struct Tone {
        float startSeconds = 0;
        float durationSeconds = 0.1f;
        float startHz = 440;
        float endHz = 440; ///< glides exponentially from startHz
        Wave wave = Wave::Sine;
        float gain = 0.5f;
        Envelope envelope{};
    };

    struct Noise {
        float startSeconds = 0;
        float durationSeconds = 0.1f;
        float lowpassHz = 4000; ///< one-pole low-pass on white noise
        float highpassHz = 0;   ///< one-pole high-pass after it (0: none)
        float gain = 0.5f;
        Envelope envelope{};
    };

    Synth(float lengthSeconds, uint32_t seed);

    Synth& Add(const Tone& tone);
    Synth& Add(const Noise& noise);
    /// Multiplies the whole buffer by 1 - depth * (0.5 - 0.5 cos(2 pi t / periodSeconds)).
    Synth& Tremolo(float periodSeconds, float depth);
    /// Makes the end flow into the start: the last `seconds` are blended into the first ones
    /// and cut off, so that a looping voice has no click at the seam.
    Synth& MakeLoopable(float seconds);

    /// Scales the buffer so that its loudest sample is `peak`, and returns it.
    std::vector<float> Finish(float peak = 0.9f);

private:
    float NextNoise();
    static float Gain(const Envelope& e, float t, float duration);

    std::vector<float> buffer;
    uint32_t state;
};

} // namespace spanfall
