#include "engine/render/GpuContext.h"

namespace spanfall {

namespace {
SDL_Window* window = nullptr;
void* context = nullptr;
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

} // namespace spanfall
