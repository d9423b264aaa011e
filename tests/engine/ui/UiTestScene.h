#pragma once

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

namespace spanfall::test {

/// A headless engine with one canvas on a 540 x 960 screen (half the reference size, so
/// one canvas unit is half a pixel) and helpers to build widgets and touch them.
struct UiTestScene : ::testing::Test {
    Engine engine;
    Canvas* canvas = nullptr;

    UiTestScene() {
        Screen::SetSize(540, 960);
        RenderSystem::Install(std::make_unique<NullRenderer>());
        canvas = SceneObject::Create("Canvas")->AddComponent<Canvas>();
    }
    ~UiTestScene() override { Screen::Reset(); }

    /// A widget anchored at `anchor` of its parent (the canvas when null) with an Image.
    SceneObject* Widget(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                        SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, &(parent ? parent : &canvas->gameObject())->transform());
        RectTransform::Of(*o).Place(anchor, position, size);
        o->AddComponent<Image>();
        return o;
    }

    static Vector2 CenterOf(SceneObject* o) {
        UISystem::Current().Layout();
        return o->GetComponent<RectTransform>()->screenRect().center();
    }

    void Touch(TouchEvent::Type type, Vector2 at, int finger = 0) {
        Input::InjectTouches({{finger, type, at}});
    }
    /// Presses at `at`, runs a frame, releases at `releaseAt`, runs a frame.
    void Tap(Vector2 at, Vector2 releaseAt) {
        Touch(TouchEvent::Type::Down, at);
        engine.RunFrames(1);
        Touch(TouchEvent::Type::Up, releaseAt);
        engine.RunFrames(1);
    }
    void Tap(Vector2 at) { Tap(at, at); }
};

} // namespace spanfall::test
