# Runs the game as a player without a display would, with no options but a fresh data folder,
# and checks that it plays one level, exits 0 and names the saved painting. Run by CTest:
#   cmake -DGAME=<dripswing> -DDATA_DIR=<scratch folder> -P tools/check_default_run.cmake

if(NOT GAME OR NOT DATA_DIR)
  message(FATAL_ERROR "pass -DGAME=<dripswing> -DDATA_DIR=<scratch folder>")
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
          "${GAME}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit ${status}\n${out}\n${err}")
endif()
string(REGEX MATCH "painting saved to ([^\n]+/Gallery/[0-9]+\\.png)" _ "${out}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "no saved painting named:\n${out}")
endif()
if(NOT EXISTS "${CMAKE_MATCH_1}")
  message(FATAL_ERROR "named painting ${CMAKE_MATCH_1} does not exist:\n${out}")
endif()
string(FIND "${out}" "level 1 (index 0)" played)
if(played EQUAL -1)
  message(FATAL_ERROR "the first level was not played:\n${out}")
endif()
message(STATUS "${out}")
