#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace spanfall {

class BridgeBeam;
class Level;
class SceneObject;
class DrawControl;
class LevelControl;
class ViewControl;
class VisualControl;

/// The game's state as a scenario report shows it: read from the controllers' public
/// fields, the store, the publisher kit and the recording audio and haptic devices. It
/// never creates a controller: one that is missing leaves its fields out.
///
/// Two things are not state the game keeps, so the report follows them frame by frame
/// (Observe): every toast shown, and where each beam's ends were laid while the player
/// built (during a run the ends move with the physics, yet a beam still joins the points
/// it was drawn between).
class StateReport {
public:
    using Json = nlohmann::ordered_json;

    /// The top-level names of the state, in report order; expect steps may use these only.
    static const std::vector<std::string>& FieldNames();

    /// Call once per frame, after the frame ran.
    void Observe();
    /// The state now.
    Json Capture() const;

    /// The world position of build point `index` of the current level; false when there is
    /// no current level or no such point.
    bool PointPosition(int index, Vector3& outPosition) const;
    /// The beam that joins build points `a` and `b` (either way round), or null.
    BridgeBeam* BeamBetween(int a, int b) const;
    /// The hash of every simulated body's pose and velocity, as 16 hex digits: a replay that
    /// ends on the same hash ended on the same poses. Read it only at the end of a run: it
    /// applies the world's pending changes.
    static std::string PhysicsHash();

private:
    struct Ends {
        Handle<BridgeBeam> beam;
        Json start, end;
    };

    Json BeamsNow() const;
    /// Where the beam's ends were laid, else where they are now.
    std::pair<Json, Json> EndsOf(BridgeBeam& beam) const;
    Json EndLabel(const SceneObject* endPoint) const;
    std::vector<BridgeBeam*> Beams() const;
    Level* CurrentLevel() const;
    /// The controllers, found once each and kept while they live (a search walks the scene).
    LevelControl* Levels() const;
    DrawControl* Draw() const;
    VisualControl* Visual() const;
    ViewControl* Screens() const;

    /// Notices a toast animator that started (again) since the last frame.
    struct ToastWatch {
        float lastPlayhead = -1;
        bool wasShowing = false;
    };

    void WatchToasts();
    void RememberEnds();

    std::vector<std::string> toasts;
    ToastWatch errorToast, praiseToast;
    std::vector<Ends> laidEnds;
    mutable Handle<LevelControl> levels;
    mutable Handle<DrawControl> draw;
    mutable Handle<VisualControl> visual;
    mutable Handle<ViewControl> view;
};

} // namespace spanfall
