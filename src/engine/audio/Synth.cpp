/*
 * Renders tones and filtered noise and sums them into one buffer. Each Add lays a layer over what
 * is there; Tremolo and MakeLoopable then rework the buffer as it stands, so the order of calls
 * shapes the result. Finish comes last, because it moves the buffer out of the object.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spanfall {

namespace {
constexpr float RATE = static_cast<float>(AudioClip::SAMPLE_RATE);
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
// A layer fades out over its last few milliseconds so that a cut never clicks.
constexpr float RELEASE_SECONDS = 0.004f;

// Square and saw as sums of their harmonics below the Nyquist frequency: a naive edge holds
// every harmonic, and those above half the sample rate fold back as off-key whistles. The
// sines of the harmonics come from the recurrence sin(kx) = 2 cos(x) sin((k-1)x) - sin((k-2)x).
float BandLimited(Synth::Wave wave, float p, float hz) {
    // At 1318.5 Hz this gives 16 harmonics, of which a square uses the 8 odd ones. A pitch of zero
    // or less gives none, hence silence.
    const int harmonics = hz > 0 ? static_cast<int>((RATE * 0.5f - 1.0f) / hz) : 0;
    const float x = TWO_PI * p;
    const float twoCos = 2.0f * std::cos(x);
    float previous = 0, current = std::sin(x), sum = 0;
    for (int k = 1; k <= harmonics; ++k) {
        if (wave == Synth::Wave::Saw || k % 2 == 1)
            sum += current / static_cast<float>(k);
        float next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    const float pi = std::numbers::pi_v<float>;
    // These factors bring the sums to about -1 to 1; the minus sign makes the saw rise through its
    // period.
    return wave == Synth::Wave::Square ? 4.0f / pi * sum : -2.0f / pi * sum;
}

float Shape(Synth::Wave wave, float phase, float hz) {
    float p = phase - std::floor(phase);
    switch (wave) {
    case Synth::Wave::Sine:
        return std::sin(TWO_PI * p);
    case Synth::Wave::Triangle:
        // Runs from 1 at p = 0 to -1 at 0.5 and back, so a triangle starts at its peak and relies
        // on the attack for a soft start.
        return 4.0f * std::fabs(p - 0.5f) - 1.0f;
    case Synth::Wave::Square:
    case Synth::Wave::Saw:
        return BandLimited(wave, p, hz);
    }
    return 0;
}

float OnePoleCoefficient(float cutoffHz) {
    // The share of the gap to the input that the filter closes per sample: about 0.108 for 800 Hz.
    return 1.0f - std::exp(-TWO_PI * cutoffHz / RATE);
}
} // namespace

// A negative length gives an empty buffer. Seed 0 becomes 1, because xorshift would stay at 0 for
// good.
Synth::Synth(float lengthSeconds, uint32_t seed)
    : buffer(static_cast<size_t>(std::max(0.0f, lengthSeconds) * RATE), 0.0f), state(seed ? seed : 1) {}

float Synth::NextNoise() {
    // xorshift32: cheap, seeded, the same on every platform.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float Synth::Gain(const Envelope& e, float t, float duration) {
    // The decay counts from the end of the attack: with {0.001, 40} the gain is 1 at 1 ms and
    // about 0.37 at 26 ms.
    float g = e.attackSeconds > 0 && t < e.attackSeconds
                  ? t / e.attackSeconds
                  : std::exp(-e.decayPerSecond * (t - e.attackSeconds));
    float left = duration - t;
    if (left < RELEASE_SECONDS)
        g *= std::max(0.0f, left / RELEASE_SECONDS);
    return g;
}

Synth& Synth::Add(const Tone& tone) {
    size_t first = static_cast<size_t>(std::max(0.0f, tone.startSeconds) * RATE);
    size_t count = static_cast<size_t>(std::max(0.0f, tone.durationSeconds) * RATE);
    // The glide needs two positive pitches; otherwise the tone holds startHz.
    float ratio = tone.startHz > 0 && tone.endHz > 0 ? tone.endHz / tone.startHz : 1.0f;
    float phase = 0;
    // Whatever runs past the end of the buffer is dropped.
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        float hz = tone.startHz * std::pow(ratio, t / tone.durationSeconds);
        buffer[first + i] +=
            tone.gain * Gain(tone.envelope, t, tone.durationSeconds) * Shape(tone.wave, phase, hz);
        // Summing the phase step by step keeps the wave continuous while the pitch glides;
        // wrapping it keeps the float precise in long tones.
        phase += hz / RATE;
        phase -= std::floor(phase);
    }
    return *this;
}

Synth& Synth::Add(const Noise& noise) {
    size_t first = static_cast<size_t>(std::max(0.0f, noise.startSeconds) * RATE);
    size_t count = static_cast<size_t>(std::max(0.0f, noise.durationSeconds) * RATE);
    float low = OnePoleCoefficient(noise.lowpassHz);
    float high = noise.highpassHz > 0 ? OnePoleCoefficient(noise.highpassHz) : 0.0f;
    float lowState = 0, highState = 0;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        lowState += low * (NextNoise() - lowState);
        float v = lowState;
        if (high > 0) {
            // The high-pass is the signal less its own slow average.
            highState += high * (v - highState);
            v -= highState;
        }
        buffer[first + i] += noise.gain * Gain(noise.envelope, t, noise.durationSeconds) * v;
    }
    return *this;
}

Synth& Synth::Tremolo(float periodSeconds, float depth) {
    if (periodSeconds <= 0)
        return *this;
    for (size_t i = 0; i < buffer.size(); ++i) {
        float t = static_cast<float>(i) / RATE;
        // The gain starts at 1 and dips to 1 - depth at half a period: depth 0.6 over 4 s gives
        // 0.4 at 2 s.
        buffer[i] *= 1.0f - depth * (0.5f - 0.5f * std::cos(TWO_PI * t / periodSeconds));
    }
    return *this;
}

Synth& Synth::MakeLoopable(float seconds) {
    size_t fade = static_cast<size_t>(seconds * RATE);
    // A blend longer than half the buffer would overlap itself, so the buffer is left as it is.
    if (fade == 0 || fade * 2 > buffer.size())
        return *this;
    size_t tail = buffer.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        // The first sample becomes buffer[tail], the natural successor of the last one kept, and
        // the original start takes over from there.
        buffer[i] = buffer[i] * w + buffer[tail + i] * (1.0f - w);
    }
    buffer.resize(tail);
    return *this;
}

std::vector<float> Synth::Finish(float peak) {
    float loudest = 0;
    for (float s : buffer)
        loudest = std::max(loudest, std::fabs(s));
    // A silent buffer has no peak to divide by and stays silent.
    if (loudest > 0)
        for (float& s : buffer)
            s *= peak / loudest;
    return std::move(buffer);
}

} // namespace spanfall
