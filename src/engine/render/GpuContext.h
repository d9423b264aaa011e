#pragma once

#include <functional>

struct SDL_Window;

namespace spanfall {

/// The window and OpenGL context of a windowed run, for code that draws with the GPU
/// itself (the UI's ImGui backend). Both are null in headless runs. Set by the windowed
/// loop while the window lives; the context is current on the main thread throughout.
class GpuContext {
public:
    static SDL_Window* NativeWindow();
    /// The SDL_GLContext.
    static void* GlContext();
    static bool Available() { return GlContext() != nullptr; }
    static void Set(SDL_Window* window, void* glContext);

    /// `release` runs (with the context still current) just before the context goes away:
    /// free GL objects there. Returns an id for RemoveReleaseHook.
    static int AddReleaseHook(std::function<void()> release);
    static void RemoveReleaseHook(int id);
    /// Runs the release hooks, newest first, then forgets the window and context.
    static void Release();
};

} // namespace spanfall
