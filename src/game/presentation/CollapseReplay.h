#pragma once

#include "engine/physics/Pose.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Singleton.h"

#include <unordered_map>
#include <vector>

namespace spanfall {

/// Keeps the motion of a main-level run so that a loss can be watched again, slowly: from
/// the frame a run starts until a little after it is lost, the pose of every body and the
/// stress colour of every beam, frame by frame. The replay draws the recorded poses over
/// the scene through the renderer at a quarter of game speed and runs no physics: the world
/// underneath stays where it is. It follows GameStatus on its own: a run (RUNNING) starts a
/// recording, a loss (GAMEOVER) ends it after REPLAY_TAIL_SECONDS, and anything else (back
/// to building, a win, the menu) throws it away and ends a replay.
class CollapseReplay : public Singleton<CollapseReplay> {
public:
    static constexpr float REPLAY_SPEED = 0.25f;
    /// The collapse goes on after the load enters the water.
    static constexpr float REPLAY_TAIL_SECONDS = 1.5f;
    /// A recording stops here whatever happens, which bounds its memory.
    static constexpr float MAX_RECORD_SECONDS = 20;
    /// A replay shows at most the last this many seconds of the run.
    static constexpr float MAX_REPLAY_SECONDS = 4;

    void LateUpdate() override;
    void OnDisable() override;

    bool HasRecording() const { return !frames.empty() && !recording; }
    bool IsRecording() const { return recording; }
    bool IsReplaying() const { return replaying; }
    /// Game seconds from the first recorded frame to the last.
    float Duration() const;
    size_t FrameCount() const { return frames.size(); }

    /// Plays the recording from its start (or its last MAX_REPLAY_SECONDS); again from the
    /// start when it is already playing. Nothing without a finished recording.
    void Replay();
    void StopReplay();
    /// Where the replay stands, in game seconds from the first recorded frame.
    float replayTime() const { return replayAt; }

    /// The recorded pose of `object` `seconds` after the first frame, between the two frames
    /// around it; false for an object that was not recorded.
    bool PoseAt(const SceneObject& object, float seconds, Pose& outPose) const;

private:
    struct Track {
        Handle<SceneObject> object;
        Handle<MeshRenderer> stressLook;
    };
    struct Frame {
        float time = 0;
        std::vector<Pose> poses;
        std::vector<Color> colours;
    };

    void StartRecording();
    void Record();
    void Clear();
    void ShowColours(float seconds);
    size_t FrameBefore(float seconds) const;

    std::vector<Track> tracks;
    std::unordered_map<const SceneObject*, size_t> trackOf;
    std::vector<Frame> frames;
    bool recording = false;
    bool wasRunning = false;
    float recordedFor = 0;
    float tailLeft = 0;
    bool replaying = false;
    float replayAt = 0;
    std::vector<Color> liveColours;
};

} // namespace spanfall
