/*
 * Gives the context's version and the needed one as major times ten plus minor, so that they
 * compare as plain integers.
 */
#include "engine/render/GlApi.h"

namespace spanfall::GlApi {

int Version() {
#if defined(__EMSCRIPTEN__)
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major * 10 + minor;
#else
    return epoxy_gl_version();
#endif
}

int NeededVersion() {
#if defined(__EMSCRIPTEN__)
    return 30;
#else
    return 33;
#endif
}

} // namespace spanfall::GlApi
