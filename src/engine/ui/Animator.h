#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/UIEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

/// Plays named states ("show", "hide", "play", "idle", ...) on its object as small tweens.
/// Play restarts a state from its beginning, even the one already playing; the play head
/// moves by the frame time times `speed` (0 holds it) and samples the tweens every Update.
/// Events fire once each time the play head passes them, on every lap of a looping state;
/// a one-shot state stops at its end, its events at the end included.
class Animator : public Component {
public:
    float speed = 1;
    /// Menus keep animating while the game is paused (time scale 0).
    bool useUnscaledTime = true;
    /// Played each time the object becomes active, when set.
    std::string defaultState;
    UIEvent<const AnimationEvent&> onEvent;

    void AddState(AnimationClip clip);
    bool HasState(const std::string& name) const;
    /// Restarts `stateName` at time 0 and shows its first pose at once; an unknown name is
    /// logged and changes nothing.
    void Play(const std::string& stateName);
    /// Stops the play head where it is.
    void Stop();

    const std::string& currentState() const { return current; }
    float timeSeconds() const { return playhead; }
    /// The play head as a fraction of the state's length (counting laps for a loop).
    float normalizedTime() const;
    bool isPlaying() const { return playing; }

    void OnEnable() override;
    void Update() override;

    /// Moves the play head on by `seconds` of animation time (Update does it per frame).
    void Advance(float seconds);

private:
    const AnimationClip* Clip() const;
    void Sample(const AnimationClip& clip, float t);
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::vector<AnimationClip> states;
    std::string current;
    float playhead = 0;
    float laps = 0;
    bool playing = false;
    bool fireStart = false;
    uint64_t generation = 0; // grows with every Play, so an event that restarts is noticed
};

} // namespace spanfall
