#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace spanfall {

/// The confetti of a win: each time it shows, its pieces start at new places across the top
/// of the screen with new colours and shapes, and fall, swaying and flipping, until they
/// leave the screen. Its own generator keeps the game's random sequence untouched.
class ConfettiRain : public Component {
public:
    std::vector<Handle<Image>> pieces;
    std::vector<Color> colours;
    std::vector<std::string> shapes;

    void OnEnable() override;
    void Update() override;

private:
    struct Flake {
        float x = 0; ///< across the screen, 0..1
        float y = 0; ///< canvas units below the top
        float speed = 0, swayPhase = 0, swayRate = 0, flipRate = 0;
    };
    void Place(size_t i);

    std::vector<Flake> flakes;
    std::minstd_rand generator;
    uint32_t shows = 0;
    float elapsed = 0;
};

} // namespace spanfall
