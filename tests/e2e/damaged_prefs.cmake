# Writes a damaged prefs file where the program looks for it, runs the
# program, and checks that the damaged file was kept aside.
set(dir $ENV{XDG_DATA_HOME}/LayerSolitaire/LayerSolitaire)
file(REMOVE_RECURSE $ENV{XDG_DATA_HOME})
file(MAKE_DIRECTORY ${dir})
file(WRITE ${dir}/prefs.sqlite "SQLite format 3\nthis is not a database, it was cut short by a crash")
execute_process(COMMAND ${BIN} --script ${SCRIPT} --shots ${OUT} --size 720x1280 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the program failed on a damaged prefs file: ${rc}")
endif()
file(GLOB kept ${dir}/prefs.sqlite.damaged-*)
if(NOT kept)
  message(FATAL_ERROR "the damaged prefs file was not kept aside")
endif()
