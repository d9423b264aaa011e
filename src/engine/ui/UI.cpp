/*
 * Answers questions about the widget tree from two sources. Position queries lay the canvases out
 * afresh and use UISystem's raycast; name queries walk the transforms themselves, so they need no
 * layout and can return inactive widgets.
 */
#include "engine/ui/UI.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace spanfall {

namespace {
// Goes depth first, the object before its children, and stops at the first match. With activeOnly
// set, an inactive object cuts off its whole branch.
SceneObject* Search(Transform& t, const std::string& name, bool activeOnly) {
    SceneObject& o = t.gameObject();
    if (activeOnly && !o.activeInHierarchy())
        return nullptr;
    if (o.name == name)
        return &o;
    for (Transform* child : t.children())
        if (SceneObject* found = Search(*child, name, activeOnly))
            return found;
    return nullptr;
}
} // namespace

SceneObject* UI::WidgetAt(Vector2 screenPosition) {
    UISystem* ui = UISystem::Find();
    if (!ui)
        return nullptr;
    // Without this, a widget moved since the last pass would be tested at its old place.
    ui->Layout();
    const WidgetEntry* hit = ui->Raycast(screenPosition);
    return hit ? hit->object : nullptr;
}

bool UI::IsPointerOverWidget(Vector2 screenPosition) {
    return WidgetAt(screenPosition) != nullptr;
}

SceneObject* UI::FindWidget(const std::string& name) {
    std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>(true);
    // The inactive pass starts only after every canvas has failed the active one, so an active
    // match on the last canvas beats an inactive one on the first.
    for (bool activeOnly : {true, false})
        for (Canvas* canvas : canvases)
            if (SceneObject* found = Search(canvas->transform(), name, activeOnly))
                return found;
    Log::Warning("no widget named " + name);
    return nullptr;
}

bool UI::ClickButton(const std::string& name) {
    SceneObject* object = FindWidget(name);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        if (object)
            Log::Warning("widget " + name + " is not a button");
        return false;
    }
    return button->Click();
}

} // namespace spanfall
