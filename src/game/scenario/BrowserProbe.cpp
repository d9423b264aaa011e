/*
 * Adds screen positions to the captured game state, so that a page can find what to touch. Report
 * looks up the requested buttons and projects the build points through the main camera. In the
 * Emscripten build spanfall_report wraps it, turning a comma-separated list into names and
 * printing the result as one line.
 */
#include "game/scenario/BrowserProbe.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/scenario/StateReport.h"

#include <cstdio>
#include <sstream>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace spanfall {

using Json = nlohmann::ordered_json;

Json BrowserProbe::Report(const std::vector<std::string>& buttons) {
    StateReport state;
    Json report = state.Capture();
    Json found = Json::object();
    for (const std::string& name : buttons) {
        SceneObject* widget = UI::FindWidget(name);
        Button* button = widget ? widget->GetComponent<Button>() : nullptr;
        // Being active in the hierarchy also rules out a button whose parent screen is hidden. A
        // visible but disabled button is still listed, with interactable false.
        if (!button || !widget->activeInHierarchy())
            continue;
        Vector2 centre = RectTransform::Of(*widget).screenRect().center();
        found[name] = {{"x", centre.x}, {"y", centre.y}, {"interactable", button->IsInteractable()}};
    }
    Json points = Json::array();
    Vector3 world;
    Camera* camera = Camera::main();
    // Ends at the first index without a point, or at once when there is no main camera, leaving an
    // empty array. Skipped points leave no gap, so an entry's place in the array need not match
    // its point's index.
    for (int i = 0; camera && state.PointPosition(i, world); ++i) {
        Vector3 s = camera->WorldToScreenPoint(world);
        if (s.z > 0)
            points.push_back({{"x", s.x}, {"y", s.y}});
    }
    report["probe"] = {{"screen", {{"width", Screen::width()}, {"height", Screen::height()}}},
                       {"buttons", found},
                       {"points", points}};
    return report;
}

} // namespace spanfall

#if defined(__EMSCRIPTEN__)
// The page's way in (exported by the web build's link): names come comma-separated.
extern "C" EMSCRIPTEN_KEEPALIVE void spanfall_report(const char* buttons) {
    std::vector<std::string> names;
    // A null pointer counts as an empty list, and empty names are dropped: "a,,b" gives a and b.
    std::stringstream list(buttons ? buttons : "");
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty())
            names.push_back(name);
    // An indent of -1 keeps the report on one line, and the replace handler substitutes invalid
    // UTF-8 where dump would otherwise throw.
    const std::string line = spanfall::BrowserProbe::Report(names).dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::printf("spanfall-state %s\n", line.c_str());
    std::fflush(stdout);
}
#endif
