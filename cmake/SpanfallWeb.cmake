# The browser build (emcmake, Debian's emscripten): the libraries come from
# scripts/web-deps.sh, a folder with include/ and lib/ given as SPANFALL_WEB_DEPS, under the
# same target names the native build finds on the system, so the rooms link them unchanged.
if(NOT SPANFALL_WEB_DEPS OR NOT EXISTS "${SPANFALL_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "the web build needs SPANFALL_WEB_DEPS, the folder scripts/web-deps.sh prints")
endif()
set(web_include "${SPANFALL_WEB_DEPS}/include")
set(web_lib "${SPANFALL_WEB_DEPS}/lib")

# C++ exceptions are off by default in emscripten; the JSON readers catch parse errors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(spanfall_web_library name)
    cmake_parse_arguments(LIB "" "" "INCLUDES;LIBS;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    foreach(dir IN LISTS LIB_INCLUDES)
        target_include_directories(${name} SYSTEM INTERFACE "${web_include}/${dir}")
    endforeach()
    foreach(lib IN LISTS LIB_LIBS)
        target_link_libraries(${name} INTERFACE "${web_lib}/lib${lib}.a")
    endforeach()
    if(LIB_LINK)
        target_link_options(${name} INTERFACE ${LIB_LINK})
    endif()
endfunction()

spanfall_web_library(SQLite::SQLite3 INCLUDES . LIBS sqlite3)
spanfall_web_library(Threads::Threads)
spanfall_web_library(nlohmann_json::nlohmann_json INCLUDES .)
spanfall_web_library(PkgConfig::BULLET INCLUDES bullet LIBS BulletDynamics BulletCollision LinearMath)
# SDL's audio needs these two runtime functions that emscripten leaves out unless asked.
# (from a response file: their names begin with a $ that no build tool passes on unharmed).
spanfall_web_library(PkgConfig::SDL2 INCLUDES SDL2 LIBS SDL2 LINK "@${PROJECT_SOURCE_DIR}/web/sdl-audio.rsp")
# OpenGL ES 3 headers come with emscripten; the context is WebGL 2.
spanfall_web_library(PkgConfig::EPOXY LINK "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")
spanfall_web_library(PkgConfig::STB INCLUDES . LIBS stb)
spanfall_web_library(PkgConfig::FONTCONFIG)
spanfall_web_library(PkgConfig::IMGUI INCLUDES imgui LIBS imgui)
spanfall_web_library(ZLIB::ZLIB INCLUDES . LIBS z)

# The game as spanfall.js + spanfall.wasm + spanfall.data (the shipped data, preloaded at
# /data) for the page in web/; the data folder is given as SPANFALL_WEB_DATA (web.sh makes it:
# the levels and beam kinds, and the font cut down to the game's characters).
function(spanfall_web_executable target)
    if(NOT SPANFALL_WEB_DATA)
        message(FATAL_ERROR "the web build needs SPANFALL_WEB_DATA, the data folder web.sh assembles")
    endif()
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/site"
        LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/storage.js;${SPANFALL_WEB_DATA}/.stamp")
    target_link_options(${target} PRIVATE
        "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=67108864"
        "SHELL:-s FORCE_FILESYSTEM=1" -lidbfs.js
        "SHELL:-s ENVIRONMENT=web" "SHELL:-s EXIT_RUNTIME=0"
        # The browser test's way to ask the game where things are (game/scenario/BrowserProbe).
        "SHELL:-s EXPORTED_FUNCTIONS=_main,_spanfall_report" "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall"
        "SHELL:--preload-file ${SPANFALL_WEB_DATA}@/data"
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js")
endfunction()
