#include "engine/scene/Runtime.h"

#include <cstdio>
#include <cstdlib>

namespace spanfall {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime() {
    if (current) {
        std::fprintf(stderr, "[error] a second engine runtime was created while one runs\n");
        std::abort();
    }
    current = this;
}

Runtime::~Runtime() {
    // Components unregister from the systems as they go, so the scenes die first.
    scenes.DestroyEverything();
    scheduler.Clear();
    while (!systems.empty())
        systems.pop_back();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) {
        std::fprintf(stderr, "[error] the engine runtime was used before it was created\n");
        std::abort();
    }
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

} // namespace spanfall
