#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace spanfall {

/// Runs `onFirstShow` the first time ever that its object is shown, remembered under `key`
/// in PrefsStore: an introduction that follows a control's look (the free-drawing toggle's
/// "on" face) rather than a call of the game.
class FirstShowIntro : public Component {
public:
    std::string key;
    std::function<void()> onFirstShow;

    void OnEnable() override;
};

} // namespace spanfall
