#include "engine/audio/Synth.h"
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace spanfall {
namespace {

constexpr double RATE = AudioClip::SAMPLE_RATE;
constexpr double PI = std::numbers::pi;

// The share of a held note's energy that lies away from its harmonics: aliases folded back
// from above half the sample rate. 8192 samples under a Blackman-Harris window, whose own
// leakage is far below what is measured; bins within 5 of a harmonic count as the harmonic.
double AliasShare(const std::vector<float>& samples, double hz) {
    const size_t n = 8192, from = samples.size() / 2 - n / 2;
    std::vector<double> windowed(n);
    for (size_t i = 0; i < n; ++i) {
        double x = 2 * PI * static_cast<double>(i) / static_cast<double>(n);
        double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        windowed[i] = w * samples[from + i];
    }
    std::vector<std::complex<double>> turn(n);
    for (size_t i = 0; i < n; ++i)
        turn[i] = std::polar(1.0, -2 * PI * static_cast<double>(i) / static_cast<double>(n));
    double total = 0, alias = 0;
    for (size_t bin = 1; bin < n / 2; ++bin) {
        std::complex<double> sum = 0;
        for (size_t i = 0; i < n; ++i)
            sum += windowed[i] * turn[(i * bin) % n];
        double energy = std::norm(sum);
        double f = static_cast<double>(bin) * RATE / static_cast<double>(n);
        double harmonic = std::round(f / hz) * hz;
        total += energy;
        if (harmonic < 1 || std::fabs(f - harmonic) > 5 * RATE / static_cast<double>(n))
            alias += energy;
    }
    return alias / total;
}

std::vector<float> HeldNote(Synth::Wave wave, float hz) {
    Synth s(0.5f, 1);
    s.Add(Synth::Tone{0, 0.5f, hz, hz, wave, 0.5f, {0.0f, 0}});
    return s.Finish();
}

TEST(SynthTest, SquareAndSawDoNotAlias) {
    // The coin pings (B5, E6), a high saw, and a low note with many harmonics.
    const std::pair<Synth::Wave, float> notes[] = {{Synth::Wave::Square, 987.77f},
                                                   {Synth::Wave::Square, 1318.5f},
                                                   {Synth::Wave::Saw, 3100.0f},
                                                   {Synth::Wave::Saw, 220.0f}};
    for (const auto& [wave, hz] : notes)
        EXPECT_LT(AliasShare(HeldNote(wave, hz), hz), 1e-5) << hz << " Hz";

    // The measure sees the fault: a naive square of the ping's pitch aliases plainly.
    std::vector<float> naive(22050);
    for (size_t i = 0; i < naive.size(); ++i)
        naive[i] = std::fmod(static_cast<double>(i) * 1318.5 / RATE, 1.0) < 0.5 ? 0.5f : -0.5f;
    EXPECT_GT(AliasShare(naive, 1318.5), 1e-3);
}

TEST(SynthTest, BandLimitedWavesKeepTheirShape) {
    // Away from its edges a square sits near its level and a saw near its ramp.
    std::vector<float> square = HeldNote(Synth::Wave::Square, 441);
    std::vector<float> saw = HeldNote(Synth::Wave::Saw, 441);
    // 441 Hz is exactly 100 samples a period; compare a quarter and three quarters in.
    const size_t period = 100, at = 10000;
    EXPECT_GT(square[at + period / 4], 0.6f);
    EXPECT_LT(square[at + 3 * period / 4], -0.6f);
    EXPECT_LT(saw[at + period / 4], saw[at + period / 2]);
    EXPECT_LT(saw[at + period / 2], saw[at + 3 * period / 4]);
}

} // namespace
} // namespace spanfall
