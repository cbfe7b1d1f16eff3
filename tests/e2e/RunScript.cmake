# Runs driver scripts through the game and compares each stdout transcript with the expected
# one, line by line. Called as:
#   cmake -DGAME=<longshot> -DSCRIPT=<x.script>[|<y.script>…] -DEXPECTED=<x.expected>[|…]
#         -DWORKDIR=<dir> -P RunScript.cmake
# Several scripts are one session: they run one after the other on the same saved data, as
# restarts of the game would, starting from no saved data at all. A script may contain failing
# commands on purpose, so exit status 1 is fine; a crash, a signal or a bad command line
# (status 2) is not. The session runs twice: the same scripts and seed must give the same
# transcripts.

cmake_minimum_required(VERSION 3.25)

foreach(var GAME SCRIPT EXPECTED WORKDIR)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "RunScript.cmake needs -D${var}=...")
  endif()
endforeach()

# The game runs inside WORKDIR, so relative paths must not depend on it.
foreach(var GAME WORKDIR)
  get_filename_component(${var} "${${var}}" ABSOLUTE)
endforeach()
file(MAKE_DIRECTORY "${WORKDIR}")
set(DATA_DIR "${WORKDIR}/data")

# A script may start with a line "# args: …" of further command-line options for its run
# (for instance --now "2026-03-14 09:00:00"); without one the wall clock starts at
# 2026-03-14 09:00:00, so every transcript is the same on every day.
function(script_args script out_var)
  file(STRINGS "${script}" first LIMIT_COUNT 1)
  set(args --now "2026-03-14 09:00:00")
  if(first MATCHES "^# args: (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  set(${out_var} "${args}" PARENT_SCOPE)
endfunction()

function(run_game script round out_var)
  script_args("${script}" extra)
  execute_process(
    COMMAND "${GAME}" --headless --echo --seed 1 --data-dir "${DATA_DIR}" ${extra} --script "${script}"
    WORKING_DIRECTORY "${WORKDIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE transcript
    ERROR_VARIABLE log
    TIMEOUT 120)
  file(WRITE "${WORKDIR}/actual.${round}.txt" "${transcript}")
  file(WRITE "${WORKDIR}/stderr.${round}.txt" "${log}")
  # A crash shows as a text such as "Segmentation fault" instead of a number.
  if(NOT status MATCHES "^[01]$")
    message(FATAL_ERROR "run ${round} of ${script} ended with \"${status}\" (0 or 1 expected)\n"
                        "stderr:\n${log}")
  endif()
  set(${out_var} "${transcript}" PARENT_SCOPE)
endfunction()

# Splits text into a list of lines, keeping empty lines and list separators intact.
function(split_lines text out_var)
  string(REPLACE "\r\n" "\n" text "${text}")
  # Brackets and backslashes would change how CMake splits the list.
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<lbracket>" text "${text}")
  string(REPLACE "]" "<rbracket>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

function(show_line line out_var)
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(REPLACE "<lbracket>" "[" line "${line}")
  string(REPLACE "<rbracket>" "]" line "${line}")
  string(REPLACE "<backslash>" "\\" line "${line}")
  set(${out_var} "${line}" PARENT_SCOPE)
endfunction()

# Fails with the first differing line of both texts, or says nothing when they are equal.
function(compare_transcripts expected actual expected_name actual_name)
  if(expected STREQUAL actual)
    return()
  endif()
  split_lines("${expected}" expected_lines)
  split_lines("${actual}" actual_lines)
  list(LENGTH expected_lines expected_count)
  list(LENGTH actual_lines actual_count)
  set(count ${expected_count})
  if(actual_count GREATER count)
    set(count ${actual_count})
  endif()
  set(line_number 0)
  while(line_number LESS count)
    set(expected_line "<end of ${expected_name}>")
    set(actual_line "<end of ${actual_name}>")
    if(line_number LESS expected_count)
      list(GET expected_lines ${line_number} expected_line)
    endif()
    if(line_number LESS actual_count)
      list(GET actual_lines ${line_number} actual_line)
    endif()
    if(NOT expected_line STREQUAL actual_line)
      math(EXPR shown "${line_number} + 1")
      show_line("${expected_line}" expected_line)
      show_line("${actual_line}" actual_line)
      message(FATAL_ERROR
        "${actual_name} differs from ${expected_name} at line ${shown}:\n"
        "- ${expected_line}\n"
        "+ ${actual_line}\n"
        "(transcripts in ${WORKDIR}/actual.*.txt)")
    endif()
    math(EXPR line_number "${line_number} + 1")
  endwhile()
  message(FATAL_ERROR "${actual_name} differs from ${expected_name} (line endings?)")
endfunction()

string(REPLACE "|" ";" SCRIPT "${SCRIPT}")
string(REPLACE "|" ";" EXPECTED "${EXPECTED}")
list(LENGTH SCRIPT script_count)
math(EXPR last "${script_count} - 1")
foreach(round 1 2)
  file(REMOVE_RECURSE "${DATA_DIR}")
  foreach(index RANGE ${last})
    list(GET SCRIPT ${index} script)
    list(GET EXPECTED ${index} expected_file)
    get_filename_component(script "${script}" ABSOLUTE)
    get_filename_component(name "${script}" NAME_WE)
    run_game("${script}" "${index}.${round}" transcript)
    if(round EQUAL 1)
      file(READ "${expected_file}" expected)
      compare_transcripts("${expected}" "${transcript}" "${expected_file}" "the transcript")
      set(first_${index} "${transcript}")
    else()
      compare_transcripts("${first_${index}}" "${transcript}" "the first run" "the second run")
    endif()
  endforeach()
endforeach()
