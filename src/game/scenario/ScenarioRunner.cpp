/*
 * Plays a scenario against the running engine and builds a JSON report. Run starts the game and
 * passes the steps in file order to RunStep, whose handlers inject input, move the clock or
 * inspect the state. Game frames go through the Frames method, which observes the state after each
 * one and notes a closed window. A failed step adds to failures and play goes on, so one run can
 * report several. Step numbers are counted from 0 inside and from 1 in the report.
 */
#include "game/scenario/ScenarioRunner.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/core/Preload.h"
#include "game/scenario/DrawGesture.h"
#include "game/scenario/Expectation.h"
#include "game/scenario/TapGesture.h"

#include <cctype>
#include <chrono>
#include <cmath>

namespace spanfall {

namespace {
constexpr int RELEASE_FRAMES = DrawGesture::RELEASE_FRAMES;
/// Half the distance between the two fingers of a pinch at its start, as a share of the
/// screen width.
constexpr float PINCH_HALF_SPAN = 0.15f;
/// The main scene's first frame must come within this many frames of start-up.
constexpr int START_UP_FRAMES = 30;

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void Inject(int finger, TouchEvent::Type type, Vector2 at) {
    Input::InjectTouches({{finger, type, at}});
}

std::string Describe(Vector2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}
} // namespace

ScenarioRunner::ScenarioRunner(Engine& runEngine, const ScenarioFile& file, ScenarioFrames how)
    : engine(runEngine), scenario(file), frames(std::move(how)) {}

bool ScenarioRunner::Stopped() const {
    return windowClosed || engine.quitRequested();
}

void ScenarioRunner::Frames(int count) {
    // Stopped is asked before each frame, so a gesture cut short still injects its remaining
    // events but runs no further frames.
    for (int i = 0; i < count && !Stopped(); ++i) {
        if (!frames.frame)
            engine.RunFrames(1);
        else if (!frames.frame())
            windowClosed = true;
        state.Observe();
    }
}

// Runs frames until the main scene is active, then one more for that scene's own first frame. A
// false from frame ends the wait at once; after START_UP_FRAMES tries it goes on with whatever
// scene is active.
void ScenarioRunner::StartUp(Engine& engine, const std::function<bool()>& frame) {
    SceneManager& scenes = engine.runtime().scenes;
    for (int i = 0;
         i < START_UP_FRAMES && scenes.ActiveScene().buildIndex() != Preload::c_MainSceneBuildIndex; ++i)
        if (!frame())
            return;
    frame();
}

std::string ScenarioRunner::PictureName(const std::string& name) {
    std::string out;
    for (char c : name) {
        // isalnum is undefined for negative values, hence the unsigned byte. Bytes from 0x80 up
        // belong to multi-byte UTF-8 characters and are kept, so Chinese names survive, while "a/b
        // c" becomes "a_b_c" and adds no folder to the path.
        auto byte = static_cast<unsigned char>(c);
        bool keep = std::isalnum(byte) || c == '-' || c == '_' || byte >= 0x80;
        out += keep ? c : '_';
    }
    return out.empty() ? "snapshot" : out;
}

void ScenarioRunner::Snapshot(size_t step, const SnapshotStep& s) {
    // The state is stored before the picture is tried, so the report has it even without a folder
    // or when the capture fails.
    snapshots[s.name] = state.Capture();
    if (frames.snapshotFolder.empty())
        return;
    std::string path = frames.snapshotFolder + "/" + PictureName(s.name) + ".png";
    if (!ScreenCapture::Capture(path))
        Fail(step, "the picture of snapshot " + s.name + " could not be written to " + path);
}

int ScenarioRunner::FramesFor(double seconds) const {
    // Rounds to the nearest frame, so short times can give 0. With frames of 0.02 s, 0.5 s is 25
    // frames and 0.005 s is none.
    return static_cast<int>(std::llround(seconds / engine.settings().headlessFrameSeconds));
}

void ScenarioRunner::Fail(size_t step, const std::string& message) {
    failures.push_back({{"step", step + 1}, {"kind", StepKind(scenario.steps[step])}, {"message", message}});
}

int ScenarioRunner::FreeFinger() {
    int finger = 0;
    // Takes the lowest unused id, so a gesture does not take over a finger that an earlier touch
    // step still holds down.
    while (Input::FingerIdInUse(finger))
        ++finger;
    return finger;
}

bool ScenarioRunner::PointOnScreen(size_t step, int index, Vector2& outScreen) {
    Vector3 world;
    if (!state.PointPosition(index, world)) {
        Fail(step, "the current level has no build point " + std::to_string(index));
        return false;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        Fail(step, "there is no camera to find build point " + std::to_string(index) + " on the screen");
        return false;
    }
    Vector3 s = camera->WorldToScreenPoint(world);
    outScreen = {s.x, s.y};
    // A z of 0 or less is at or behind the camera, where x and y are no use. The far edges are
    // excluded: with a width of 1080, x = 1079.5 passes and 1080 does not.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= static_cast<float>(Screen::width()) ||
        s.y >= static_cast<float>(Screen::height())) {
        Fail(step, "build point " + std::to_string(index) + " is off the screen, at " + Describe(outScreen));
        return false;
    }
    return true;
}

void ScenarioRunner::Press(size_t step, const PressStep& s) {
    SceneObject* widget = UI::FindWidget(s.widget);
    Button* button = widget ? widget->GetComponent<Button>() : nullptr;
    // The order matters: button is also null when there is no widget, so a missing widget has to
    // be ruled out first. The click goes straight to the button without a touch, and one frame
    // follows whether or not it happened.
    if (!widget)
        Fail(step, "there is no widget named " + s.widget);
    else if (!widget->activeInHierarchy())
        Fail(step, "the widget " + s.widget + " is hidden");
    else if (!button)
        Fail(step, "the widget " + s.widget + " is not a button");
    else if (!button->IsInteractable())
        Fail(step, "the button " + s.widget + " is not interactable");
    else
        button->Click();
    Frames(1);
}

void ScenarioRunner::Touches(const TouchStep& s) {
    Input::InjectTouches(s.events);
    Frames(1);
}

void ScenarioRunner::Tap(Vector2 at) {
    int finger = FreeFinger();
    Inject(finger, TouchEvent::Type::Down, at);
    Frames(1);
    Inject(finger, TouchEvent::Type::Up, at);
    Frames(1);
}

void ScenarioRunner::Drag(const DragStep& s) {
    int finger = FreeFinger();
    Inject(finger, TouchEvent::Type::Down, s.from);
    Frames(1);
    // At least one move, or a drag of 0 s would go from Down to Up without any.
    int moves = std::max(1, FramesFor(s.seconds));
    // Starts at 1 because Down was already at the start, and ends with t = 1 at s.to. Four moves
    // from x = 0 to 100 go to 25, 50, 75 and 100.
    for (int i = 1; i <= moves; ++i) {
        Inject(finger, TouchEvent::Type::Move, Lerp(s.from, s.to, static_cast<float>(i) / moves));
        Frames(1);
    }
    Inject(finger, TouchEvent::Type::Up, s.to);
    Frames(RELEASE_FRAMES);
}

void ScenarioRunner::Pinch(const PinchStep& s) {
    float half = PINCH_HALF_SPAN * static_cast<float>(Screen::width());
    auto at = [&](float span, int side) {
        return Vector2{s.center.x + static_cast<float>(side) * span, s.center.y};
    };
    int first = FreeFinger();
    Inject(first, TouchEvent::Type::Down, at(half, -1));
    // Asked for after the first finger's Down is injected; asking for both ids up front would give
    // the same one twice.
    int second = FreeFinger();
    Inject(second, TouchEvent::Type::Down, at(half, 1));
    Frames(1);
    int moves = std::max(1, FramesFor(s.seconds));
    for (int i = 1; i <= moves; ++i) {
        // The span runs evenly from half to half * scale. On a screen 1000 wide half is 150, so
        // scale 2 in four moves gives 187.5, 225, 262.5 and 300.
        float span = half * (1 + (s.scale - 1) * static_cast<float>(i) / moves);
        Input::InjectTouches(
            {{first, TouchEvent::Type::Move, at(span, -1)}, {second, TouchEvent::Type::Move, at(span, 1)}});
        Frames(1);
    }
    float end = half * s.scale;
    Input::InjectTouches(
        {{first, TouchEvent::Type::Up, at(end, -1)}, {second, TouchEvent::Type::Up, at(end, 1)}});
    Frames(RELEASE_FRAMES);
}

void ScenarioRunner::DrawBeam(size_t step, const DrawBeamStep& s) {
    Vector2 from, to;
    // Both points are found before the gesture starts, so a failure leaves no finger down. The
    // first point that fails ends the search and is the only one reported.
    if (!PointOnScreen(step, s.from, from) || !PointOnScreen(step, s.to, to))
        return;
    DrawGesture::Draw(FreeFinger(), from, to, [this](int count) { Frames(count); });
}

void ScenarioRunner::DoubleTapBeam(size_t step, const DoubleTapBeamStep& s) {
    BridgeBeam* beam = state.BeamBetween(s.from, s.to);
    if (!beam || !beam->PointStart() || !beam->PointEnd()) {
        Fail(step, "no beam joins build points " + std::to_string(s.from) + " and " + std::to_string(s.to));
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        Fail(step, "there is no camera to find the beam on the screen");
        return;
    }
    // The tap aims at the midpoint between the two end points, taken in the world and then
    // projected: (0, 0, 0) and (4, 2, 0) give (2, 1, 0).
    Vector3 middle =
        (beam->PointStart()->transform().position() + beam->PointEnd()->transform().position()) * 0.5f;
    Vector3 s3 = camera->WorldToScreenPoint(middle);
    Vector2 at{s3.x, s3.y};
    TapGesture::DoubleTap(FreeFinger(), at, [this](int count) { Frames(count); });
}

void ScenarioRunner::PressKey(const KeyStep& s) {
    // The modifiers go down before the key and up after it, so both of the key's events come while
    // they are held.
    for (Key modifier : s.modifiers)
        Input::InjectKey(modifier, true);
    Input::InjectKey(s.key, true);
    Frames(1);
    Input::InjectKey(s.key, false);
    for (Key modifier : s.modifiers)
        Input::InjectKey(modifier, false);
    Frames(1);
}

void ScenarioRunner::Type(const TypeStep& s) {
    Input::InjectText(s.text);
    Frames(1);
}

void ScenarioRunner::Focus(const FocusStep& s) {
    engine.SetFocus(s.hasFocus);
    Frames(1);
}

void ScenarioRunner::Expect(size_t step, const ExpectStep& s) {
    // One capture serves all the fields, so they are judged at the same moment. No frame runs, and
    // each mismatch adds its own failure.
    Json now = state.Capture();
    for (const auto& [field, expected] : s.fields.items()) {
        std::optional<Expectation::Mismatch> miss = Expectation::Compare(now, field, expected);
        if (!miss)
            continue;
        Json failure = {{"step", step + 1}, {"kind", "expect"}, {"field", field}, {"expected", expected}};
        // A field that exists but holds null is reported with actual null; a missing one gets a
        // message instead.
        if (miss->present)
            failure["actual"] = miss->actual;
        else
            failure["message"] = "the state has no field " + field;
        failures.push_back(failure);
    }
}

void ScenarioRunner::RunStep(size_t step, const ScenarioStep& s) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A type added to ScenarioStep needs a branch here. The chain has no final else, so
            // without one the step would compile and do nothing.
            if constexpr (std::is_same_v<T, WaitStep>)
                Frames(FramesFor(v.seconds));
            else if constexpr (std::is_same_v<T, PressStep>)
                Press(step, v);
            else if constexpr (std::is_same_v<T, TouchStep>)
                Touches(v);
            else if constexpr (std::is_same_v<T, TapStep>)
                Tap(v.at);
            else if constexpr (std::is_same_v<T, DragStep>)
                Drag(v);
            else if constexpr (std::is_same_v<T, PinchStep>)
                Pinch(v);
            else if constexpr (std::is_same_v<T, DrawBeamStep>)
                DrawBeam(step, v);
            else if constexpr (std::is_same_v<T, DoubleTapBeamStep>)
                DoubleTapBeam(step, v);
            else if constexpr (std::is_same_v<T, KeyStep>)
                PressKey(v);
            else if constexpr (std::is_same_v<T, FocusStep>)
                Focus(v);
            else if constexpr (std::is_same_v<T, ExpectStep>)
                Expect(step, v);
            else if constexpr (std::is_same_v<T, SnapshotStep>)
                Snapshot(step, v);
            else if constexpr (std::is_same_v<T, AdvanceClockStep>)
                WallClock::Advance(v.seconds);
            else if constexpr (std::is_same_v<T, TypeStep>)
                Type(v);
        },
        s);
}

ScenarioRunner::Json ScenarioRunner::Run() {
    auto started = std::chrono::steady_clock::now();
    StartUp(engine, [this] {
        Frames(1);
        return !Stopped();
    });
    size_t done = 0;
    for (; done < scenario.steps.size() && !Stopped(); ++done)
        RunStep(done, scenario.steps[done]);
    // A stop with steps left counts as one failure, for the first step not run. Stopping during
    // the last step adds nothing here.
    if (done < scenario.steps.size())
        failures.push_back({{"step", done + 1},
                            {"kind", StepKind(scenario.steps[done])},
                            {"message", windowClosed ? "the window was closed before this step"
                                                     : "the game quit before this step"}});
    double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double gameSeconds = engine.runtime().clock.unscaledTime;

    Json report = Json::object();
    report["scenario"] = scenario.path;
    report["passed"] = failures.empty();
    report["failures"] = failures;
    // The steps entry is the number in the file, not the number played, and realSeconds includes
    // the start-up frames.
    report["run"] = {{"steps", scenario.steps.size()},
                     {"frames", engine.runtime().clock.frameCount},
                     {"gameSeconds", gameSeconds},
                     {"realSeconds", realSeconds},
                     {"fasterThanRealTime", realSeconds > 0 ? gameSeconds / realSeconds : 0.0},
                     {"physicsHash", StateReport::PhysicsHash()}};
    report["snapshots"] = snapshots;
    report["final"] = state.Capture();
    return report;
}

} // namespace spanfall
