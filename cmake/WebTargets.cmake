# The two web programs over the same objects: `skipjack` for the page (build-web/skipjack.js, .wasm and
# .data, with web/index.html beside them) and `skipjack-node`, the headless program run under node, which
# reads and writes the real file system (level replays in CI).
set(SKIPJACK_WEB_SOURCE ${CMAKE_SOURCE_DIR}/web)
# The interface's fonts, at the paths the renderer opens (engine/render/RenderTypes.h).
set(SKIPJACK_DEFAULT_FONT /usr/share/fonts/opentype/dosis/Dosis-Bold.otf)
set(SKIPJACK_FALLBACK_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(web_link_common -sALLOW_MEMORY_GROWTH=1
  # SDL's audio calls these from JavaScript; nothing else keeps them in the output.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SKIPJACK_WEB_SOURCE}/library-functions.json)

set_target_properties(skipjack PROPERTIES SUFFIX ".js")
target_compile_definitions(skipjack PRIVATE SKIPJACK_BROWSER=1)
target_link_options(skipjack PRIVATE ${web_link_common} -lidbfs.js
  "SHELL:--pre-js ${SKIPJACK_WEB_SOURCE}/storage.js"
  -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${SKIPJACK_DEFAULT_FONT}@${SKIPJACK_DEFAULT_FONT}"
  "SHELL:--preload-file ${SKIPJACK_FALLBACK_FONT}@${SKIPJACK_FALLBACK_FONT}")
set_property(TARGET skipjack APPEND PROPERTY LINK_DEPENDS ${SKIPJACK_WEB_SOURCE}/storage.js)
# The page and its script beside the program.
add_custom_command(TARGET skipjack POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SKIPJACK_WEB_SOURCE}/index.html ${SKIPJACK_WEB_SOURCE}/page.js
    $<TARGET_FILE_DIR:skipjack>)

add_executable(skipjack-node ${APP_SOURCES})
target_compile_options(skipjack-node PRIVATE ${SKIPJACK_WARNINGS})
target_link_libraries(skipjack-node PRIVATE game CLI11::CLI11 SDL2::SDL2)
target_link_options(skipjack-node PRIVATE ${web_link_common} -sNODERAWFS=1 -sEXIT_RUNTIME=1)
set_target_properties(skipjack-node PROPERTIES SUFFIX ".js")
