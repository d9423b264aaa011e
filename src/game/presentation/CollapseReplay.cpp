/*
 * Records scene poses and beam colours once per LateUpdate while a run is on, then plays them back
 * by overriding what the renderer draws. LateUpdate drives it all from the game status: it starts,
 * extends, ends or discards a recording, and advances a replay. A pose or colour belongs to a
 * track by its index, so the track list must stay fixed from StartRecording until Clear. Colours
 * cannot go through the pose override, so a replay writes them into the live materials and
 * StopReplay puts the saved ones back.
 */
#include "game/presentation/CollapseReplay.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "game/construction/Beam.h"
#include "game/core/GameStatus.h"
#include "game/levels/LevelControl.h"

#include <algorithm>

namespace spanfall {

namespace {
bool KeepsRecording(Status status) {
    return status == Status::RUNNING || status == Status::GAMEOVER || status == Status::SHOP;
}
} // namespace

float CollapseReplay::Duration() const {
    return frames.empty() ? 0.0f : frames.back().time;
}

// The previous status is stored before the early returns, so a run start is seen on just one
// frame. StartRecording already takes the frame at time 0, hence the return straight after it.
void CollapseReplay::LateUpdate() {
    Status status = GameStatus::status;
    bool running = status == Status::RUNNING;
    bool runStarts = running && !wasRunning;
    wasRunning = running;
    if (runStarts && GameStatus::gameMode == GameMode::NORMAL && !LevelControl::Instance()->isBonusLvl) {
        StartRecording();
        return;
    }
    if (!KeepsRecording(status) && (!frames.empty() || replaying)) {
        Clear();
        return;
    }
    float dt = Time::deltaTime();
    // Skipping frames with zero delta keeps frame times strictly rising, which the binary search
    // in FrameBefore relies on.
    if (recording && dt > 0) {
        recordedFor += dt;
        if (status == Status::GAMEOVER) {
            // A negative tailLeft means the loss has not been seen yet. With steps of 0.5 s it
            // goes 1.5, 1.0, 0.5, 0, and the recording ends on the fourth lost frame.
            tailLeft = tailLeft < 0 ? REPLAY_TAIL_SECONDS : tailLeft - dt;
            recording = tailLeft > 0;
        }
        if (recordedFor >= MAX_RECORD_SECONDS)
            recording = false;
        // Runs even when the lines above have just ended the recording, so the closing frame is
        // kept.
        Record();
    }
    // Replay time moves by a quarter of the frame's delta: 0.04 s advances it by 0.01 s.
    if (replaying) {
        replayAt += dt * REPLAY_SPEED;
        if (replayAt >= Duration())
            StopReplay();
        else
            ShowColours(replayAt);
    }
}

void CollapseReplay::OnDisable() {
    StopReplay();
}

// Bodies are gathered only here; one that appears later in the run has no track, and PoseAt
// answers false for it.
void CollapseReplay::StartRecording() {
    Clear();
    for (RigidBody* body : FindObjectsOfType<RigidBody>()) {
        SceneObject& object = body->gameObject();
        Beam* beam = object.GetComponent<Beam>();
        trackOf[&object] = tracks.size();
        tracks.push_back({&object, beam ? beam->meshRenderer.Get() : nullptr});
    }
    recording = true;
    Record();
}

// Adds exactly one pose and one colour per track, even for a vanished object, so that index i fits
// every frame. A track without a stress look stores white as a filler that is never applied.
void CollapseReplay::Record() {
    Frame frame;
    frame.time = recordedFor;
    frame.poses.reserve(tracks.size());
    frame.colours.reserve(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        // An object gone from the scene keeps the last pose it had.
        if (track.object)
            frame.poses.push_back(
                {track.object->transform().position(), track.object->transform().rotation()});
        else
            frame.poses.push_back(frames.empty() ? Pose{} : frames.back().poses[i]);
        frame.colours.push_back(track.stressLook ? track.stressLook->material().color : Color::White());
    }
    frames.push_back(std::move(frame));
}

// StopReplay must come first: it needs the tracks to give the materials their live colours back.
void CollapseReplay::Clear() {
    StopReplay();
    tracks.clear();
    trackOf.clear();
    frames.clear();
    recording = false;
    recordedFor = 0;
    tailLeft = -1;
}

// Also ends a recording still in progress, so the frames taken so far are what plays.
void CollapseReplay::Replay() {
    if (frames.empty())
        return;
    recording = false;
    // Live colours are saved only when no replay is on; on a restart the materials already hold
    // recorded colours.
    if (!replaying) {
        liveColours.clear();
        for (const Track& track : tracks)
            liveColours.push_back(track.stressLook ? track.stressLook->material().color : Color::White());
    }
    replaying = true;
    // A 10 s recording starts at 6 s, a 3 s one at 0.
    replayAt = std::max(0.0f, Duration() - MAX_REPLAY_SECONDS);
    ShowColours(replayAt);
    if (RenderSystem* renderer = RenderSystem::Current())
        renderer->SetPoseOverride(
            [this](const SceneObject& object, float, Vector3& outPosition, Quaternion& outRotation) {
                // The callback holds a bare pointer to this component, so the override has to be
                // removed before the component goes; OnDisable sees to that through StopReplay.
                Pose pose;
                if (!PoseAt(object, replayAt, pose))
                    return false;
                outPosition = pose.position;
                outRotation = pose.rotation;
                return true;
            });
}

void CollapseReplay::StopReplay() {
    if (!replaying)
        return;
    replaying = false;
    for (size_t i = 0; i < tracks.size() && i < liveColours.size(); ++i)
        if (tracks[i].stressLook)
            tracks[i].stressLook->material().color = liveColours[i];
    if (RenderSystem* renderer = RenderSystem::Current())
        renderer->SetPoseOverride(nullptr);
}

// Index of the last frame at or before `seconds`, or 0 when there is none. Callers check for an
// empty recording first.
size_t CollapseReplay::FrameBefore(float seconds) const {
    auto after = std::upper_bound(frames.begin(), frames.end(), seconds,
                                  [](float t, const Frame& frame) { return t < frame.time; });
    return after == frames.begin() ? 0 : static_cast<size_t>(after - frames.begin()) - 1;
}

bool CollapseReplay::PoseAt(const SceneObject& object, float seconds, Pose& outPose) const {
    auto found = trackOf.find(&object);
    if (found == trackOf.end() || frames.empty())
        return false;
    size_t k = FrameBefore(seconds);
    const Pose& a = frames[k].poses[found->second];
    if (k + 1 >= frames.size()) {
        outPose = a;
        return true;
    }
    // With frames at 0, 0.5 and 1.0 s, asking for 0.75 gives k = 1 and t = 0.5, halfway between
    // the last two. At or past the last frame its pose is returned unblended above.
    const Pose& b = frames[k + 1].poses[found->second];
    float span = frames[k + 1].time - frames[k].time;
    float t = span > 0 ? std::clamp((seconds - frames[k].time) / span, 0.0f, 1.0f) : 0.0f;
    outPose = {Vector3::Lerp(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t)};
    return true;
}

// Colours step from frame to frame, without the blending that poses get.
void CollapseReplay::ShowColours(float seconds) {
    if (frames.empty())
        return;
    const Frame& frame = frames[FrameBefore(seconds)];
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].stressLook)
            tracks[i].stressLook->material().color = frame.colours[i];
}

} // namespace spanfall
