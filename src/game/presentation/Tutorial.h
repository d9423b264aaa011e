#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

#include <vector>

namespace spanfall {

class BridgeBeam;
class Level;

/// The tutorial hand over the play field: it draws the first level's beams stroke by stroke
/// and then points at Go, double-taps a beam it laid on the second level and one in fall
/// mode to show deleting, and taps the
/// iron-beam and super-beam buttons when they are introduced. Every motion is a
/// routine of this object, so hiding it ends them all.
class Tutorial : public Singleton<Tutorial> {
public:
    static constexpr const char* SKIPPED = "SKIPPED";
    static constexpr const char* FALLINTRO = "FALLINTRO";

    Handle<Camera> mainCamera;
    Handle<SceneObject> clicked, unClicked;
    /// The hand; a widget anchored at the canvas's bottom left.
    Handle<SceneObject> goHandObj;
    /// Start and end of each stroke to show, in world space.
    std::vector<Vector3> pointFrom, pointTo;
    /// The hand's motion towards Go: states "play" and "idle".
    Handle<Animator> _animator;
    Handle<SceneObject> skipBtn;
    /// Where the fall-mode lesson taps, in world space.
    Vector3 fallModeDeletePosition;
    Handle<SceneObject> fallModeIntro;
    /// The hand's picture.
    Handle<Image> hand, finger;
    /// The beam laid for the double-tap lesson.
    Handle<BridgeBeam> deleteBeam;
    /// The level object that teaches the double tap: the level list's second, as the main
    /// scene built it (a level played from a file is another object and teaches nothing).
    Handle<Level> doubleTapLevel;
    int index = 0;
    bool isDrawed = false;

    void Start() override;

    void ShowTutorial();
    void OnBeamDrawed();
    void OnDraged();
    void OnGoClicked();
    void Skip();
    void OnBeamDeleted();
    /// The double-tap lesson: a beam laid free of charge between the level's two nearest
    /// base points, and the hand double-tapping it until it is deleted.
    void ShowLevel2Tut();
    /// A level is being played: the lesson its level object teaches, if any.
    void LevelStarted(Level* level);
    void IronBeamSelected();
    /// Taps at `buttonPos`, a screen position in pixels.
    void IntroIronBeam(Vector3 buttonPos);
    void FallModeIntro(bool onlyDoubleClick);
    void OnBeamDeletedFall();
    void Hide();
    void Click(bool value);

    /// Where the hand stands now, in screen pixels.
    Vector2 HandScreenPos() const;

private:
    void Show(bool value);
    void SetAnimatorOn(bool value);
    void PlaceAtScreen(Vector2 pixels);
    void PlaceAtWorld(Vector3 world);
    Routine StrokeDemo(Vector3 from, Vector3 to);
    Routine DoubleTapDemo(Vector3 at);
    Routine TapDemo(Vector2 at);

    RoutineId strokeRoutine = 0;
};

} // namespace spanfall
