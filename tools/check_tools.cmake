# Every tool and script of the tree answers --help with its usage on stdout and exit code 0,
# refuses an argument it does not know with exit code 2, and a tool whose write fails exits
# non-zero. TOOLS: the tools' programs; SCRIPTS: the scripts (run with bash), each list parted
# by "|"; BLOCKED: a plain file, under which nothing can be written, not even by root.
string(REPLACE "|" ";" TOOLS "${TOOLS}")
string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
file(WRITE ${BLOCKED} "a file, not a folder\n")
set(failures)
foreach(cmd ${TOOLS} ${SCRIPTS})
  set(run ${cmd})
  if(cmd MATCHES "\\.sh$")
    set(run bash ${cmd})
  endif()
  execute_process(COMMAND ${run} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(TOLOWER "${out}" lower)
  if(NOT rc EQUAL 0 OR lower STREQUAL "")
    list(APPEND failures "${cmd} --help: exit ${rc}, stdout '${out}'")
  endif()
  execute_process(COMMAND ${run} --no-such-option RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 2)
    list(APPEND failures "${cmd} --no-such-option: exit ${rc} (want 2): ${err}")
  endif()
endforeach()

# Writes that cannot happen: each is a failure, never a quiet success.
# Each case: a name, then the command with its arguments parted by commas.
set(write_cases
  "icon_render|${ICON_RENDER},${SOURCE_DIR}/assets/icon.svg,${BLOCKED}/icon.png,16"
  "screen_sheet --out|${SCREEN_SHEET},--out,${BLOCKED}/sheets,--only,en"
  "screen_sheet --full|${SCREEN_SHEET},--out,${WORK_DIR}/sheets,--full,${BLOCKED}/full,--only,en"
  "screen_sheet --only nothing|${SCREEN_SHEET},--out,${WORK_DIR}/sheets,--only,xx"
  "synth|${SYNTH},-o,${BLOCKED}/clips,${SOURCE_DIR}/tools/synth/scores/${SYNTH_SCORE}"
  "balance|${BALANCE},--runs,1,--generations,1,--jobs,1,--out,${BLOCKED}/balance")
foreach(c ${write_cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 command)
  string(REPLACE "," ";" command "${command}")
  execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
  if(rc EQUAL 0)
    list(APPEND failures "${name}: exit 0 though it could not write")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
