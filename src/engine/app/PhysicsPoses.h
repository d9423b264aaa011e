#pragma once

namespace spanfall {

class RenderSystem;

/// Lets `renderer` draw every object with a RigidBody at the physics pose interpolated
/// between the last two fixed steps, so motion looks smooth whatever the frame rate; other
/// objects keep their Transform's pose (children of a body ride on it). Both loops connect
/// their renderer this way; it lives here because only engine/app sees both rooms.
void ConnectPhysicsPoses(RenderSystem& renderer);

} // namespace spanfall
