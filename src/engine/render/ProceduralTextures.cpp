/*
 * Paints the built-in textures in code and serves them by name. Paint calls a shading function for
 * each pixel with coordinates in [0, 1); the shaders blend a few colours by Fractal noise, which
 * sums Noise, which in turn interpolates Hash values on a wrapping lattice. The textures are all
 * made on the first call of Texture::Builtin and shared from then on, so changing one changes it
 * for everyone who holds it.
 */
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace spanfall {

namespace {

// Small deterministic value noise, so the textures look the same on every run.
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits and divides by 65535, so both 0 and 1 can occur.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Tileable: the lattice wraps every `period` cells.
float Noise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int i, int j) {
        // The remainder of a negative number is negative in C++, hence the second step: with
        // period 4, -1 becomes -1 + 4 = 3, while 4 wraps to 0.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // Smoothstep weights flatten out at both ends of a cell, so the lattice lines do not show as
    // creases: 0.25 becomes 0.15625.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// The period doubles together with the frequency, so each octave still wraps at u = 1 and v = 1.
// The amplitudes 0.5, 0.25, 0.125 and 0.0625 keep the sum at or below 0.9375.
float Fractal(float u, float v, int basePeriod, int seed) {
    float sum = 0, amplitude = 0.5f;
    int period = basePeriod;
    for (int octave = 0; octave < 4; ++octave) {
        sum += amplitude *
               Noise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + octave);
        amplitude *= 0.5f;
        period *= 2;
    }
    return sum;
}

template <class F> std::shared_ptr<Texture> Paint(const char* name, int size, F shade) {
    auto texture = std::make_shared<Texture>(name, size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y,
                              shade(static_cast<float>(x) / static_cast<float>(size),
                                    static_cast<float>(y) / static_cast<float>(size)));
    return texture;
}

// The clamp matters because callers overshoot: the factor in Ground runs from -0.2 to 1.1125.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Grain runs along u, which is the length of a beam.
std::shared_ptr<Texture> Wood() {
    return Paint("wood", 128, [](float u, float v) {
        float warp = Fractal(u, v, 4, 11) * 0.6f;
        float rings = 0.5f + 0.5f * std::sin((v * 9 + warp) * 2 * std::numbers::pi_v<float>);
        // The first octave crosses 2 cells along u but 32 along v, which stretches the fibres
        // sixteen to one.
        float fibre = Fractal(u * 0.25f, v * 4, 8, 17);
        Color light{0.80f, 0.60f, 0.38f}, dark{0.55f, 0.36f, 0.20f};
        return Mix(light, dark, rings * 0.6f + fibre * 0.5f);
    });
}

std::shared_ptr<Texture> Iron() {
    return Paint("iron", 128, [](float u, float v) {
        float grain = Fractal(u, v, 8, 23);
        Color base = Mix(Color{0.52f, 0.55f, 0.60f}, Color{0.38f, 0.40f, 0.45f}, grain);
        // A plate edge and two rivets at each end of the tile.
        float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        // At 128 pixels this darkens columns 0 to 3 on one side and 125 to 127 on the other, and
        // rows alike.
        if (edge < 0.03f)
            base = Mix(base, Color{0.25f, 0.26f, 0.30f}, 0.7f);
        for (float cx : {0.1f, 0.9f})
            for (float cy : {0.2f, 0.8f}) {
                // A rivet is brightest at its centre and fades into the plate at a radius of
                // 0.045, just under 6 pixels.
                float d = std::hypot(u - cx, v - cy);
                if (d < 0.045f)
                    base = Mix(Color{0.75f, 0.77f, 0.80f}, base, d / 0.045f);
            }
        return base;
    });
}

std::shared_ptr<Texture> Ground() {
    return Paint("ground", 128, [](float u, float v) {
        float n = Fractal(u, v, 4, 31);
        // Multiplying by 128 recovers the pixel's own index, so this is independent noise per
        // pixel; about 3 in 100 pass the threshold below. The factor must match the size given to
        // Paint.
        float speck = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 37);
        Color c = Mix(Color{0.36f, 0.50f, 0.24f}, Color{0.50f, 0.42f, 0.28f}, n * 1.4f - 0.2f);
        return speck > 0.97f ? Mix(c, Color{0.25f, 0.22f, 0.18f}, 0.5f) : c;
    });
}

std::shared_ptr<Texture> Water() {
    return Paint("water", 128, [](float u, float v) {
        float n = Fractal(u, v, 4, 41);
        // A whole number of waves (6) over noise that wraps lets the ripples meet at the tile's
        // edges. Both colours below have alpha 0.85, so the opacity stays constant.
        float ripple = 0.5f + 0.5f * std::sin((v * 6 + n * 1.5f) * 2 * std::numbers::pi_v<float>);
        return Mix(Color{0.12f, 0.38f, 0.62f, 0.85f}, Color{0.30f, 0.60f, 0.82f, 0.85f}, ripple * 0.7f);
    });
}

std::map<std::string, std::shared_ptr<Texture>> MakeAll() {
    std::map<std::string, std::shared_ptr<Texture>> all;
    all["wood"] = Wood();
    all["iron"] = Iron();
    all["ground"] = Ground();
    all["water"] = Water();
    all["white"] = std::make_shared<Texture>("white", 1, 1);
    return all;
}

} // namespace

std::shared_ptr<Texture> Texture::Builtin(const std::string& name) {
    static const std::map<std::string, std::shared_ptr<Texture>> all = MakeAll();
    auto found = all.find(name);
    if (found != all.end())
        return found->second;
    Log::Warning("Texture: no built-in texture named '" + name + "'; using white");
    // `at` cannot throw here, since MakeAll always adds "white".
    return all.at("white");
}

} // namespace spanfall
