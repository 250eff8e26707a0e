# The saved-game window test: the program is killed mid-game, started again,
# and continues the game from the level-select screen.
file(REMOVE_RECURSE $ENV{XDG_DATA_HOME})
execute_process(COMMAND ${BIN} --script ${DIR}/saved_game_play.script --shots ${OUT}
                        --size 720x1280 --seed 7 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run failed: ${rc}")
endif()
execute_process(COMMAND ${BIN} --script ${DIR}/saved_game_continue.script --shots ${OUT}
                        --size 720x1280 --seed 8 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game was not continued after the program was killed: ${rc}")
endif()
