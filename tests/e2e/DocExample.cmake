# Keeps the example sessions shown in the documents equal to an end-to-end script's transcript.
# Called as:
#   cmake -DGAME=<longshot> -DSCRIPT=<x.script> -DEXPECTED=<x.expected> -DWORKDIR=<dir>
#         "-DDOCS=<doc.md>=whole|<other.md>=start" -P DocExample.cmake
# Each document holds one block between the lines "<!-- example session -->" and
# "<!-- end of example session -->": a fenced block whose first line is the shell command
# ("$ longshot ..."), then the transcript, and optionally "$ echo $?" and the exit status.
# "whole" wants the transcript to be all of x.expected, "start" its first lines. A shown exit
# status must be the one the script gives on fresh saved data.

cmake_minimum_required(VERSION 3.25)

foreach(var GAME SCRIPT EXPECTED WORKDIR DOCS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "DocExample.cmake needs -D${var}=...")
  endif()
endforeach()

set(begin_marker "<!-- example session -->")
set(end_marker "<!-- end of example session -->")

# The shown transcript and exit status ("" when none is shown) of the document's example.
function(read_example doc transcript_var status_var)
  file(READ "${doc}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(FIND "${text}" "${begin_marker}" begin)
  string(FIND "${text}" "${end_marker}" end)
  if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
    message(FATAL_ERROR "${doc} has no block between \"${begin_marker}\" and \"${end_marker}\"")
  endif()
  string(LENGTH "${begin_marker}" skip)
  math(EXPR from "${begin} + ${skip}")
  math(EXPR length "${end} - ${from}")
  string(SUBSTRING "${text}" ${from} ${length} block)
  if(NOT block MATCHES "```\n\\$ [^\n]*\n(.*)```")
    message(FATAL_ERROR "the example in ${doc} is no fenced block starting with \"$ longshot\"")
  endif()
  set(body "${CMAKE_MATCH_1}")
  set(status "")
  if(body MATCHES "^(.*)\\$ echo \\$\\?\n([0-9]+)\n$")
    set(body "${CMAKE_MATCH_1}")
    set(status "${CMAKE_MATCH_2}")
  endif()
  set(${transcript_var} "${body}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

function(game_status out_var)
  get_filename_component(workdir "${WORKDIR}" ABSOLUTE)
  file(REMOVE_RECURSE "${workdir}/data")
  file(MAKE_DIRECTORY "${workdir}")
  execute_process(
    COMMAND "${GAME}" --headless --echo --seed 1 --data-dir "${workdir}/data"
            --now "2026-03-14 09:00:00" --script "${SCRIPT}"
    WORKING_DIRECTORY "${workdir}"
    RESULT_VARIABLE status
    OUTPUT_QUIET ERROR_QUIET
    TIMEOUT 120)
  set(${out_var} "${status}" PARENT_SCOPE)
endfunction()

file(READ "${EXPECTED}" expected)
string(REPLACE "\r\n" "\n" expected "${expected}")
string(REPLACE "|" ";" DOCS "${DOCS}")
foreach(entry ${DOCS})
  if(NOT entry MATCHES "^(.+)=(whole|start)$")
    message(FATAL_ERROR "DOCS entry \"${entry}\" is not <doc>=whole or <doc>=start")
  endif()
  set(doc "${CMAKE_MATCH_1}")
  set(mode "${CMAKE_MATCH_2}")
  read_example("${doc}" shown status)
  if(mode STREQUAL "whole")
    if(NOT shown STREQUAL expected)
      file(WRITE "${WORKDIR}/shown.txt" "${shown}")
      message(FATAL_ERROR "the example session in ${doc} is not ${EXPECTED}:\n"
                          "diff ${EXPECTED} ${WORKDIR}/shown.txt")
    endif()
  else()
    string(FIND "${expected}" "${shown}" at)
    if(shown STREQUAL "" OR NOT at EQUAL 0)
      file(WRITE "${WORKDIR}/shown.txt" "${shown}")
      message(FATAL_ERROR "the example session in ${doc} is not how ${EXPECTED} starts:\n"
                          "diff ${EXPECTED} ${WORKDIR}/shown.txt")
    endif()
  endif()
  if(NOT status STREQUAL "")
    game_status(actual)
    if(NOT actual STREQUAL status)
      message(FATAL_ERROR "${doc} shows exit status ${status}; ${SCRIPT} gives ${actual}")
    endif()
  endif()
endforeach()
