#pragma once

#include "game/scenario/ScenarioFile.h"
#include "game/scenario/StateReport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace spanfall {

class Engine;

/// How the frames of a scenario are made: headless when `frame` is empty; otherwise each
/// runs through `frame` (a window showing the run), which returns false once no more can
/// run. With a `snapshotFolder` every snapshot also writes the screen to NAME.png there.
struct ScenarioFrames {
    std::function<bool()> frame;
    std::string snapshotFolder;
};

/// Plays a checked scenario on a running engine whose scenes are registered and whose
/// start-up scene is loaded: the frames run headless, one step after another, and every
/// touch goes in through the same input queue as real fingers. A step that cannot be done
/// (a hidden button, a point off screen, no beam between two points) is a failure
/// recorded with its step number; the run goes on, so that the report shows how it ended.
class ScenarioRunner {
public:
    using Json = nlohmann::ordered_json;

    ScenarioRunner(Engine& engine, const ScenarioFile& scenario, ScenarioFrames frames = {});

    /// Runs until the main scene has run its first frame, then every step; returns the
    /// report (README.md beside this header describes it).
    Json Run();
    bool Passed() const { return failures.empty(); }

    /// The frames before the first step: until the main scene has run its first frame.
    /// A recorded session starts counting its steps where a replay of it will.
    static void StartUp(Engine& engine, const std::function<bool()>& frame);
    /// `name` made safe as a file name: only letters, digits, '-', '_' and the bytes of
    /// non-ASCII characters are kept, any other character becomes '_' (no folders, no
    /// hidden files); an empty name is "snapshot".
    static std::string PictureName(const std::string& name);

private:
    void Frames(int count);
    int FramesFor(double seconds) const;
    void Fail(size_t step, const std::string& message);
    void RunStep(size_t step, const ScenarioStep& s);

    void Press(size_t step, const PressStep& s);
    void Touches(const TouchStep& s);
    void Tap(Vector2 at);
    void Drag(const DragStep& s);
    void Pinch(const PinchStep& s);
    void DrawBeam(size_t step, const DrawBeamStep& s);
    void DoubleTapBeam(size_t step, const DoubleTapBeamStep& s);
    void PressKey(const KeyStep& s);
    void Focus(const FocusStep& s);
    void Type(const TypeStep& s);
    void Expect(size_t step, const ExpectStep& s);
    void Snapshot(size_t step, const SnapshotStep& s);
    bool Stopped() const;

    /// The screen position of build point `index`; false, with the step failed, when it is
    /// not on the screen.
    bool PointOnScreen(size_t step, int index, Vector2& outScreen);
    static int FreeFinger();

    Engine& engine;
    const ScenarioFile& scenario;
    ScenarioFrames frames;
    bool windowClosed = false;
    StateReport state;
    Json failures = Json::array();
    Json snapshots = Json::object();
};

} // namespace spanfall
