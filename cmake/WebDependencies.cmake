# The libraries of the web build: static wasm archives in SKIPJACK_WEB_DEPS (made by scripts/web-build.sh),
# imported under the names the native build gets from find_package. Linked by path: emscripten's own
# -l<name> would look for its network ports. The header-only libraries come from a staging folder, never
# from /usr/include, whose C headers break an emscripten compile.
if(NOT SKIPJACK_WEB_DEPS OR NOT EXISTS ${SKIPJACK_WEB_DEPS}/.complete)
  message(FATAL_ERROR "SKIPJACK_WEB_DEPS must name the libraries built by scripts/web-build.sh")
endif()
set(web_lib ${SKIPJACK_WEB_DEPS}/lib)
set(web_include ${SKIPJACK_WEB_DEPS}/include)

function(skipjack_web_library target archive)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${web_lib}/${archive}
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

skipjack_web_library(SDL2::SDL2 libSDL2.a "${web_include}/SDL2;${web_include}")
skipjack_web_library(SDL2_image::SDL2_image libSDL2_image.a "${web_include}/SDL2")
skipjack_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a "${web_include}/SDL2")
skipjack_web_library(web_freetype libfreetype.a "${web_include}/freetype2")
skipjack_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "${web_include}/SDL2")
skipjack_web_library(box2d::box2d libbox2d.a "${web_include}")
skipjack_web_library(SQLite::SQLite3 libsqlite3.a "${web_include}")
skipjack_web_library(fmt::fmt libfmt.a "${web_include}")
skipjack_web_library(spdlog::spdlog libspdlog.a "${web_include}")
set_target_properties(SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "SDL2::SDL2;web_freetype")
set_target_properties(spdlog::spdlog PROPERTIES INTERFACE_LINK_LIBRARIES fmt::fmt
  INTERFACE_COMPILE_DEFINITIONS "SPDLOG_COMPILED_LIB;SPDLOG_FMT_EXTERNAL")

foreach(target nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${SKIPJACK_WEB_DEPS}/staged)
endforeach()
# No threads in the web build: the few standard mutexes compile to nothing.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# Exceptions are off in emscripten by default (the first throw would abort): on for every compile and link.
add_compile_options(-fexceptions)
# Its C++ library has the coroutine header only under experimental/ (engine/core/Coroutine.h), which clang
# warns about at each coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Every target's precompiled header names the JSON library's forward header.
include_directories(SYSTEM ${SKIPJACK_WEB_DEPS}/staged)
