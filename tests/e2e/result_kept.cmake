# The kept-result window test: a won game left half a second after the last
# card, by a kill and by the end of the program's loop (a closed window),
# counts on the next start; then a game kept by the back key is given up,
# after a question, when another level is started.
foreach(leave kill quit)
  file(REMOVE_RECURSE $ENV{XDG_DATA_HOME})
  execute_process(COMMAND ${BIN} --script ${DIR}/won_then_${leave}.script --shots ${OUT}
                          --scene E2EAutoPlay --size 360x640 --seed 3 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the won game before the ${leave} failed: ${rc}")
  endif()
  execute_process(COMMAND ${BIN} --script ${DIR}/result_kept_check.script --shots ${OUT}
                          --size 720x1280 --seed 8 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the win was lost by the ${leave} after the last card: ${rc}")
  endif()
  file(RENAME ${OUT}/e2e_result_kept.png ${OUT}/e2e_result_kept_after_${leave}.png)
endforeach()
# With level 2 open: a game of it kept, and given up for level 1.
execute_process(COMMAND ${BIN} --script ${DIR}/give_up.script --shots ${OUT}
                        --size 720x1280 --seed 8 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the kept game was not asked about or given up: ${rc}")
endif()
