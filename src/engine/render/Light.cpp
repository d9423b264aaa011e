/*
 * Keeps the enabled lights in the order they were enabled, and main() returns the front one. When
 * that light is disabled or destroyed, the next in line takes over.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace spanfall {

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> enabled;
    return enabled;
}
} // namespace

Light::Light() = default;
Light::~Light() {
    std::erase(Lights(), this);
}

void Light::OnEnable() {
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end())
        Lights().push_back(this);
}

void Light::OnDisable() {
    std::erase(Lights(), this);
}

Light* Light::main() {
    return Lights().empty() ? nullptr : Lights().front();
}

} // namespace spanfall
