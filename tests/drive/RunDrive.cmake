# Runs one drive script headless in a fresh data folder and checks how it ended.
# cmake -DGAME=<dripswing> -DSCRIPT=<file.drive> -DWORK=<folder> -P RunDrive.cmake
# The script's leading comment lines may say:
#   # args: --level 3          extra command-line options
#   # expect-exit: 1           the exit code the run must end with (default 0)
#   # expect-error: TEXT       text the run's standard error must contain
#   # expect-output: TEXT      text the run's standard output must contain (may repeat)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

set(args "")
set(expect_exit 0)
set(expect_error "")
set(expect_outputs "")
get_filename_component(drive_dir "${SCRIPT}" DIRECTORY)
file(STRINGS "${SCRIPT}" lines)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^[ \t]*#")
    break()
  endif()
  if(line MATCHES "^[ \t]*#[ \t]*args:[ \t]*(.*)$")
    # @DRIVE_DIR@ names the scripts' folder, for fixture files beside them.
    string(REPLACE "@DRIVE_DIR@" "${drive_dir}" line_args "${CMAKE_MATCH_1}")
    separate_arguments(more UNIX_COMMAND "${line_args}")
    list(APPEND args ${more})
  elseif(line MATCHES "^[ \t]*#[ \t]*expect-exit:[ \t]*([0-9]+)[ \t]*$")
    set(expect_exit "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[ \t]*#[ \t]*expect-error:[ \t]*(.*[^ \t])[ \t]*$")
    set(expect_error "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[ \t]*#[ \t]*expect-output:[ \t]*(.*[^ \t])[ \t]*$")
    list(APPEND expect_outputs "${CMAKE_MATCH_1}")
  endif()
endforeach()

execute_process(
  COMMAND "${GAME}" --headless --data-dir "${WORK}/data" --drive "${SCRIPT}" ${args}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)

if(NOT "${code}" STREQUAL "${expect_exit}")
  message(FATAL_ERROR "exit code ${code}, expected ${expect_exit}\n--- stderr:\n${err}\n--- stdout:\n${out}")
endif()
if(NOT expect_error STREQUAL "")
  string(FIND "${err}" "${expect_error}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error lacks '${expect_error}'\n--- stderr:\n${err}")
  endif()
endif()
foreach(expected IN LISTS expect_outputs)
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard output lacks '${expected}'\n--- stdout:\n${out}")
  endif()
endforeach()
message(STATUS "exit code ${code} as expected")
