#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/Easing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

enum class TweenProperty {
    Scale,    ///< the transform's local scale
    Alpha,    ///< the object's CanvasGroup alpha (added when missing)
    Position, ///< a widget's anchored position, or an object's local position
    Color     ///< the object's Graphic colour
};

/// One property moving from one value to another over part of a clip. Before its start
/// the property holds `from`, after its end `to`.
struct Tween {
    TweenProperty property = TweenProperty::Scale;
    float startSeconds = 0;
    float durationSeconds = 0.25f;
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    Ease ease = Ease::OutQuad;

    static Tween Scale(Vector3 from, Vector3 to, float seconds, Ease ease = Ease::OutQuad, float start = 0);
    static Tween Alpha(float from, float to, float seconds, Ease ease = Ease::Linear, float start = 0);
    static Tween Position(Vector3 from, Vector3 to, float seconds, Ease ease = Ease::OutQuad,
                          float start = 0);
    static Tween Colour(Color from, Color to, float seconds, Ease ease = Ease::Linear, float start = 0);
};

/// Something a clip reports when its play head passes `timeSeconds`: a multiplier arrow
/// reports the value it points at, an idle clip its end.
struct AnimationEvent {
    float timeSeconds = 0;
    std::string name;
    float floatValue = 0;
    int intValue = 0;
};

/// A named state of an Animator: tweens and events on one timeline.
struct AnimationClip {
    std::string name;
    std::vector<Tween> tweens;
    std::vector<AnimationEvent> events;
    bool loop = false;
    /// The clip's length; when 0, the end of its last tween or event.
    float lengthSeconds = 0;

    float Length() const;
};

} // namespace spanfall
