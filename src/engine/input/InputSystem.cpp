#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace spanfall {

// A new engine starts with no fingers down and no keys held.
InputSystem::InputSystem() {
    Input::Reset();
}
InputSystem::~InputSystem() {
    Input::Reset();
}

void InputSystem::OnInput() {
    Input::BeginFrame();
}

} // namespace spanfall
