/*
 * Moves a play head along the current clip, fires the events it crosses and writes the sampled
 * tweens onto the object's components. Play resets the head and shows the first pose; Update then
 * feeds frame time to Advance, which fires events before it samples. An event handler may call
 * Play again, so the generation counter is compared after the callbacks, and a changed value makes
 * the interrupted Advance leave the new run's state alone.
 */
#include "engine/ui/Animator.h"

#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

// Sample picks the last tween that has started and FireEvents walks the list in order, so both
// lists must be sorted by time. The stable sort keeps entries with equal times in the order they
// were given.
void Animator::AddState(AnimationClip clip) {
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.timeSeconds < b.timeSeconds; });
    std::stable_sort(clip.tweens.begin(), clip.tweens.end(),
                     [](const Tween& a, const Tween& b) { return a.startSeconds < b.startSeconds; });
    for (AnimationClip& existing : states)
        if (existing.name == clip.name) {
            // A clip with a known name replaces the old one in place, so names stay unique and a
            // lookup by name has one answer.
            existing = std::move(clip);
            return;
        }
    states.push_back(std::move(clip));
}

bool Animator::HasState(const std::string& name) const {
    return std::any_of(states.begin(), states.end(), [&](const AnimationClip& c) { return c.name == name; });
}

const AnimationClip* Animator::Clip() const {
    for (const AnimationClip& c : states)
        if (c.name == current)
            return &c;
    return nullptr;
}

void Animator::Play(const std::string& stateName) {
    if (!HasState(stateName)) {
        Log::Warning("animator on " + name() + " has no state " + stateName);
        return;
    }
    current = stateName;
    playhead = 0;
    laps = 0;
    playing = true;
    // Lets the next Advance include events at exactly time 0, which would otherwise fall outside
    // its range because the lower bound is exclusive.
    fireStart = true;
    ++generation;
    Sample(*Clip(), 0);
}

void Animator::Stop() {
    playing = false;
}

// Laps count as whole lengths: length 2, one lap and a play head at 0.5 give 1.25. With no clip or
// a zero length the result is 1, which avoids dividing by zero.
float Animator::normalizedTime() const {
    const AnimationClip* clip = Clip();
    float length = clip ? clip->Length() : 0;
    return length > 0 ? (laps * length + playhead) / length : 1.0f;
}

void Animator::OnEnable() {
    if (!defaultState.empty())
        Play(defaultState);
}

void Animator::Update() {
    float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt * speed);
}

void Animator::Advance(float seconds) {
    const AnimationClip* clip = Clip();
    // Zero, negative and NaN steps all fail this test, so the play head does not run backwards.
    if (!playing || !clip || !(seconds > 0))
        return;
    uint64_t started = generation;
    float length = clip->Length();
    float from = playhead, to = playhead + seconds;
    bool includeFrom = fireStart;
    fireStart = false;
    if (clip->loop && length > 0) {
        // One step may cover several laps. With length 1, the head at 0.75 and a step of 1.5, it
        // fires the events after 0.75 up to 1, then those from 0 to 1, and leaves 0.25 for the
        // call after the loop, with laps raised by 2.
        while (to >= length) {
            FireEvents(*clip, from, length, includeFrom);
            if (generation != started)
                return; // an event restarted the animator
            to -= length;
            from = 0;
            includeFrom = true;
            laps += 1;
        }
    } else {
        // Clamping to the length lets events placed exactly at the end fire before the state
        // stops.
        to = std::min(to, length);
    }
    FireEvents(*clip, from, to, includeFrom);
    if (generation != started)
        return;
    playhead = to;
    if (!clip->loop && playhead >= length)
        playing = false;
    Sample(*clip, playhead);
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    uint64_t started = generation;
    for (const AnimationEvent& e : clip.events) {
        if ((e.timeSeconds > from || (includeFrom && e.timeSeconds == from)) && e.timeSeconds <= to) {
            onEvent.Invoke(e);
            // After a restart the remaining events belong to the old run, and a handler may also
            // have ended this component's life, so the pass stops here.
            if (generation != started || !IsAlive())
                return;
        }
    }
}

// Handles each property on its own, so a clip leaves properties it has no tween for untouched.
// Between two tweens of one property the earlier one holds its end value, because Evaluate clamps
// progress to 1.
void Animator::Sample(const AnimationClip& clip, float t) {
    for (TweenProperty property :
         {TweenProperty::Scale, TweenProperty::Alpha, TweenProperty::Position, TweenProperty::Color}) {
        // The last tween of this property that has started, else the first one's start pose.
        const Tween* chosen = nullptr;
        const Tween* first = nullptr;
        for (const Tween& tween : clip.tweens) {
            if (tween.property != property)
                continue;
            if (!first)
                first = &tween;
            if (tween.startSeconds <= t)
                chosen = &tween;
        }
        if (!first)
            continue;
        std::array<float, 4> v = first->from;
        if (chosen) {
            // A tween starting at 0.5 for 0.25 has progress 0.5 at time 0.625. One without
            // duration jumps straight to its end value.
            float progress =
                chosen->durationSeconds > 0 ? (t - chosen->startSeconds) / chosen->durationSeconds : 1.0f;
            float k = Evaluate(chosen->ease, progress);
            for (int i = 0; i < 4; ++i)
                v[i] = chosen->from[i] + (chosen->to[i] - chosen->from[i]) * k;
        }
        switch (property) {
        case TweenProperty::Scale:
            transform().SetLocalScale({v[0], v[1], v[2]});
            break;
        case TweenProperty::Position:
            if (auto* rt = GetComponent<RectTransform>())
                rt->anchoredPosition = {v[0], v[1]};
            else
                transform().SetLocalPosition({v[0], v[1], v[2]});
            break;
        case TweenProperty::Alpha: {
            auto* group = GetComponent<CanvasGroup>();
            if (!group)
                group = gameObject().AddComponent<CanvasGroup>();
            group->alpha = v[0];
            break;
        }
        case TweenProperty::Color:
            if (auto* graphic = GetComponent<Graphic>())
                graphic->color = {v[0], v[1], v[2], v[3]};
            break;
        }
    }
}

} // namespace spanfall
