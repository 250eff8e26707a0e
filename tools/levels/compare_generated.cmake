# Runs the level generator on SHEET into OUTPUT and fails unless it matches COMMITTED.
execute_process(COMMAND ${GENERATOR} ${SHEET} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "generate_levels failed")
endif()
file(READ ${OUTPUT} written)
file(READ ${COMMITTED} committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "src/levels/card_def_tables.cpp differs from the generator's output; "
                      "run the regenerate_levels target")
endif()
