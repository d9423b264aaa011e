/*
 * Keeps the window, the context and the release hooks in file-level state shared by the whole
 * process, with no locking. Release runs the hooks before it clears the two pointers, so a hook
 * can still read them.
 */
#include "engine/render/GpuContext.h"

#include <utility>
#include <vector>

namespace spanfall {

namespace {
SDL_Window* window = nullptr;
void* context = nullptr;
std::vector<std::pair<int, std::function<void()>>> hooks;
int nextHook = 1;
} // namespace

SDL_Window* GpuContext::NativeWindow() {
    return window;
}
void* GpuContext::GlContext() {
    return context;
}

void GpuContext::Set(SDL_Window* w, void* c) {
    window = w;
    context = c;
}

int GpuContext::AddReleaseHook(std::function<void()> release) {
    hooks.emplace_back(nextHook, std::move(release));
    return nextHook++;
}

void GpuContext::RemoveReleaseHook(int id) {
    std::erase_if(hooks, [id](const auto& h) { return h.first == id; });
}

void GpuContext::Release() {
    // A hook may remove itself while running: take the list first.
    auto running = std::move(hooks);
    // A moved-from vector need not be empty. Hooks added during the run land in this list and wait
    // for the next Release.
    hooks.clear();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        it->second();
    window = nullptr;
    context = nullptr;
}

} // namespace spanfall
