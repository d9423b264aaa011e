#pragma once

#include <memory>
#include <string>
#include <vector>

namespace spanfall {

/// A sound: mono PCM samples in [-1, 1] at 44100 Hz. Clips are immutable once built and
/// shared, so a voice still sounding keeps its clip alive after the source that started it
/// is gone.
struct AudioClip {
    static constexpr int SAMPLE_RATE = 44100;

    std::string name;
    std::vector<float> samples;

    float lengthSeconds() const { return static_cast<float>(samples.size()) / SAMPLE_RATE; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

} // namespace spanfall
