/*
 * Packs start and end values into four-float arrays, with unused slots left at 0, and works out
 * how long a clip runs.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

namespace spanfall {

Tween Tween::Scale(Vector3 from, Vector3 to, float seconds, Ease ease, float start) {
    return {TweenProperty::Scale, start, seconds, {from.x, from.y, from.z, 0}, {to.x, to.y, to.z, 0}, ease};
}

Tween Tween::Alpha(float from, float to, float seconds, Ease ease, float start) {
    return {TweenProperty::Alpha, start, seconds, {from, 0, 0, 0}, {to, 0, 0, 0}, ease};
}

Tween Tween::Position(Vector3 from, Vector3 to, float seconds, Ease ease, float start) {
    return {TweenProperty::Position, start, seconds, {from.x, from.y, from.z, 0},
            {to.x, to.y, to.z, 0},   ease};
}

Tween Tween::Colour(Color from, Color to, float seconds, Ease ease, float start) {
    return {TweenProperty::Color,     start, seconds, {from.r, from.g, from.b, from.a},
            {to.r, to.g, to.b, to.a}, ease};
}

// A positive lengthSeconds wins even when tweens run past it. Otherwise the latest end counts: a
// tween starting at 0.5 for 0.25 and an event at 1.0 give 1.0, and an empty clip gives 0.
float AnimationClip::Length() const {
    if (lengthSeconds > 0)
        return lengthSeconds;
    float end = 0;
    for (const Tween& t : tweens)
        end = std::max(end, t.startSeconds + t.durationSeconds);
    for (const AnimationEvent& e : events)
        end = std::max(end, e.timeSeconds);
    return end;
}

} // namespace spanfall
