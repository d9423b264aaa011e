#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace spanfall {

class Canvas;
class Graphic;
class RectTransform;
class SceneObject;
class Texture;
class ImGuiLayer;

/// One drawn widget as the last layout pass saw it, in draw order.
struct WidgetEntry {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Rect screen;     ///< pixels from the bottom left
    Rect clip;       ///< what of it may show (scroll views clip their content)
    float alpha = 1; ///< product of the CanvasGroups above
    float pixelsPerUnit = 1;
    bool blocksRaycasts = true;
};

/// The UI room of the frame: at input time it lays out every active canvas and feeds the
/// touches to the EventSystem; at render time it lays out again (controllers changed
/// things during the frame) and draws with Dear ImGui on top of the 3D scene, through the
/// renderer's overlay hook. Without a GPU it still builds the draw lists, so headless runs
/// go through the same code. Created by the first Canvas.
class UISystem : public EngineSystem, public RenderOverlay {
public:
    UISystem();
    ~UISystem() override;

    static UISystem& Current();
    static UISystem* Find();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    /// Lays out every active canvas for the screen's current size.
    void Layout();
    /// Keeps a strip of that many pixels at the bottom of the screen clear of every canvas
    /// that does not cover it (0: none); it takes effect at the next layout.
    void SetReservedBottom(float pixels) { reservedBottom = std::max(0.0f, pixels); }
    float ReservedBottom() const { return reservedBottom; }
    const std::vector<WidgetEntry>& widgets() const { return entries; }
    /// The topmost widget catching touches at `screenPosition` in the last layout, or null.
    const WidgetEntry* Raycast(Vector2 screenPosition) const;
    EventSystem& events() { return eventSystem; }

    /// How the UI finds the GPU texture of an Image's texture sprite (the renderer's
    /// business); without it texture sprites draw as plain rectangles.
    using TextureResolver = std::function<uint64_t(const Texture&)>;
    void SetTextureResolver(TextureResolver resolver) { textureResolver = std::move(resolver); }

    /// Whether the font atlas fell back to the built-in Latin font (no usable CJK font).
    bool usingFallbackFont() const;
    /// The atlas rebuilds when new characters were registered; the count is for tests.
    int atlasBuilds() const;
    /// Draw commands of the last drawn frame (vertices), for tests and benchmarks.
    int lastVertexCount() const;

    void OnInput() override;
    void OnSceneUnloading() override;
    void DrawOverlay(int pixelWidth, int pixelHeight, bool hasGpu) override;

private:
    struct AxisMap {
        Vector2 scale{1, 1};
        Vector2 offset{};
        Vector2 Apply(Vector2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    };
    void Walk(SceneObject& object, const Rect& parentRect, const AxisMap& parentMap, const Rect& clip,
              float alpha, bool blocks);
    void HookRenderer();

    std::vector<Handle<Canvas>> canvases;
    std::vector<WidgetEntry> entries;
    EventSystem eventSystem{*this};
    std::unique_ptr<ImGuiLayer> imgui;
    TextureResolver textureResolver;
    RenderSystem* hookedRenderer = nullptr;
    float reservedBottom = 0;
};

} // namespace spanfall
