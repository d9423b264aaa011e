/*
 * Composes the game's sounds from layered tones and noise and hands them out by name. Each recipe
 * fills a Synth of its own length and seed and returns the finished samples, and the table in Bank
 * ties recipes to names. The first Get or Names call runs all of the recipes; later calls just
 * read the finished map. The ambience recipes also blend their ends into their starts before the
 * final scaling.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/Synth.h"
#include "engine/platform/Log.h"

#include <functional>
#include <map>

namespace spanfall {

namespace {
using Wave = Synth::Wave;
using Tone = Synth::Tone;
using Noise = Synth::Noise;

// A splintering crack: a bright noise snap, a hollow knock and a few late splinters.
std::vector<float> WoodBreak() {
    // The second argument seeds the noise. The noise layers draw from it one after another, so
    // reordering them changes the sound.
    Synth s(0.45f, 11);
    // Noise fields run start, duration, low-pass, high-pass, gain, then attack and decay; a Tone
    // has start and end pitch and a wave in place of the two filters.
    s.Add(Noise{0, 0.08f, 6000, 800, 1.0f, {0.001f, 40}});
    s.Add(Tone{0, 0.25f, 190, 70, Wave::Triangle, 0.8f, {0.002f, 18}});
    s.Add(Noise{0.05f, 0.3f, 2500, 300, 0.5f, {0.01f, 12}});
    // The splinters start at 0.06, 0.11, 0.16 and 0.21 s, over the tail of the knock.
    for (int i = 0; i < 4; ++i)
        s.Add(Noise{0.06f + 0.05f * static_cast<float>(i), 0.03f, 5000, 1500, 0.4f, {0.001f, 80}});
    return s.Finish();
}

// A metal snap: inharmonic partials that ring on after a hard hit.
std::vector<float> IronBreak() {
    Synth s(0.9f, 12);
    s.Add(Noise{0, 0.05f, 9000, 2000, 0.9f, {0.0005f, 60}});
    const float partials[] = {523, 1247, 1873, 2661, 3390};
    float gain = 0.5f;
    for (float hz : partials) {
        // Each partial sinks 2% in pitch and is 0.7 times as loud as the one before: 0.5, 0.35,
        // 0.245 and so on.
        s.Add(Tone{0, 0.9f, hz, hz * 0.98f, Wave::Sine, gain, {0.001f, 5}});
        gain *= 0.7f;
    }
    return s.Finish();
}

// A rising call to action.
std::vector<float> Go() {
    Synth s(0.5f, 13);
    s.Add(Tone{0, 0.18f, 440, 660, Wave::Triangle, 0.7f, {0.005f, 4}});
    // Starts 20 ms before the first tone ends and at the 660 Hz that tone is reaching, so the rise
    // sounds unbroken.
    s.Add(Tone{0.16f, 0.34f, 660, 990, Wave::Triangle, 0.8f, {0.005f, 5}});
    s.Add(Noise{0, 0.45f, 1500, 200, 0.15f, {0.1f, 6}});
    return s.Finish();
}

// A major arpeggio that lands on a held chord.
std::vector<float> Win() {
    Synth s(1.6f, 14);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start at 0, 0.12, 0.24 and 0.36 s and last 0.4 s, so they overlap; the chord
        // enters at 0.5 s and ends with the buffer at 1.6 s.
        float at = 0.12f * static_cast<float>(i);
        s.Add(Tone{at, 0.4f, notes[i], notes[i], Wave::Triangle, 0.6f, {0.004f, 6}});
        s.Add(Tone{at, 0.4f, notes[i] * 2, notes[i] * 2, Wave::Sine, 0.15f, {0.004f, 9}});
    }
    for (float hz : notes)
        s.Add(Tone{0.5f, 1.1f, hz, hz, Wave::Triangle, 0.35f, {0.02f, 2.5f}});
    return s.Finish();
}

// Two quick high pings, the second a fourth up.
std::vector<float> Coin() {
    Synth s(0.35f, 15);
    s.Add(Tone{0, 0.07f, 987.77f, 987.77f, Wave::Square, 0.35f, {0.001f, 10}});
    s.Add(Tone{0.07f, 0.28f, 1318.5f, 1318.5f, Wave::Square, 0.35f, {0.001f, 9}});
    return s.Finish(0.7f);
}

// A low falling double buzz.
std::vector<float> Error() {
    Synth s(0.4f, 16);
    s.Add(Tone{0, 0.15f, 220, 210, Wave::Saw, 0.5f, {0.003f, 3}});
    // Starts 30 ms after the first buzz ends, which keeps the two apart.
    s.Add(Tone{0.18f, 0.2f, 185, 170, Wave::Saw, 0.5f, {0.003f, 4}});
    return s.Finish(0.7f);
}

// A downward swoosh: the beam is taken back.
std::vector<float> BeamRemoved() {
    Synth s(0.3f, 17);
    // The glide is exponential: halfway through, the pitch is about 355 Hz, not the 440 Hz of a
    // straight line.
    s.Add(Tone{0, 0.28f, 700, 180, Wave::Triangle, 0.6f, {0.004f, 7}});
    s.Add(Noise{0, 0.25f, 3000, 400, 0.3f, {0.02f, 10}});
    return s.Finish(0.8f);
}

// A falling 40 ms tick with a 10 ms noise burst on its front; the steep decay leaves about 3% of
// the tone at its end.
std::vector<float> ButtonClick() {
    Synth s(0.05f, 18);
    s.Add(Tone{0, 0.04f, 1800, 1200, Wave::Sine, 0.8f, {0.0005f, 90}});
    s.Add(Noise{0, 0.01f, 8000, 2000, 0.3f, {0.0002f, 300}});
    return s.Finish(0.6f);
}

// A short rising chirp without noise.
std::vector<float> SnapStart() {
    Synth s(0.08f, 19);
    s.Add(Tone{0, 0.07f, 800, 1300, Wave::Triangle, 0.8f, {0.001f, 45}});
    return s.Finish(0.6f);
}

// Starts at the 1300 Hz where SnapStart ends and falls an octave.
std::vector<float> SnapEnd() {
    Synth s(0.1f, 20);
    s.Add(Tone{0, 0.09f, 1300, 650, Wave::Triangle, 0.8f, {0.001f, 35}});
    s.Add(Noise{0, 0.015f, 6000, 1500, 0.3f, {0.0005f, 200}});
    return s.Finish(0.6f);
}

// Loops: long enough not to sound repetitive, with a blended seam.
std::vector<float> AmbienceWind() {
    // The seam takes 0.5 s, which leaves an 8 s loop: two whole 4 s tremolo periods, so the
    // loudness matches where the loop wraps. Changing the length or the period alone would break
    // this.
    Synth s(8.5f, 21);
    // Zero attack and zero decay hold the layer at full level for its whole length.
    s.Add(Noise{0, 8.5f, 500, 60, 1.0f, {0.0f, 0}});
    s.Add(Noise{0, 8.5f, 1400, 600, 0.25f, {0.0f, 0}});
    s.Tremolo(4.0f, 0.6f);
    s.MakeLoopable(0.5f);
    return s.Finish(0.35f);
}

// A low rumble that swells twice per 10 s loop, with three faint rising chirps.
std::vector<float> AmbienceHarbour() {
    Synth s(10.5f, 22);
    s.Add(Noise{0, 10.5f, 350, 40, 1.0f, {0.0f, 0}});
    // Tremolo scales just what is already in the buffer, so the chirps added below keep their own
    // level.
    s.Tremolo(5.0f, 0.7f);
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{1.5f + 3.0f * static_cast<float>(i), 0.6f, 2400, 2900, Wave::Sine, 0.05f, {0.05f, 5}});
    s.MakeLoopable(0.5f);
    return s.Finish(0.35f);
}

// A two-note hum a fifth apart over soft noise, with a faint chirp each second. In the 8 s loop
// 110 Hz makes 880 whole cycles and 165 Hz makes 1320, so both hums meet themselves in phase at
// the seam.
std::vector<float> AmbienceNight() {
    Synth s(8.5f, 23);
    s.Add(Tone{0, 8.5f, 110, 110, Wave::Sine, 0.4f, {0.0f, 0}});
    s.Add(Tone{0, 8.5f, 165, 165, Wave::Sine, 0.2f, {0.0f, 0}});
    s.Add(Noise{0, 8.5f, 300, 50, 0.4f, {0.0f, 0}});
    for (int i = 0; i < 8; ++i)
        s.Add(Tone{0.4f + 1.0f * static_cast<float>(i), 0.05f, 4200, 4300, Wave::Sine, 0.06f, {0.005f, 40}});
    s.Tremolo(2.0f, 0.3f);
    s.MakeLoopable(0.5f);
    return s.Finish(0.3f);
}

// Dry wind hissing over sand, surf swelling on the shore every few seconds and a far gull.
std::vector<float> AmbienceDesert() {
    Synth s(9.5f, 24);
    s.Add(Noise{0, 9.5f, 3200, 900, 0.35f, {0.0f, 0}});
    // Placed before the surf and the gull so that it sways the hiss alone.
    s.Tremolo(3.2f, 0.5f);
    // Swells start at 0.3, 3.4 and 6.5 s. The last runs to 9.3 s, past the cut at 9 s, so its end
    // is blended into the start of the loop.
    for (int i = 0; i < 3; ++i)
        s.Add(Noise{0.3f + 3.1f * static_cast<float>(i), 2.8f, 600, 60, 1.0f, {1.2f, 1.4f}});
    s.Add(Tone{5.2f, 0.35f, 1900, 1250, Wave::Saw, 0.03f, {0.04f, 6}});
    s.Add(Tone{5.6f, 0.3f, 1800, 1200, Wave::Saw, 0.025f, {0.04f, 7}});
    s.MakeLoopable(0.5f);
    return s.Finish(0.3f);
}

// A slow beating drone under a high shimmer, with warbling calls that rise and fall.
std::vector<float> AmbienceAlien() {
    Synth s(10.5f, 25);
    s.Add(Tone{0, 10.5f, 73.4f, 73.4f, Wave::Sine, 0.35f, {0.0f, 0}});
    // Lies 0.8 Hz above the tone before it, so the pair beats once every 1.25 s, eight times in
    // the 10 s loop.
    s.Add(Tone{0, 10.5f, 74.2f, 74.2f, Wave::Sine, 0.35f, {0.0f, 0}});
    s.Add(Tone{0, 10.5f, 110, 110, Wave::Triangle, 0.08f, {0.0f, 0}});
    s.Add(Noise{0, 10.5f, 7000, 3000, 0.12f, {0.0f, 0}});
    // Start and end pitch of each call; they begin 1.9 s apart, and the last ends at 9.3 s, before
    // the seam.
    const float calls[][2] = {{620, 1450}, {1500, 540}, {880, 1900}, {1300, 700}, {560, 1200}};
    for (int i = 0; i < 5; ++i)
        s.Add(Tone{0.8f + 1.9f * static_cast<float>(i),
                   0.9f,
                   calls[i][0],
                   calls[i][1],
                   Wave::Sine,
                   0.09f,
                   {0.15f, 3}});
    s.Tremolo(5.0f, 0.4f);
    s.MakeLoopable(0.5f);
    return s.Finish(0.3f);
}

// The static is built once, on first use, and not changed afterwards, so references into it stay
// valid.
const std::map<std::string, ClipRef>& Bank() {
    static const std::map<std::string, ClipRef> bank = [] {
        const std::pair<const char*, std::function<std::vector<float>()>> recipes[] = {
            {"wood_break", WoodBreak},
            {"iron_break", IronBreak},
            {"go", Go},
            {"win", Win},
            {"coin", Coin},
            {"error", Error},
            {"beam_removed", BeamRemoved},
            {"button_click", ButtonClick},
            {"snap_start", SnapStart},
            {"snap_end", SnapEnd},
            {"ambience_wind", AmbienceWind},
            {"ambience_harbour", AmbienceHarbour},
            {"ambience_night", AmbienceNight},
            {"ambience_desert", AmbienceDesert},
            {"ambience_alien", AmbienceAlien},
        };
        std::map<std::string, ClipRef> out;
        for (auto& [name, make] : recipes)
            out[name] = std::make_shared<const AudioClip>(AudioClip{name, make()});
        return out;
    }();
    return bank;
}
} // namespace

// Callers get the bank's own shared clip, so asking twice for a name makes no second copy of the
// samples.
ClipRef SoundBank::Get(const std::string& name) {
    auto& bank = Bank();
    auto it = bank.find(name);
    if (it == bank.end()) {
        Log::Error("no sound named " + name);
        return nullptr;
    }
    return it->second;
}

// Names come in the map's alphabetical order, not the table's.
std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> out;
    for (auto& entry : Bank())
        out.push_back(entry.first);
    return out;
}

} // namespace spanfall
