# The browser build (preset "web", docs/web.md): the same game and platform layer compiled with
# emscripten, linked against the libraries scripts/web-deps.sh built from Debian's sources, with
# the web forms of the platform services (src/platform/web/). No tests, tools or benchmarks: they
# run natively, and scripts/test.sh drives this build in a browser.

set(GAME_WEB_PREFIX "" CACHE PATH "Libraries built by scripts/web-deps.sh (found when empty)")
if(NOT GAME_WEB_PREFIX)
  execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/web-deps.sh" --prefix
                  OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(GAME_WEB_PREFIX "${prefix}" CACHE PATH "Libraries built by scripts/web-deps.sh" FORCE)
endif()
if(NOT EXISTS "${GAME_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "The web libraries are not built in ${GAME_WEB_PREFIX}: run scripts/web-deps.sh")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${GAME_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${GAME_WEB_PREFIX}")

# Every library is the static one of the prefix, under the names the desktop build links.
function(game_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(files)
  foreach(lib IN LISTS ARGN)
    if(NOT EXISTS "${GAME_WEB_PREFIX}/lib/lib${lib}.a")
      message(FATAL_ERROR "missing ${GAME_WEB_PREFIX}/lib/lib${lib}.a: run scripts/web-deps.sh")
    endif()
    list(APPEND files "${GAME_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${files}"
    INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include;${GAME_WEB_PREFIX}/include/SDL2")
endfunction()
game_web_library(SDL2::SDL2 SDL2)
game_web_library(SDL2_image::SDL2_image SDL2_image)
game_web_library(SDL2_ttf::SDL2_ttf SDL2_ttf harfbuzz freetype)
game_web_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
game_web_library(pugixml::pugixml pugixml)
game_web_library(PkgConfig::THAI thai datrie)
game_web_library(PkgConfig::HARFBUZZ harfbuzz)
game_web_library(PkgConfig::QRENCODE qrencode)
set_property(TARGET PkgConfig::HARFBUZZ APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${GAME_WEB_PREFIX}/include/harfbuzz")
# No fontconfig in a browser: the page ships its faces, and src/platform/web/web_fonts.cpp
# answers the renderer's fontconfig calls with them.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
set_target_properties(PkgConfig::FONTCONFIG PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/src/platform/web/fontconfig")
if(EXISTS "${GAME_WEB_PREFIX}/lib/libunibreak.a")
  game_web_library(PkgConfig::UNIBREAK unibreak)
else()
  # The archive could not serve libunibreak's source: the game's own line breaking stands in.
  add_library(game_web_linebreak STATIC "${CMAKE_SOURCE_DIR}/src/platform/web/linebreak/linebreak.c")
  target_include_directories(game_web_linebreak PUBLIC "${CMAKE_SOURCE_DIR}/src/platform/web/linebreak")
  add_library(PkgConfig::UNIBREAK ALIAS game_web_linebreak)
endif()

# The saves' parsers report bad input by exceptions: the web build catches them as the desktop's does.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_subdirectory(src)

# The page's program: the web front end's main() in place of the desktop one.
set_property(TARGET littlecell PROPERTY SOURCES "${CMAKE_SOURCE_DIR}/src/platform/web/web_main.cpp")
target_link_options(littlecell PRIVATE
  "--pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/pre.js"
  "--js-library=${CMAKE_SOURCE_DIR}/src/platform/web/library.js"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_web_key_back,_web_pause,_web_dump_state,_web_screen,_web_button_at,_web_missing_glyphs,_web_hold,_web_canvas_png,_web_frame_ms,_web_files_arrived,_web_list_position,_web_focused,_web_access_press
  -sENVIRONMENT=web -sMODULARIZE=0 -sEXIT_RUNTIME=0)
