# The browser build (emcmake): the libraries come from the prefix scripts/web-libs built from
# Debian's sources, under the target names the desktop build's finders give them, so every
# module links the same way on both.
if(NOT MINIGOLF_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DMINIGOLF_WEB_PREFIX=<prefix of scripts/web-libs>")
endif()
set(web_lib "${MINIGOLF_WEB_PREFIX}/lib")
set(web_include "${MINIGOLF_WEB_PREFIX}/include")

function(minigolf_web_library name)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${L_LIBS}"
                                           INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
endfunction()

minigolf_web_library(PkgConfig::SDL2 LIBS "${web_lib}/libSDL2.a"
                     INCLUDES "${web_include};${web_include}/SDL2")
minigolf_web_library(PkgConfig::SDL2_IMAGE LIBS "${web_lib}/libSDL2_image.a;PkgConfig::SDL2")
minigolf_web_library(PkgConfig::SDL2_TTF
                     LIBS "${web_lib}/libSDL2_ttf.a;${web_lib}/libharfbuzz.a;${web_lib}/libfreetype.a;PkgConfig::SDL2")
# OpenAL is emscripten's own, on Web Audio.
minigolf_web_library(PkgConfig::OPENAL OPTIONS "-lopenal")
minigolf_web_library(box2d::box2d LIBS "${web_lib}/libbox2d.a" INCLUDES "${web_include}")
# Headers only, Debian's package: copied beside the build, since /usr/include as a whole
# would put the host's C library in front of the browser's.
find_path(MINIGOLF_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH REQUIRED)
file(COPY "${MINIGOLF_JSON_INCLUDE}/nlohmann" DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(minigolf_web_json INTERFACE)
target_include_directories(minigolf_web_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/web-include")
add_library(nlohmann_json::nlohmann_json ALIAS minigolf_web_json)
# No threads in the browser: the sound worker and the ad network's timer stay unstarted.
add_library(minigolf_web_threads INTERFACE)
add_library(Threads::Threads ALIAS minigolf_web_threads)

# Coroutines: the compiler lowers a sequence's hand-over to the next one to a tail call.
# The library's coroutine names are the experimental ones (engine/core/Coroutine.h), which
# this compiler warns about on every use.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
