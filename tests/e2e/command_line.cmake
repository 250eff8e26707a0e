# cmake -DBIN=layer_solitaire -DVERSION=x.y.z -P command_line.cmake: the
# program's command line, case by case: what it must take, and what it must
# refuse with the usage line and status 2 before it opens any window.
#
# Each case: the arguments (blank-separated), the exit status, and a pattern
# that its output (stdout and stderr together) must hold.
set(cases
  "--help|0|Test build options:"
  "--version|0|^Layer Solitaire ${VERSION}\n$"
  "--headless --version|0|Layer Solitaire"
  "--seed 7 --size 720x1280 --fixed-step --report --version|0|Layer Solitaire"
  "--seed 18446744073709551615 --size 16384x1 --version|0|Layer Solitaire"
  "--bogus|2|unknown option '--bogus'"
  "--seed|2|--seed needs a value"
  "--seed --report|2|--seed needs a value"
  "--seed abc|2|--seed 'abc': a whole number"
  "--seed 0|2|--seed '0'"
  "--seed -1|2|--seed '-1'"
  "--seed +7|2|--seed '\\+7'"
  "--seed 7x|2|--seed '7x'"
  "--seed 18446744073709551616|2|--seed '18446744073709551616'"
  "--size|2|--size needs a value"
  "--size 720|2|--size '720': WIDTHxHEIGHT"
  "--size 0x1280|2|--size '0x1280'"
  "--size 720x-1280|2|--size '720x-1280'"
  "--size 720x|2|--size '720x'"
  "--size x1280|2|--size 'x1280'"
  "--size 720X1280|2|--size '720X1280'"
  "--size 720x1280x2|2|--size '720x1280x2'"
  "--size 16385x1280|2|--size '16385x1280'"
  "--size 4294967297x1280|2|--size '4294967297x1280'"
  "--script|2|--script needs a value"
  "--shots --seed 7|2|--shots needs a value"
  "--scene|2|--scene needs a value")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 words)
  list(GET fields 1 status)
  list(GET fields 2 pattern)
  separate_arguments(args UNIX_COMMAND "${words}")
  execute_process(COMMAND ${BIN} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 30)
  set(text "${out}${err}")
  if(NOT rc STREQUAL status)
    message(SEND_ERROR "'${words}': status ${rc}, not ${status}\n${text}")
  elseif(NOT text MATCHES "${pattern}")
    message(SEND_ERROR "'${words}': the output lacks '${pattern}'\n${text}")
  elseif(status EQUAL 2 AND NOT err MATCHES "\nusage: layer_solitaire \\[")
    message(SEND_ERROR "'${words}': no usage line on stderr\n${err}")
  elseif(status EQUAL 2 AND out)
    message(SEND_ERROR "'${words}': a refusal printed on stdout\n${out}")
  endif()
endforeach()

# --help lists every option, the test build's under their own heading.
execute_process(COMMAND ${BIN} --help OUTPUT_VARIABLE help)
string(FIND "${help}" "Test build options:" heading)
foreach(option --fullscreen --headless --help --version)
  string(FIND "${help}" "\n  ${option} " at)
  if(at EQUAL -1 OR at GREATER heading)
    message(SEND_ERROR "--help lists no ${option} among the options\n${help}")
  endif()
endforeach()
foreach(option "--script FILE" "--shots DIR" "--size WxH" "--scene NAME" "--seed N" --fixed-step --report)
  string(FIND "${help}" "\n  ${option} " at)
  if(at LESS heading)
    message(SEND_ERROR "--help lists no ${option} among the test build's options\n${help}")
  endif()
endforeach()

# A scene the program does not have is refused once its scenes are known.
execute_process(COMMAND ${BIN} --scene NoSuchScene --size 64x64 RESULT_VARIABLE rc ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--scene 'NoSuchScene': no such scene")
  message(SEND_ERROR "--scene NoSuchScene: status ${rc}\n${err}")
endif()
