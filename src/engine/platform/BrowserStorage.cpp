#include "engine/platform/BrowserStorage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace spanfall {

void BrowserStorage::WriteLanded() {
#if defined(__EMSCRIPTEN__)
    // The page's persist hook (web/storage.js) coalesces the calls of one task into one sync.
    EM_ASM({
        if (Module.spanfallPersist)
            Module.spanfallPersist();
    });
#endif
}

} // namespace spanfall
