#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace spanfall {

/// The lost level's explanation on the fail screen: names the first beam that broke
/// ("木梁 312 N / 260 N"), keeps a ring on the spot where it gave way, and offers the slow
/// replay of the collapse while one is recorded. Each part hides when it has nothing to
/// say (a fall stage, a load that fell without breaking anything).
class FailCard : public Component {
public:
    Handle<Text> breakTxt;
    Handle<SceneObject> breakMarker;
    Handle<Button> replayBtn;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh();
    void PlaceMarker();
};

} // namespace spanfall
