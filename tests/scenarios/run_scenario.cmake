# Runs one headless-driver scenario.
#
# A scenario is a driver script with these special comments:
#   #--- run ARGS   starts a new launch of the game (same save file) with extra sim options;
#                   @SCENARIOS@ in ARGS is this folder
#   #> TEXT         TEXT must appear in the output, after whatever the previous #> matched
#   #! status N     the launch must exit with status N (default 0)
#   #--- content NAME  every launch plays the in-tree content with what the small folder
#                      content/NAME beside the scripts holds in place of the same entries
#                      (its own maps/, a chests.json, ...), so a script can rely on them
# Everything else is passed to the driver as it stands.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR})
file(STRINGS ${SCRIPT} lines ENCODING UTF-8)

set(runs 0)
set(args_0 "")
set(body_0 "")
set(expect_0 "")
set(status_0 0)
set(cmds_0 0)
set(fixture "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#--- content (.+)$")
    string(STRIP "${CMAKE_MATCH_1}" fixture)
  elseif(line MATCHES "^#--- run(.*)$")
    math(EXPR runs "${runs} + 1")
    string(STRIP "${CMAKE_MATCH_1}" a)
    # @SCENARIOS@ names the scripts' own folder, for files a launch reads (a remote configuration).
    get_filename_component(scenarios_dir ${SCRIPT} DIRECTORY)
    string(REPLACE "@SCENARIOS@" "${scenarios_dir}" a "${a}")
    separate_arguments(args_${runs} UNIX_COMMAND "${a}")
    set(body_${runs} "")
    set(expect_${runs} "")
    set(status_${runs} 0)
    set(cmds_${runs} 0)
  elseif(line MATCHES "^#> (.*)$")
    list(APPEND expect_${runs} "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#! status ([0-9]+)")
    set(status_${runs} ${CMAKE_MATCH_1})
  else()
    string(APPEND body_${runs} "${line}\n")
    if(NOT line MATCHES "^[ \t]*(#.*)?$")
      math(EXPR cmds_${runs} "${cmds_${runs}} + 1")
    endif()
  endif()
endforeach()

set(content_args "")
if(fixture)
  # The in-tree entries the fixture does not replace are linked, not copied.
  get_filename_component(here ${SCRIPT} DIRECTORY)
  file(MAKE_DIRECTORY ${WORKDIR}/content)
  file(GLOB tree LIST_DIRECTORIES true ${here}/../../content/*)
  foreach(entry IN LISTS tree)
    get_filename_component(entry_name ${entry} NAME)
    if(NOT EXISTS ${here}/content/${fixture}/${entry_name})
      file(CREATE_LINK ${entry} ${WORKDIR}/content/${entry_name} SYMBOLIC)
    endif()
  endforeach()
  file(COPY ${here}/content/${fixture}/ DESTINATION ${WORKDIR}/content)
  set(content_args --content ${WORKDIR}/content)
endif()

set(failed FALSE)
foreach(i RANGE 0 ${runs})
  # Lines before the first "#--- run" are only a heading when later launches follow.
  if(i EQUAL 0 AND cmds_0 EQUAL 0 AND runs GREATER 0)
    continue()
  endif()
  file(WRITE ${WORKDIR}/run${i}.sim "${body_${i}}")
  execute_process(
    COMMAND ${BINARY} sim --save ${WORKDIR}/save.db ${content_args} ${args_${i}} ${WORKDIR}/run${i}.sim
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  message("---- launch ${i}: ${args_${i}} (exit ${rc})\n${out}")
  if(NOT rc EQUAL status_${i})
    message("stderr:\n${err}")
    message(SEND_ERROR "launch ${i} exited with ${rc}, expected ${status_${i}}")
    set(failed TRUE)
  endif()
  set(rest "${out}")
  foreach(e IN LISTS expect_${i})
    string(FIND "${rest}" "${e}" pos)
    if(pos EQUAL -1)
      message(SEND_ERROR "launch ${i}: expected output not found (in order): ${e}")
      set(failed TRUE)
      break()
    endif()
    string(LENGTH "${e}" len)
    math(EXPR pos "${pos} + ${len}")
    string(SUBSTRING "${rest}" ${pos} -1 rest)
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "scenario failed: ${SCRIPT}")
endif()
