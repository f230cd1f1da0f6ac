# The build refuses includes against the module graph: each probe is a file that must not compile, built
# on demand by a test that passes only when the compiler reports the include as missing.
function(skipjack_include_probe name module source missing)
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/${source})
  target_link_libraries(${name} PRIVATE engine_${module})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  set_tests_properties(${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${missing}: No such file or directory"
    RESOURCE_LOCK include_probes)
endfunction()

skipjack_include_probe(EngineIncludesGameProbe scene cmake/probes/EngineIncludesGame.cpp "game/core/GameManager.h")
skipjack_include_probe(ModuleIncludesNonDependencyProbe physics cmake/probes/PhysicsIncludesRender.cpp
  "engine/render/Sprite.h")
