# The browser build's page: minigolf.js, its .wasm and a .data file holding content/, the
# pictures and the fonts at the places the game reads them from, beside the page, its
# script, manifest and icon from web/.
set(web_font_files
  /usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# SHELL: keeps each option with its value (CMake folds repeated options into one).
set(web_preload
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/game/content"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/sprites@/game/assets/sprites")
foreach(font ${web_font_files})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "The browser build ships ${font}: install fonts-league-spartan fonts-dejavu-core")
  endif()
  list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
endforeach()

target_link_options(minigolf PRIVATE
  ${web_preload}
  "-lidbfs.js"
  "-sALLOW_MEMORY_GROWTH=1"
  "-sINITIAL_MEMORY=64MB"
  "-sMAX_WEBGL_VERSION=2"
  "-sFORCE_FILESYSTEM=1"
  "-sEXPORTED_FUNCTIONS=_main,_minigolf_report,_minigolf_frame_times,_minigolf_storage_settled,_minigolf_sounds_made,_minigolf_page_hidden,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,getValue,HEAPF32"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js")
set_target_properties(minigolf PROPERTIES SUFFIX ".js"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/page.js")

# The page and what it links to, next to the program.
foreach(page_file index.html manifest.webmanifest page.css)
  configure_file("${PROJECT_SOURCE_DIR}/web/${page_file}" "${CMAKE_BINARY_DIR}/${page_file}" COPYONLY)
endforeach()
configure_file("${PROJECT_SOURCE_DIR}/assets/sprites/icon.svg" "${CMAKE_BINARY_DIR}/icon.svg" COPYONLY)
# The pages the game links to (its privacy page), served beside it under the same names.
file(GLOB web_pages CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/pages/*.html")
foreach(page ${web_pages})
  get_filename_component(page_name "${page}" NAME)
  configure_file("${page}" "${CMAKE_BINARY_DIR}/pages/${page_name}" COPYONLY)
endforeach()
set_target_properties(minigolf PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
target_compile_definitions(minigolf PRIVATE MINIGOLF_VERSION="${PROJECT_VERSION}")

# The benches' anchor (bench/web): a bare SDL2 page, built with the same compiler, flags and
# SDL as the game's, served beside it.
enable_language(C)
add_executable(bare_sdl_page "${PROJECT_SOURCE_DIR}/bench/web/bare_sdl_page.c")
target_link_libraries(bare_sdl_page PRIVATE PkgConfig::SDL2)
target_link_options(bare_sdl_page PRIVATE "-sMAX_WEBGL_VERSION=2"
  "-sEXPORTED_FUNCTIONS=_main,_bare_frame_times,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,getValue,HEAPF32")
set_target_properties(bare_sdl_page PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
configure_file("${PROJECT_SOURCE_DIR}/bench/web/bare.html" "${CMAKE_BINARY_DIR}/bare.html" COPYONLY)
