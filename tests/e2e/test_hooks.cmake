# Puts the test hooks (--script and friends) and the test scenes into the
# program. Called by the window tests and by the benchmarks; once is enough.
function(ls_add_test_hooks)
  get_property(done GLOBAL PROPERTY LS_TEST_HOOKS_ADDED)
  if(done OR NOT TARGET layer_solitaire)
    return()
  endif()
  set_property(GLOBAL PROPERTY LS_TEST_HOOKS_ADDED TRUE)
  target_sources(layer_solitaire PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e/e2e_scenes.cpp
                                         ${CMAKE_SOURCE_DIR}/tests/e2e/card_index_probe.cpp)
  target_include_directories(layer_solitaire PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e)
  target_compile_definitions(layer_solitaire PRIVATE LS_TEST_HOOKS=1)
endfunction()
