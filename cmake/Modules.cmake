# Engine modules as separate targets whose include paths enforce the module graph.
#
# No target gets the source root as an include directory. Each module gets a staging folder of its own in
# the build tree holding one symbolic link per source folder it owns ("engine/<folder>" -> the sources), so
# "engine/x/Y.h" includes keep their form while a module sees only its own folders and, through its
# dependencies, theirs. An include of a module it does not depend on, or of game code, is a missing file.

set(SKIPJACK_STAGING ${CMAKE_BINARY_DIR}/staging)

# Standard and library headers every file parses, precompiled once per target. Off by default under a
# compiler launcher: the shared compiler cache does not cache compiles that use a precompiled header.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(SKIPJACK_PCH_DEFAULT OFF)
else()
  set(SKIPJACK_PCH_DEFAULT ON)
endif()
option(SKIPJACK_PCH "Precompile the standard and library headers (for clean builds)" ${SKIPJACK_PCH_DEFAULT})
set(SKIPJACK_PCH_HEADERS <fmt/core.h> <functional> <map> <memory> <optional> <string> <string_view> <vector>
  <nlohmann/json_fwd.hpp>)

# skipjack_precompile(<target> [<header>...]): the common headers, and any given, precompiled for <target>.
# With the common headers only, a target uses the one precompiled header of skipjack_pch, an empty target
# with no macros beyond those every target has (the compiler refuses a header made with macros the user
# lacks); the web build's compiler is stricter still, so there each target makes its own.
if(SKIPJACK_PCH AND NOT EMSCRIPTEN)
  add_library(skipjack_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/PrecompiledHeaders.cpp)
  target_link_libraries(skipjack_pch PRIVATE fmt::fmt nlohmann_json::nlohmann_json)
  target_compile_options(skipjack_pch PRIVATE ${SKIPJACK_WARNINGS})
  target_precompile_headers(skipjack_pch PRIVATE ${SKIPJACK_PCH_HEADERS})
endif()
function(skipjack_precompile target)
  if(NOT SKIPJACK_PCH)
    return()
  endif()
  if(ARGN OR EMSCRIPTEN)
    target_precompile_headers(${target} PRIVATE ${SKIPJACK_PCH_HEADERS} ${ARGN})
  else()
    target_precompile_headers(${target} REUSE_FROM skipjack_pch)
  endif()
endfunction()
# skipjack_unity(<target>): with SKIPJACK_UNITY the target's sources compile as a few large files, so the
# headers they share are parsed once per batch instead of once per file (clean builds: CI).
option(SKIPJACK_UNITY "Compile the engine modules, the game library and the tests in batches (clean builds)" OFF)
set(SKIPJACK_UNITY_BATCH 16 CACHE STRING "Sources per batch of a unity build")
function(skipjack_unity target)
  if(SKIPJACK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SKIPJACK_UNITY_BATCH})
  endif()
endfunction()
set(SKIPJACK_ENGINE_MODULES "")

# skipjack_stage(<stage> <folder>...): links each source folder (relative to the source root) into
# ${SKIPJACK_STAGING}/<stage>/<folder>.
function(skipjack_stage stage)
  foreach(folder ${ARGN})
    set(link ${SKIPJACK_STAGING}/${stage}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${link})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# skipjack_module(<name> [FOLDERS <engine folder>...] [DEPS <module>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# makes the static library engine_<name> from every .cpp below its folders (engine/<name> by default), so
# a new file needs no edit here.
function(skipjack_module name)
  cmake_parse_arguments(M "" "" "FOLDERS;DEPS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT M_FOLDERS)
    set(M_FOLDERS ${name})
  endif()
  set(sources "")
  set(staged "")
  foreach(folder ${M_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${folder}/*.cpp)
    list(APPEND sources ${found})
    list(APPEND staged engine/${folder})
  endforeach()
  skipjack_stage(engine_${name} ${staged})
  add_library(engine_${name} STATIC ${sources})
  target_include_directories(engine_${name} PUBLIC ${SKIPJACK_STAGING}/engine_${name})
  target_compile_options(engine_${name} PRIVATE ${SKIPJACK_WARNINGS})
  skipjack_precompile(engine_${name})
  skipjack_unity(engine_${name})
  set(deps "")
  foreach(dep ${M_DEPS})
    list(APPEND deps engine_${dep})
  endforeach()
  target_link_libraries(engine_${name} PUBLIC ${deps} ${M_PUBLIC_LIBS} PRIVATE ${M_PRIVATE_LIBS})
  set(SKIPJACK_ENGINE_MODULES ${SKIPJACK_ENGINE_MODULES} engine_${name} PARENT_SCOPE)
endfunction()
