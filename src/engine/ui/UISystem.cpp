/*
 * Turns the canvases into one flat list of widget entries in draw order, which touch and drawing
 * both read. Layout clears the list and walks each active canvas from its root, passing rectangle,
 * scale, clip and group state down; Raycast reads the list backwards and the ImGui layer receives
 * it as it stands. OnInput and DrawOverlay rebuild it first, so a pointer into it lasts only until
 * the next Layout.
 */
#include "engine/ui/UISystem.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

UISystem::UISystem() : imgui(std::make_unique<ImGuiLayer>()) {
    // Touches are read by the input system's OnInput; ours must run after it.
    Runtime::Current().System<InputSystem>();
    HookRenderer();
}

UISystem::~UISystem() {
    // The hooked renderer may be gone by now, so its pointer is compared with the current one
    // before it is used.
    if (hookedRenderer && RenderSystem::Current() == hookedRenderer)
        hookedRenderer->RemoveOverlay(this);
}

UISystem& UISystem::Current() {
    return Runtime::Current().System<UISystem>();
}
UISystem* UISystem::Find() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<UISystem>() : nullptr;
}

// Called again from each OnInput, so a renderer that appears or is replaced later still gets the
// overlay; the comparison keeps one renderer from getting it twice.
void UISystem::HookRenderer() {
    RenderSystem* renderer = RenderSystem::Current();
    if (!renderer || renderer == hookedRenderer)
        return;
    renderer->AddOverlay(this);
    hookedRenderer = renderer;
}

void UISystem::Register(Canvas& canvas) {
    for (auto& c : canvases)
        if (c.Get() == &canvas)
            return;
    canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases, [&](const Handle<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UISystem::Layout() {
    entries.clear();
    std::erase_if(canvases, [](const Handle<Canvas>& c) { return !c; });
    std::vector<Canvas*> ordered;
    for (auto& c : canvases)
        if (c->isActiveAndEnabled())
            ordered.push_back(c.Get());
    // The sort is stable, so canvases with equal sortOrder keep their registration order and the
    // later one is drawn on top.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* canvas : ordered) {
        Rect screen = canvas->ScreenArea();
        float scale = canvas->Scale();
        Rect area = canvas->CanvasRect(static_cast<int>(screen.width), static_cast<int>(screen.height));
        // The root map has a scale but no offset, so the bottom edge enters through the area in
        // canvas units: 60 pixels at scale 2 become 30, which the map turns back into 60.
        area.y = screen.y / scale;
        RectTransform& root = RectTransform::Of(canvas->gameObject());
        root.Stretch();
        AxisMap map{{scale, scale}, {}};
        Walk(canvas->gameObject(), area, map, screen, 1, true);
    }
}

// Computes an object before its children, as their rectangles depend on its own. An object without
// a RectTransform hands its parent's rectangle on.
void UISystem::Walk(SceneObject& object, const Rect& parentRect, const AxisMap& parentMap, const Rect& clip,
                    float alpha, bool blocks) {
    if (!object.activeInHierarchy())
        return;
    RectTransform* rt = object.GetComponent<RectTransform>();
    Rect local = parentRect;
    Vector2 pivot{0.5f, 0.5f};
    if (rt) {
        rt->Compute(parentRect);
        local = rt->rect();
        pivot = rt->pivot;
    }
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->IsAlive() && group->enabled()) {
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
        }

    // Scale about the pivot: p -> pivotPoint + (p - pivotPoint) * scale, then the parent's map.
    Vector3 s = object.transform().localScale();
    Vector2 pivotPoint{local.x + pivot.x * local.width, local.y + pivot.y * local.height};
    AxisMap map;
    map.scale = {parentMap.scale.x * s.x, parentMap.scale.y * s.y};
    // With an identity parent map, a rectangle from x 0 to 100 with pivot 0.5 and scale 0.5 has
    // its pivot point at 50 and an offset of 25, so it covers 25 to 75.
    map.offset = parentMap.Apply({pivotPoint.x * (1 - s.x), pivotPoint.y * (1 - s.y)});
    // A negative scale swaps the corners, hence the minimum and the absolute size below.
    Vector2 a = map.Apply({local.x, local.y}), b = map.Apply({local.xMax(), local.yMax()});
    Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    if (rt)
        rt->SetScreenRect(screen);

    // Narrowed for the children only: the object's own graphics keep the clip from above, so a
    // clipping object does not clip itself.
    Rect childClip = clip;
    for (auto& component : object.components()) {
        if (!component->IsAlive() || !component->enabled())
            continue;
        if (auto* controller = dynamic_cast<LayoutController*>(component.get())) {
            // Runs before the children are walked, so what a controller changes on them counts in
            // this same pass.
            controller->OnLayout(local);
            if (controller->ClipsChildren())
                childClip = Rect::Intersect(childClip, screen);
        }
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            entries.push_back({&object, graphic, screen, clip, alpha, std::fabs(map.scale.y), blocks});
    }
    // A zero alpha stays zero further down and blocks can only turn false, so nothing below could
    // be seen or touched. An invisible group that still blocks is walked, because its widgets
    // catch touches.
    if (alpha <= 0 && !blocks)
        return;
    auto children = object.transform().children();
    for (Transform* child : children)
        Walk(child->gameObject(), local, map, childClip, alpha, blocks);
}

// The last entry is drawn on top, so the first hit from the back wins. The point must also lie
// inside the clip: content scrolled out of view catches nothing.
const WidgetEntry* UISystem::Raycast(Vector2 p) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const WidgetEntry& e = *it;
        if (e.blocksRaycasts && e.graphic->raycastTarget && e.graphic->isActiveAndEnabled() &&
            e.screen.Contains(p) && e.clip.Contains(p))
            return &e;
    }
    return nullptr;
}

void UISystem::OnInput() {
    HookRenderer();
    Layout();
    // Unscaled time keeps the event timing independent of slowed or stopped game time.
    eventSystem.Process(Input::touches(), static_cast<float>(Runtime::Current().clock.unscaledDeltaTime));
}

void UISystem::OnSceneUnloading() {
    eventSystem.Clear();
    reservedBottom = 0;
}

void UISystem::DrawOverlay(int pixelWidth, int pixelHeight, bool hasGpu) {
    Layout();
    imgui->Draw(entries, pixelWidth, pixelHeight, hasGpu, textureResolver);
}

bool UISystem::usingFallbackFont() const {
    return imgui->usingFallbackFont();
}
int UISystem::atlasBuilds() const {
    return imgui->atlasBuilds();
}
int UISystem::lastVertexCount() const {
    return imgui->lastVertexCount();
}

} // namespace spanfall
