# `cmake --install`: the program, its content and pictures, the desktop entry and the icon
# (SVG and PNG sizes) in the standard places. The program finds its content from where it is
# installed (engine/content: DefaultContentRoot).
include(GNUInstallDirs)

# An installed program finds its content in DATADIR/minigolf, by this path from its own folder.
file(RELATIVE_PATH minigolf_data_from_bin "/${CMAKE_INSTALL_BINDIR}"
     "/${CMAKE_INSTALL_DATADIR}/minigolf")
target_compile_definitions(engine_content PRIVATE MINIGOLF_DATA_FROM_BIN="${minigolf_data_from_bin}")
target_compile_definitions(minigolf PRIVATE MINIGOLF_VERSION="${PROJECT_VERSION}")
if(TARGET scenario_tests)
  target_compile_definitions(scenario_tests PRIVATE MINIGOLF_VERSION="${PROJECT_VERSION}")
endif()

add_executable(icon_png "${PROJECT_SOURCE_DIR}/tools/icons/icon_png.cpp")
target_link_libraries(icon_png PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE)

set(minigolf_icon_svg "${PROJECT_SOURCE_DIR}/assets/sprites/icon.svg")
set(minigolf_icon_pngs "")
foreach(size 16 24 32 48 64 128 256)
  set(png "${CMAKE_BINARY_DIR}/icons/${size}x${size}/minigolf.png")
  add_custom_command(
    OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}"
    COMMAND icon_png "${minigolf_icon_svg}" ${size} "${png}"
    DEPENDS icon_png "${minigolf_icon_svg}"
    COMMENT "Icon ${size}x${size}")
  list(APPEND minigolf_icon_pngs "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(icons ALL DEPENDS ${minigolf_icon_pngs})

install(TARGETS minigolf RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/content" DESTINATION "${CMAKE_INSTALL_DATADIR}/minigolf")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/sprites"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/minigolf/assets")
install(FILES "${PROJECT_SOURCE_DIR}/assets/minigolf.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${minigolf_icon_svg}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME minigolf.svg)
